#pragma once
// Hatch boundaries as closed point loops, and the pattern lines inside them.

#include "cad/Drawing.h"
#include "cad/render/Dashes.h"

#include <optional>
#include <vector>

namespace cad::render {

using Loop = std::vector<Vec2>;

// The boundary paths of a hatch, flattened, in the hatch's own coordinates.
// Edges are joined end to start whichever way round each was stored. None
// when they would hold more than `maxPoints` points.
std::optional<std::vector<Loop>> hatchLoops(const Drawing& drawing, const Hatch& hatch,
                                            std::size_t maxPoints);

struct PatternLines {
    // False when the points allowed ran out: the lines appended stop short.
    bool complete = true;
    // Where lines cross the boundary: the work done, whatever was drawn.
    std::size_t crossings = 0;
};

// Appends the pieces (point pairs) of one family of pattern lines that lie
// inside the loops by the even-odd rule, dashed. A family that would need more
// than `maxRows` lines across the loops is left out: it would fill the area
// solid at any zoom where it could be seen. The crossings and `segments`
// together hold at most `maxPoints` points.
PatternLines appendPatternLines(std::vector<Vec2>& segments, const std::vector<Loop>& loops,
                                const HatchPatternLine& line, const DashPattern& dashes,
                                std::size_t maxRows, std::size_t maxPoints);

} // namespace cad::render
