#include "cad/render/Recording.h"

#include "cad/PoolGrowth.h"

#include "cad/render/Clipping.h"
#include "cad/render/Curves.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace cad::render {
namespace {

Box2 boxOf(std::span<const Vec2> points) {
    Box2 box;
    for (const Vec2& p : points)
        box.add(p);
    return box;
}

// Coordinates beyond this come only from broken files; keeping them out means
// no sum or product of two of them overflows further down.
constexpr double kMaxCoordinate = 1e150;

bool finite(const Vec2& p) {
    return std::abs(p.x) < kMaxCoordinate && std::abs(p.y) < kMaxCoordinate;
}

bool allFinite(std::span<const Vec2> points) {
    for (const Vec2& p : points)
        if (!finite(p))
            return false;
    return true;
}

} // namespace

void Recording::reserve(std::size_t primitives, std::size_t points) {
    primitives_.reserve(primitives);
    boxes_.reserve(primitives);
    points_.reserve(points);
}

void Recording::append(Recording&& other, std::span<const std::uint16_t> fontIds) {
    const auto primitives = std::uint32_t(primitives_.size());
    const auto points = std::uint32_t(points_.size());
    const auto rings = std::uint32_t(ringSizes_.size());
    const auto texts = std::uint32_t(texts_.size());
    const auto rasters = std::uint32_t(rasters_.size());
    const auto regions = std::uint32_t(clipRegions_.size());
    // What follows starts unclipped unless its own first run says otherwise.
    if (!clipRuns_.empty() && clipRuns_.back().region != ClipRun::kNoClip)
        startRun(ClipRun::kNoClip);
    appendReleasing(primitives_, other.primitives_, [&](Primitive p) {
        p.first += points;
        if (p.kind == PrimitiveKind::Polygon || p.kind == PrimitiveKind::GradientPolygon)
            p.aux += rings;
        else if (p.kind == PrimitiveKind::Text)
            p.aux += texts;
        else if (p.kind == PrimitiveKind::Raster)
            p.aux += rasters;
        return p;
    });
    appendReleasing(boxes_, other.boxes_);
    appendReleasing(points_, other.points_);
    ringSizes_.insert(ringSizes_.end(), other.ringSizes_.begin(), other.ringSizes_.end());
    for (TextRun& run : other.texts_) {
        run.font = run.font < fontIds.size() ? fontIds[run.font] : 0;
        texts_.push_back(std::move(run));
    }
    std::move(other.rasters_.begin(), other.rasters_.end(), std::back_inserter(rasters_));
    std::move(other.clipRegions_.begin(), other.clipRegions_.end(),
              std::back_inserter(clipRegions_));
    for (ClipRun run : other.clipRuns_) {
        run.first += primitives;
        if (run.region != ClipRun::kNoClip)
            run.region += regions;
        if (!clipRuns_.empty() && clipRuns_.back().first == run.first)
            clipRuns_.back() = run;
        else
            clipRuns_.push_back(run);
    }
    clip_ = other.clip_ == ClipRun::kNoClip ? ClipRun::kNoClip : other.clip_ + regions;
    for (auto& [id, fill] : other.gradients_)
        gradients_.emplace_back(id + primitives, std::move(fill));
    bounds_.add(other.bounds_);
    textOverhang_ = std::max(textOverhang_, other.textOverhang_);
    other = Recording();
}

void Recording::beginClip(std::vector<Vec2> outline) {
    ClipRegion region;
    for (const Vec2& p : outline)
        region.box.add(p);
    region.outline = std::move(outline);
    clip_ = std::uint32_t(clipRegions_.size());
    clipRegions_.push_back(std::move(region));
    startRun(clip_);
}

void Recording::endClip() {
    clip_ = ClipRun::kNoClip;
    startRun(clip_);
}

void Recording::startRun(std::uint32_t region) {
    const auto first = std::uint32_t(primitives_.size());
    if (!clipRuns_.empty() && clipRuns_.back().first == first)
        clipRuns_.back().region = region;
    else
        clipRuns_.push_back({first, region});
}

