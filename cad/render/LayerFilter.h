#pragma once
// Which layers one view of a drawing draws. Each layer is shown, off or frozen:
// the drawing's own state, unless the user switched the layer on or off in the
// view, or a viewport freezes it. Entities on a layer that is off are not drawn,
// but a block reference on it still draws what its block holds on other layers;
// on a frozen layer nothing is drawn, references included.

#include "cad/Drawing.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace cad::render {

// The layers the user switched in a view: true shown, false hidden. Layers not
// named keep the drawing's state; the drawing itself is never changed.
using LayerSwitches = std::map<LayerIndex, bool>;

enum class LayerState : std::uint8_t { Shown, Off, Frozen };

class LayerFilter {
public:
    LayerFilter() = default;
    LayerFilter(const Drawing& drawing, const LayerSwitches& switches);

    // This filter with the layers `frozen` frozen too (those a viewport freezes).
    LayerFilter freezing(std::span<const LayerIndex> frozen) const;

    LayerState state(LayerIndex layer) const {
        return layer < states_.size() ? states_[layer] : LayerState::Shown;
    }

private:
    std::vector<LayerState> states_;
};

} // namespace cad::render
