#pragma once
// The gradient fill of a hatch: two colours (or one and its shade or tint)
// blended across the boundary in one of the named patterns, at an angle.

#include "cad/Color.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace cad {

enum class GradientPattern : std::uint8_t {
    None, // not a gradient fill
    Linear,
    Cylinder,
    InvCylinder,
    Spherical,
    InvSpherical,
    Hemispherical,
    InvHemispherical,
    Curved,
    InvCurved,
};

// The pattern a file names ("LINEAR", "INVSPHERICAL", ...; any case);
// Linear for a name it does not know.
GradientPattern gradientPatternNamed(std::string_view name);

struct HatchGradient {
    GradientPattern pattern = GradientPattern::None;
    double angle = 0; // radians, counter-clockwise from the x axis
    double shift = 0; // 0 centred; up to 1 moves the pattern's middle towards its start
    bool oneColour = false;
    double tint = 0.5; // one colour: 0 blends it to black, 1 to white, 0.5 keeps it
    std::array<Color, 2> colours{Color::fromIndex(5), Color::fromIndex(2)};
};

} // namespace cad