Primitive* Recording::push(PrimitiveKind kind, Ink ink, std::uint32_t source, const Box2& given) {
    Box2 box = given;
    if (clip_ != ClipRun::kNoClip) {
        const Box2& area = clipRegions_[clip_].box;
        box.minX = std::max(box.minX, area.minX);
        box.minY = std::max(box.minY, area.minY);
        box.maxX = std::min(box.maxX, area.maxX);
        box.maxY = std::min(box.maxY, area.maxY);
        if (box.empty())
            return nullptr;
    }
    Primitive& p = primitives_.emplace_back();
    p.kind = kind;
    p.ink = ink;
    p.source = source;
    boxes_.push_back(box);
    if (kind != PrimitiveKind::XLine && kind != PrimitiveKind::Ray)
        bounds_.add(box);
    return &p;
}

std::uint32_t Recording::appendPoints(std::span<const Vec2> points) {
    const auto first = std::uint32_t(points_.size());
    points_.insert(points_.end(), points.begin(), points.end());
    return first;
}

void Recording::addPolyline(std::span<const Vec2> points, bool closed, Ink ink,
                            std::uint32_t source) {
    if (points.empty() || !allFinite(points))
        return;
    Primitive* p = push(PrimitiveKind::Polyline, ink, source, boxOf(points));
    if (!p)
        return;
    p->closed = closed;
    p->first = appendPoints(points);
    p->count = std::uint32_t(points.size());
}

void Recording::addSegments(std::span<const Vec2> pointPairs, Ink ink, std::uint32_t source) {
    const std::size_t n = pointPairs.size() & ~std::size_t(1);
    if (n == 0 || !allFinite(pointPairs.first(n)))
        return;
    Primitive* p = push(PrimitiveKind::Segments, ink, source, boxOf(pointPairs.first(n)));
    if (!p)
        return;
    p->first = appendPoints(pointPairs.first(n));
    p->count = std::uint32_t(n);
}

void Recording::addBulgePath(std::span<const Vec2> vertexBulgePairs, bool closed, Ink ink,
                             std::uint32_t source) {
    const std::size_t n = vertexBulgePairs.size() & ~std::size_t(1);
    if (n == 0 || !allFinite(vertexBulgePairs.first(n)))
        return;
    const auto pairs = vertexBulgePairs.first(n);
    Primitive* p = push(PrimitiveKind::BulgePath, ink, source, bulgePathBox(pairs, closed));
    if (!p)
        return;
    p->closed = closed;
    p->first = appendPoints(pairs);
    p->count = std::uint32_t(n);
}

void Recording::addGradientPolygon(std::span<const std::vector<Vec2>> rings,
                                   const GradientFill& fill, std::uint32_t source) {
    const std::size_t before = primitives_.size();
    addPolygon(rings, false, Ink::rgb(fill.stops[0].rgb), source);
    if (primitives_.size() == before)
        return;
    primitives_.back().kind = PrimitiveKind::GradientPolygon;
    gradients_.emplace_back(std::uint32_t(before), fill);
}

const GradientFill& Recording::gradientOf(std::uint32_t id) const {
    const auto found = std::lower_bound(gradients_.begin(), gradients_.end(), id,
                                        [](const std::pair<std::uint32_t, GradientFill>& g,
                                           std::uint32_t v) { return g.first < v; });
    return found->second;
}

void Recording::addPolygon(std::span<const std::vector<Vec2>> rings, bool winding, Ink ink,
                           std::uint32_t source) {
    std::vector<const std::vector<Vec2>*> kept;
    for (const auto& ring : rings)
        if (ring.size() >= 3 && allFinite(ring))
            kept.push_back(&ring);
    if (kept.empty())
        return;
    Box2 box;
    for (const auto* ring : kept)
        box.add(boxOf(*ring));
    Primitive* p = push(PrimitiveKind::Polygon, ink, source, box);
    if (!p)
        return;
    p->winding = winding;
    p->first = std::uint32_t(points_.size());
    p->aux = std::uint32_t(ringSizes_.size());
    ringSizes_.push_back(std::uint32_t(kept.size()));
    for (const auto* ring : kept) {
        appendPoints(*ring);
        ringSizes_.push_back(std::uint32_t(ring->size()));
    }
    p->count = std::uint32_t(points_.size() - p->first);
}

