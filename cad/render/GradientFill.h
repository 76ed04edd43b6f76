#pragma once
// Where the colours of a gradient fill lie over its boundary: the axis (or
// centre and radius) of the blend in world coordinates and the colours along
// it, worked out once when the drawing is recorded.

#include "cad/Geometry.h"
#include "cad/HatchGradient.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace cad::render {

struct GradientStop {
    double at = 0;         // 0 at `from`, 1 at `to` (or the rim)
    std::uint32_t rgb = 0; // 0xRRGGBB
};

struct GradientFill {
    Vec2 from; // linear: the start of the axis; radial: the centre
    Vec2 to;   // linear: the end of the axis; radial: a point on the rim
    bool radial = false;
    std::array<GradientStop, 4> stops{};
    std::uint8_t stopCount = 0;
};

// The fill of `gradient` over `rings` (world coordinates), its pattern's axis
// along `direction` (the gradient's angle as the world sees it), with its two
// colours given as RGB.
GradientFill gradientFill(const HatchGradient& gradient, const Vec2& direction,
                          std::array<std::uint32_t, 2> colours,
                          std::span<const std::vector<Vec2>> rings);

// The second colour of a one-colour gradient: `rgb` blended towards black for a
// tint below 0.5, towards white above it.
std::uint32_t shadeOrTint(std::uint32_t rgb, double tint);

} // namespace cad::render
