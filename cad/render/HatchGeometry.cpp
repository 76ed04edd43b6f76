#include "cad/render/HatchGeometry.h"

#include "cad/render/Curves.h"
#include "cad/render/Emitter.h"

#include <algorithm>
#include <cmath>

namespace cad::render {
namespace {

double distance(const Vec2& a, const Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The points of one edge; a polyline edge stops once it holds more than
// `maxPoints`.
std::vector<Vec2> flattenEdge(const Drawing& d, const HatchEdge& edge, std::size_t maxPoints) {
    std::vector<Vec2> pts;
    switch (edge.type) {
    case HatchEdgeType::Line:
        pts = {edge.start, edge.end};
        break;
    case HatchEdgeType::Arc:
    case HatchEdgeType::Ellipse: {
        const bool arc = edge.type == HatchEdgeType::Arc;
        const Vec2 u = arc ? Vec2{edge.radius, 0} : edge.end;
        const Vec2 v =
            arc ? Vec2{0, edge.radius} : Vec2{-edge.end.y * edge.radius, edge.end.x * edge.radius};
        const double t0 = edge.startAngle;
        appendEllipseArc(pts, edge.start, u, v, t0, t0 + ccwSweep(t0, edge.endAngle),
                         kFlatteningStep);
        if (!edge.counterClockwise)
            std::reverse(pts.begin(), pts.end());
        break;
    }
    case HatchEdgeType::Spline: {
        const auto control = Drawing::slice(d.points2, edge.controlPoints);
        if (control.size() >= 2) {
            std::vector<Vec3> control3;
            for (const Vec2& p : control)
                control3.push_back({p.x, p.y, 0});
            pts = sampleBSpline(edge.degree, Drawing::slice(d.reals, edge.knots), control3,
                                Drawing::slice(d.reals, edge.weights), 16);
        } else
            pts = curveThroughPoints(Drawing::slice(d.points2, edge.fitPoints), {}, {}, 16);
        break;
    }
    case HatchEdgeType::Polyline: {
        const auto vertices = Drawing::slice(d.polyVertices, edge.vertices);
        if (vertices.empty())
            break;
        pts.push_back({vertices[0].position.x, vertices[0].position.y});
        const std::size_t n = vertices.size();
        const std::size_t segments = edge.closed ? n : n - 1;
        for (std::size_t i = 0; i < segments && pts.size() <= maxPoints; ++i) {
            const auto& a = vertices[i].position;
            const auto& b = vertices[(i + 1) % n].position;
            appendBulgeSegment(pts, {a.x, a.y}, {b.x, b.y}, vertices[i].bulge, kFlatteningStep);
        }
        break;
    }
    }
    return pts;
}

void appendJoined(Loop& loop, std::vector<Vec2> pts) {
    if (pts.empty())
        return;
    if (!loop.empty() && distance(loop.back(), pts.back()) < distance(loop.back(), pts.front()))
        std::reverse(pts.begin(), pts.end());
    for (const Vec2& p : pts)
        if (loop.empty() || !(loop.back() == p))
            loop.push_back(p);
}

} // namespace

std::optional<std::vector<Loop>> hatchLoops(const Drawing& drawing, const Hatch& hatch,
                                            std::size_t maxPoints) {
    std::vector<Loop> loops;
    std::size_t total = 0;
    for (const HatchPath& path : Drawing::slice(drawing.hatchPaths, hatch.paths)) {
        Loop loop;
        for (const HatchEdge& edge : Drawing::slice(drawing.hatchEdges, path.edges)) {
            appendJoined(loop, flattenEdge(drawing, edge, maxPoints - total));
            if (loop.size() > maxPoints - total)
                return std::nullopt;
        }
        if (loop.size() > 1 && loop.back() == loop.front())
            loop.pop_back();
        if (loop.size() >= 3) {
            total += loop.size();
            loops.push_back(std::move(loop));
        }
    }
    return loops;
}

namespace {

double dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}

Vec2 minus(const Vec2& a, const Vec2& b) {
    return {a.x - b.x, a.y - b.y};
}

// One family of parallel pattern lines: line r (an integer) passes through
// anchor + r * offset and runs along `dir`.
struct LineFamily {
    Vec2 dir;
    Vec2 normal; // pointing the way the rows count up
    Vec2 offset;
    Vec2 anchor;
    double spacing = 0; // between neighbouring lines, > 0