void Recording::addEllipseArc(const Vec2& centre, const Vec2& u, const Vec2& v, double t0,
                              double t1, Ink ink, std::uint32_t source) {
    const Vec2 given[4] = {centre, u, v, {t0, t1}};
    if (!allFinite(given) || t1 < t0)
        return;
    // The same curve with its parameter starting at 0: centre + u cos(t0 + s)
    // + v sin(t0 + s) = centre + u' cos s + v' sin s. Drawing then needs no
    // trigonometry to find where the arc starts, nor does its box.
    const double cs = std::cos(t0), sn = std::sin(t0);
    const Vec2 startArm{u.x * cs + v.x * sn, u.y * cs + v.y * sn};
    const Vec2 quarterOn{v.x * cs - u.x * sn, v.y * cs - u.y * sn};
    const Vec2 data[4] = {centre, startArm, quarterOn, {0, t1 - t0}};
    Primitive* p = push(PrimitiveKind::EllipseArc, ink, source,
                        ellipseArcBox(centre, startArm, quarterOn, 0, t1 - t0));
    if (!p)
        return;
    p->first = appendPoints(data);
    p->count = 4;
}

void Recording::addText(TextRun run, const Box2& box, Ink ink, std::uint32_t source) {
    const Vec2 corners[2] = {{box.minX, box.minY}, {box.maxX, box.maxY}};
    if (run.text.isEmpty() || box.empty() || !allFinite(corners))
        return;
    Primitive* p = push(PrimitiveKind::Text, ink, source, box);
    if (!p)
        return;
    p->aux = std::uint32_t(texts_.size());
    texts_.push_back(std::move(run));
    textOverhang_ = std::max(textOverhang_, overhangOf(box));
}

void Recording::addRaster(RasterPicture picture, std::span<const Vec2> outline, Ink ink,
                          std::uint32_t source) {
    const Affine2& m = picture.toWorld;
    const Vec2 map[3] = {{m.a, m.b}, {m.c, m.d}, {m.e, m.f}};
    if (picture.image.isNull() || outline.size() < 3 || !allFinite(outline) || !allFinite(map))
        return;
    Primitive* p = push(PrimitiveKind::Raster, ink, source, boxOf(outline));
    if (!p)
        return;
    p->first = appendPoints(outline);
    p->count = std::uint32_t(outline.size());
    p->aux = std::uint32_t(rasters_.size());
    rasters_.push_back(std::move(picture));
}

void Recording::addPoint(const Vec2& position, std::int16_t mode, double size, Ink ink,
                         std::uint32_t source) {
    const Vec2 data[2] = {position, {size, 0}};
    if (!allFinite(data))
        return;
    Box2 box;
    const double half = size > 0 ? size / 2 : 0;
    box.add(position.x - half, position.y - half);
    box.add(position.x + half, position.y + half);
    Primitive* p = push(PrimitiveKind::Point, ink, source, box);
    if (!p)
        return;
    p->first = appendPoints(data);
    p->count = 2;
    p->aux = std::uint16_t(mode);
}

void Recording::addInfiniteLine(const Vec2& base, const Vec2& direction, bool ray, Ink ink,
                                std::uint32_t source) {
    const Vec2 data[2] = {base, direction};
    if (!allFinite(data) || (direction.x == 0 && direction.y == 0))
        return;
    if (clip_ != ClipRun::kNoClip) {
        // Within a clip region the line is the segment of it that crosses the region.
        double t0 = ray ? 0 : -std::numeric_limits<double>::infinity();
        double t1 = std::numeric_limits<double>::infinity();
        if (!clipParametric(base, direction, clipRegions_[clip_].box, t0, t1))
            return;
        const Vec2 ends[2] = {{base.x + t0 * direction.x, base.y + t0 * direction.y},
                              {base.x + t1 * direction.x, base.y + t1 * direction.y}};
        addSegments(ends, ink, source);
        return;
    }
    Box2 box;
    box.add(base);
    Primitive* p = push(ray ? PrimitiveKind::Ray : PrimitiveKind::XLine, ink, source, box);
    p->first = appendPoints(data);
    p->count = 2;
}

