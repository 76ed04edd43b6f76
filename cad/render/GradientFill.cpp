/*
 * Builds a gradient description for a hatch. It projects every boundary point onto the gradient
 * direction and its normal to find the extent, then picks linear or radial end points over that
 * extent. It then sets two or three colour stops for the chosen pattern. Colours are 0xRRGGBB
 * integers blended channel by channel, and a one-colour gradient gets its second colour by shading
 * or tinting the first.
 */
#include "cad/render/GradientFill.h"

#include <algorithm>
#include <cmath>

namespace cad::render {
namespace {

std::uint32_t blend(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (const int shift : {16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Each channel is rounded to the nearest value. For example, black and white at t = 0.5
        // give 127.5, which rounds to 0x80, so the result is 0x808080.
        out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// The boundary seen along the axis d and across it (n): the ranges of both
// coordinates.
struct Span {
    // The infinities let the first point set every bound; with no points the span stays inverted.
    double t0 = INFINITY, t1 = -INFINITY, s0 = INFINITY, s1 = -INFINITY;
};

Span spanOf(std::span<const std::vector<Vec2>> rings, const Vec2& d, const Vec2& n) {
    Span span;
    for (const auto& ring : rings)
        for (const Vec2& p : ring) {
            const double t = p.x * d.x + p.y * d.y, s = p.x * n.x + p.y * n.y;
            span.t0 = std::min(span.t0, t);
            span.t1 = std::max(span.t1, t);
            span.s0 = std::min(span.s0, s);
            span.s1 = std::max(span.s1, s);
        }
    return span;
}

void setStops(GradientFill& fill, std::initializer_list<GradientStop> stops) {
    fill.stopCount = 0;
    for (const GradientStop& stop : stops)
        fill.stops[fill.stopCount++] = stop;
}

} // namespace

std::uint32_t shadeOrTint(std::uint32_t rgb, double tint) {
    // NaN counts as 0.5, which leaves the colour unchanged. A tint of 0 gives black, 1 gives
    // white, and 0.25 goes halfway to black.
    const double t = std::clamp(std::isfinite(tint) ? tint : 0.5, 0.0, 1.0);
    return t < 0.5 ? blend(rgb, 0x000000, (0.5 - t) * 2) : blend(rgb, 0xFFFFFF, (t - 0.5) * 2);
}

GradientFill gradientFill(const HatchGradient& gradient, const Vec2& direction,
                          std::array<std::uint32_t, 2> colours,
                          std::span<const std::vector<Vec2>> rings) {
    const double length = std::hypot(direction.x, direction.y);
    // A direction that is zero or not finite falls back to +x.
    const Vec2 d = length > 0 && std::isfinite(length)
                       ? Vec2{direction.x / length, direction.y / length}
                       : Vec2{1, 0};
    const Vec2 n{-d.y, d.x};
    const Span span = spanOf(rings, d, n);
    const auto at = [&](double t, double s) { return Vec2{d.x * t + n.x * s, d.y * t + n.y * s}; };
    const double sMid = (span.s0 + span.s1) / 2;
    // The middle of the blend moves towards the start with the shift.
    const double middle = 0.5 - std::clamp(gradient.shift, 0.0, 1.0) / 2;
    const std::uint32_t first = colours[0];
    const std::uint32_t second =
        gradient.oneColour ? shadeOrTint(colours[0], gradient.tint) : colours[1];
    const std::uint32_t half = blend(first, second, 0.5);

    GradientFill fill;
    fill.from = at(span.t0, sMid);
    fill.to = at(span.t1, sMid);
    // The radius reaches the farthest corner of the projected box, so the whole boundary lies
    // inside the circle.
    const auto radialAbout = [&](const Vec2& centre) {
        fill.radial = true;
        fill.from = centre;
        double radius = 0;
        for (const double t : {span.t0, span.t1})
            for (const double s : {span.s0, span.s1}) {
                const Vec2 corner = at(t, s);
                radius = std::max(radius, std::hypot(corner.x - centre.x, corner.y - centre.y));
            }
        fill.to = {centre.x + d.x * radius, centre.y + d.y * radius};
    };
    const double tShifted = span.t0 + (span.t1 - span.t0) * middle;
    switch (gradient.pattern) {
    case GradientPattern::Cylinder:
        setStops(fill, {{0, first}, {middle, second}, {1, first}});
        break;
    case GradientPattern::InvCylinder:
        setStops(fill, {{0, second}, {middle, first}, {1, second}});
        break;
    case GradientPattern::Spherical:
        radialAbout(at(tShifted, sMid));
        setStops(fill, {{0, second}, {1, first}});
        break;
    case GradientPattern::InvSpherical:
        radialAbout(at(tShifted, sMid));
        setStops(fill, {{0, first}, {1, second}});
        break;
    case GradientPattern::Hemispherical:
        // Hemispherical patterns put the centre on the s0 edge of the box instead of its middle.
        radialAbout(at(tShifted, span.s0));
        setStops(fill, {{0, second}, {1, first}});
        break;
    case GradientPattern::InvHemispherical:
        radialAbout(at(tShifted, span.s0));
        setStops(fill, {{0, first}, {1, second}});
        break;
    case GradientPattern::Curved:
        // The half colour sits at middle / 2, which is 0.25 for a shift of 0; the inverse pattern
        // uses (1 + middle) / 2, which is 0.75.
        setStops(fill, {{0, first}, {middle / 2, half}, {1, second}});
        break;
    case GradientPattern::InvCurved:
        setStops(fill, {{0, first}, {(1 + middle) / 2, half}, {1, second}});
        break;
    default: // linear
        setStops(fill, {{0, first}, {middle, half}, {1, second}});
        break;
    }
    return fill;
}

} // namespace cad::render
