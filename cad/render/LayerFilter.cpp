/*
 * Each layer's state starts from the drawing's frozen and on flags. The user's switches then
 * override it, and freezing applies a viewport's frozen layers to a copy.
 */
#include "cad/render/LayerFilter.h"

namespace cad::render {

namespace {

LayerState drawingState(const Layer& layer) {
    if (layer.frozen)
        return LayerState::Frozen;
    return layer.on ? LayerState::Shown : LayerState::Off;
}

} // namespace

LayerFilter::LayerFilter(const Drawing& drawing, const LayerSwitches& switches) {
    states_.reserve(drawing.layers.size());
    for (const Layer& layer : drawing.layers)
        states_.push_back(drawingState(layer));
    // Switched indexes beyond the drawing's layers are ignored, and switching a frozen layer on
    // makes it shown.
    for (const auto& [layer, shown] : switches)
        if (layer < states_.size())
            states_[layer] = shown ? LayerState::Shown : LayerState::Off;
}

LayerFilter LayerFilter::freezing(std::span<const LayerIndex> frozen) const {
    LayerFilter filter = *this;
    for (const LayerIndex layer : frozen)
        if (layer < filter.states_.size())
            filter.states_[layer] = LayerState::Frozen;
    return filter;
}

} // namespace cad::render