namespace {

// Adds the box of the arc a polyline segment with a bulge follows. The chord
// cuts the circle in two, and the arc is the part on the side the bulge points
// to (right of p0 -> p1 for a positive bulge, left for a negative one): an
// extreme of the circle belongs to the arc when it lies on that side. No
// trigonometry, which a million polylines would pay for on every opening.
void addBulgeArc(Box2& box, const Vec2& p0, const Vec2& p1, double bulge) {
    const Vec2 chord{p1.x - p0.x, p1.y - p0.y};
    const double a = std::abs(bulge);
    if (a < 1e-6) {
        // Nearly straight: the arc strays from the chord by at most its sagitta.
        const double sagitta = a * std::sqrt(chord.x * chord.x + chord.y * chord.y) / 2;
        box.add(std::min(p0.x, p1.x) - sagitta, std::min(p0.y, p1.y) - sagitta);
        box.add(std::max(p0.x, p1.x) + sagitta, std::max(p0.y, p1.y) + sagitta);
        return;
    }
    const auto [centre, radius] = bulgeCircle(p0, p1, bulge);
    const Vec2 extremes[4] = {{centre.x + radius, centre.y},
                              {centre.x - radius, centre.y},
                              {centre.x, centre.y + radius},
                              {centre.x, centre.y - radius}};
    for (const Vec2& q : extremes) {
        const double left = chord.x * (q.y - p0.y) - chord.y * (q.x - p0.x);
        if (bulge > 0 ? left <= 0 : left >= 0)
            box.add(q);
    }
}

} // namespace

Box2 bulgePathBox(std::span<const Vec2> pairs, bool closed) {
    Box2 box;
    const std::size_t vertices = pairs.size() / 2;
    for (std::size_t i = 0; i < vertices; ++i)
        box.add(pairs[2 * i]);
    const std::size_t segments = closed ? vertices : vertices - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec2& p0 = pairs[2 * i];
        const Vec2& p1 = pairs[i + 1 < vertices ? 2 * (i + 1) : 0];
        const double bulge = pairs[2 * i + 1].x;
        if (bulge != 0 && (p0.x != p1.x || p0.y != p1.y))
            addBulgeArc(box, p0, p1, bulge);
    }
    return box;
}

namespace {

// A number that grows with the angle of (x, y) from the positive x axis
// counterclockwise, 0 to 4 over the turn: comparing these compares angles
// without trigonometry.
double pseudoAngle(double x, double y) {
    const double sum = std::abs(x) + std::abs(y);
    if (sum == 0)
        return 0;
    const double p = x / sum; // from 1 to -1 over the upper half turn
    return y >= 0 ? 1 - p : 3 + p;
}

} // namespace

// The box of the arc's ends and of those of its extremes in x and y that lie
// on it. An extreme in x is where the derivative -u.x sin t + v.x cos t is
// zero, i.e. (cos t, sin t) = +-(u.x, v.x) / |(u.x, v.x)|: found without
// trigonometry, and placed on the arc or not by comparing angles counted from
// the start.
Box2 ellipseArcBox(const Vec2& c, const Vec2& u, const Vec2& v, double t0, double t1) {
    Box2 box;
    const auto at = [&](double cs, double sn) {
        box.add(c.x + u.x * cs + v.x * sn, c.y + u.y * cs + v.y * sn);
    };
    const double sweep = t1 - t0;
    const bool whole = !(sweep < 2 * std::numbers::pi);
    double c0 = 1, s0 = 0, c1 = 1, s1 = 0;
    if (!whole) {
        c0 = std::cos(t0), s0 = std::sin(t0);
        c1 = std::cos(t1), s1 = std::sin(t1);
        at(c0, s0);
        at(c1, s1);
    }
    // The end's angle from the start.
    const double end = pseudoAngle(c0 * c1 + s0 * s1, c0 * s1 - s0 * c1);
    for (const auto& [a, b] : {std::pair{u.x, v.x}, std::pair{u.y, v.y}}) {
        const double length = std::hypot(a, b);
        if (!(length > 0))
            continue;
        for (const double sign : {1.0, -1.0}) {
            const double cs = sign * a / length, sn = sign * b / length;
            if (whole || pseudoAngle(c0 * cs + s0 * sn, c0 * sn - s0 * cs) <= end)
                at(cs, sn);
        }
    }
    return box;
}

} // namespace cad::render