    // The place of a point across the lines, in spacings from the anchor's line.
    double across(const Vec2& p) const { return dot(minus(p, anchor), normal) / spacing; }
    Vec2 origin(std::int64_t row) const {
        return {anchor.x + offset.x * double(row), anchor.y + offset.y * double(row)};
    }
};

// The family's lines, counted from the one nearest the boundary's first point
// and anchored beside it (moved along the lines by whole dash patterns), so
// that a base point far away (as damaged files have) costs neither precision
// nor time. None when the lines have no spacing.
std::optional<LineFamily> lineFamily(const HatchPatternLine& line, const Vec2& nearPoint,
                                     double period) {
    LineFamily f;
    f.dir = {std::cos(line.angle), std::sin(line.angle)};
    f.normal = {-f.dir.y, f.dir.x};
    f.offset = line.offset;
    f.spacing = dot(line.offset, f.normal);
    if (!(std::abs(f.spacing) > 0) || !std::isfinite(f.spacing))
        return std::nullopt;
    if (f.spacing < 0) {
        f.normal = {-f.normal.x, -f.normal.y};
        f.spacing = -f.spacing;
    }
    const double shift = std::round(dot(minus(nearPoint, line.base), f.normal) / f.spacing);
    f.anchor = {line.base.x + line.offset.x * shift, line.base.y + line.offset.y * shift};
    const double along = dot(minus(nearPoint, f.anchor), f.dir);
    const double slide = period > 0 ? period * std::round(along / period) : along;
    f.anchor = {f.anchor.x + f.dir.x * slide, f.anchor.y + f.dir.y * slide};
    if (!std::isfinite(f.anchor.x) || !std::isfinite(f.anchor.y))
        return std::nullopt;
    return f;
}

// A line crossing the boundary: which line, and where along it.
struct Crossing {
    std::int64_t row;
    double t;
    friend bool operator<(const Crossing& a, const Crossing& b) {
        return a.row != b.row ? a.row < b.row : a.t < b.t;
    }
};

// Places across the lines further from the anchor than this have lost the
// precision that tells one line from the next.
constexpr double kFarthestRow = 1e15;

// How many lines cross the edge whose ends lie `sa` and `sb` across the lines.
// Line r crosses it when exactly one end lies beyond r, so that a vertex on a
// line counts once.
std::int64_t crossingCount(double sa, double sb) {
    return std::int64_t(std::abs(std::ceil(sb) - std::ceil(sa)));
}

// Calls visit(row, t) for every line crossing the edge from a to b, whose ends
// lie `sa` and `sb` across the lines.
template <class Visit>
void forEachCrossing(const LineFamily& f, const Vec2& a, const Vec2& b, double sa, double sb,
                     Visit&& visit) {
    const double first = std::ceil(std::min(sa, sb));
    const auto count = crossingCount(sa, sb);
    const double ta = dot(minus(a, f.anchor), f.dir), tb = dot(minus(b, f.anchor), f.dir);
    const double along = dot(f.offset, f.dir);
    for (std::int64_t i = 0; i < count; ++i) {
        const double r = first + double(i);
        const double k = (sa - r) / (sa - sb);
        visit(std::int64_t(r), ta + (tb - ta) * k - r * along);
    }
}

} // namespace

PatternLines appendPatternLines(std::vector<Vec2>& segments, const std::vector<Loop>& loops,
                                const HatchPatternLine& line, const DashPattern& dashes,
                                std::size_t maxRows, std::size_t maxPoints) {
    PatternLines result;
    if (loops.empty())
        return result;
    const std::optional<LineFamily> family =
        lineFamily(line, loops.front().front(), dashes.period());
    if (!family)
        return result;
    // The lines that cross the loops.
    double lo = INFINITY, hi = -INFINITY;
    for (const Loop& loop : loops)
        for (const Vec2& p : loop) {
            const double s = family->across(p);
            lo = std::min(lo, s);
            hi = std::max(hi, s);
            if (!(std::abs(s) < kFarthestRow))
                return result;
        }
    if (!(hi - lo < double(maxRows)))
        return result;
    // Within the rows above, the count of crossings cannot overflow.
    for (const Loop& loop : loops)
        for (std::size_t i = 0; i < loop.size(); ++i)
            result.crossings += std::size_t(crossingCount(
                family->across(loop[i]), family->across(loop[(i + 1) % loop.size()])));
    if (segments.size() > maxPoints || result.crossings > maxPoints - segments.size()) {
        result.complete = false;
        return result;
    }
    std::vector<Crossing> found;
    found.reserve(result.crossings);
    for (const Loop& loop : loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Vec2& a = loop[i];
            const Vec2& b = loop[(i + 1) % loop.size()];
            forEachCrossing(*family, a, b, family->across(a), family->across(b),
                            [&](std::int64_t row, double t) {
                                if (std::isfinite(t))
                                    found.push_back({row, t});
                            });
        }
    std::sort(found.begin(), found.end());
    const std::size_t maxSegmentPoints = maxPoints - result.crossings;
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        if (found[i].row != found[i + 1].row)
            continue;
        const Vec2 origin = family->origin(found[i].row);
        if (!appendDashedSpan(segments, origin, family->dir, found[i].t, found[i + 1].t, dashes,
                              maxSegmentPoints)) {
            result.complete = false;
            break;
        }
        ++i;
    }
    return result;
}

} // namespace cad::render
