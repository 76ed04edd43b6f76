/*
 * Turns polyline vertices into what is drawn for their widths. Segments with a width become closed
 * rings, outlining the band on each side of the sampled centre line. Segments of zero width become
 * pairs of line ends. Arcs from bulges are sampled in steps of at most `maxStep` radians. A budget
 * on the number of points stops the work part-way and marks the result incomplete.
 */
#include "cad/render/WidthBands.h"

#include "cad/render/Curves.h"

#include <algorithm>
#include <cmath>

namespace cad::render {

bool hasWidths(std::span<const PolyVertex> vertices) {
    // Zero, negative and NaN widths do not count as a width.
    return std::any_of(vertices.begin(), vertices.end(),
                       [](const PolyVertex& v) { return v.startWidth > 0 || v.endWidth > 0; });
}

namespace {

struct Sample {
    Vec2 at;
    // Each sample keeps the unit normal on its left so that widths can be offset to both sides.
    Vec2 left; // unit normal to the left of the direction of travel
};

std::vector<Sample> sampleSegment(const Vec2& p0, const Vec2& p1, double bulge, double maxStep) {
    std::vector<Sample> samples;
    // A NaN or infinite bulge is drawn as a straight segment.
    if (bulge == 0 || !std::isfinite(bulge)) {
        const double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
        const Vec2 left{-(p1.y - p0.y) / len, (p1.x - p0.x) / len};
        samples.push_back({p0, left});
        samples.push_back({p1, left});
        return samples;
    }
    const BulgeArc arc = bulgeArc(p0, p1, bulge);
    // Example: a quarter turn with maxStep 0.1 gives ceil(15.7) = 16 steps, so 17 samples. Steps
    // are clamped to 1..4096.
    const int steps = std::clamp(int(std::ceil(std::abs(arc.sweep) / maxStep)), 1, 4096);
    // Left of travel points towards the centre on a counter-clockwise arc and away from it on a
    // clockwise one.
    const double sign = arc.sweep > 0 ? 1 : -1;
    for (int i = 0; i <= steps; ++i) {
        const double a = arc.startAngle + arc.sweep * i / steps;
        const Vec2 radial{std::cos(a), std::sin(a)};
        samples.push_back(
            {{arc.centre.x + arc.radius * radial.x, arc.centre.y + arc.radius * radial.y},
             {-sign * radial.x, -sign * radial.y}});
    }
    return samples;
}

} // namespace

WidthBands widthBands(std::span<const PolyVertex> vertices, bool closed, double constantWidth,
                      double maxStep, std::size_t maxPoints) {
    WidthBands out;
    const std::size_t n = vertices.size();
    // A closed polyline also joins its last vertex to its first. No vertices means no segments.
    const std::size_t segments = closed ? n : (n == 0 ? 0 : n - 1);
    std::size_t points = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const PolyVertex& v = vertices[i];
        const Vec2 p0{v.position.x, v.position.y};
        const Vec2 p1{vertices[(i + 1) % n].position.x, vertices[(i + 1) % n].position.y};
        // A zero-length segment is skipped, which also keeps `len` in sampleSegment from being 0.
        if (p0.x == p1.x && p0.y == p1.y)
            continue;
        // A positive constant width overrides the vertices' own widths.
        const double w0 = constantWidth > 0 ? constantWidth : std::max(v.startWidth, 0.0);
        const double w1 = constantWidth > 0 ? constantWidth : std::max(v.endWidth, 0.0);
        const std::vector<Sample> samples = sampleSegment(p0, p1, v.bulge, maxStep);
        points += 2 * samples.size();
        // Rings and lines already made are kept; the segment that would exceed the budget and
        // every later one are dropped.
        if (points > maxPoints) {
            out.complete = false;
            break;
        }
        if (w0 == 0 && w1 == 0) {
            for (std::size_t k = 1; k < samples.size(); ++k) {
                out.thinSegments.push_back(samples[k - 1].at);
                out.thinSegments.push_back(samples[k].at);
            }
            continue;
        }
        // The left side runs forwards and the right side backwards, so the ring goes round the
        // band once.
        std::vector<Vec2> ring;
        ring.reserve(samples.size() * 2);
        const double last = double(samples.size() - 1);
        // The width changes linearly over the samples. Example: widths 2 and 4 over 3 samples give
        // half-widths 1, 1.5 and 2. `last` is at least 1, because every segment has at least two
        // samples.
        auto halfWidth = [&](std::size_t k) { return (w0 + (w1 - w0) * (k / last)) / 2; };
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const double h = halfWidth(k);
            ring.push_back(
                {samples[k].at.x + samples[k].left.x * h, samples[k].at.y + samples[k].left.y * h});
        }
        for (std::size_t k = samples.size(); k-- > 0;) {
            const double h = halfWidth(k);
            ring.push_back(
                {samples[k].at.x - samples[k].left.x * h, samples[k].at.y - samples[k].left.y * h});
        }
        out.rings.push_back(std::move(ring));
    }
    return out;
}

} // namespace cad::render
