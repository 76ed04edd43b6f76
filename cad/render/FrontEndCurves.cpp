// Lines and curves: lines, infinite lines, points, circles, arcs, ellipses,
// polylines (bulges, widths, meshes), splines, leaders and multilines.

#include "cad/render/Curves.h"
#include "cad/render/FrontEnd.h"
#include "cad/render/OcsFrame.h"
#include "cad/render/WidthBands.h"

#include <cmath>
#include <numbers>

namespace cad::render {
namespace {

// Discards z. Every map below is a 2D affine map, so height only reaches the picture through the
// frame the caller built.
Vec2 xy(const Vec3& p) {
    return {p.x, p.y};
}

// Keeps the order and count of the points, so callers can rely on pairs or rings staying intact.
std::vector<Vec2> mapped(const Affine2& m, std::span<const Vec2> points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.push_back(m.map(p));
    return out;
}

// A parallel projection: each point loses its z before x and y go through the map.
std::vector<Vec2> projected(const Affine2& m, std::span<const Vec3> points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points)
        out.push_back(m.map(p.x, p.y));
    return out;
}

// Bulges beyond this are near-full circles on a tiny chord; they are flattened
// in advance like arcs under other maps.
constexpr double kMaxKeptBulge = 1e3;

// Whether the map keeps circles circles: a rotation with a uniform scale,
// perhaps mirrored.
bool keepsCircles(const Affine2& m) {
    // The tolerance scales with the matrix entries, so the test is relative. For example, a = d =
    // 2 and b = c = 0 give a tolerance of 4e-9.
    const double tolerance = 1e-9 * (std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d));
    // Equal diagonal entries and opposite off-diagonal entries make a rotation times a uniform
    // scale; a quarter turn scaled by 2 has a = d = 0 and b = -c.
    const bool turned = std::abs(m.a - m.d) <= tolerance && std::abs(m.b + m.c) <= tolerance;
    // Opposite diagonal entries and equal off-diagonal entries add a reflection; for example a =
    // 1, d = -1, b = c = 0 flips y.
    const bool mirrored = std::abs(m.a + m.d) <= tolerance && std::abs(m.b - m.c) <= tolerance;
    // The zero matrix passes both tests with a tolerance of 0; the determinant check rejects it.
    return (turned || mirrored) && m.determinant() != 0;
}

// The vertices and bulges of a continuous polyline in the world, laid out as a
// BulgePath primitive holds them; empty when it has no arcs or they would not
// stay circle arcs.
std::vector<Vec2> keptArcs(std::span<const PolyVertex> vertices, const Affine2& frame,
                           const Pen& pen) {
    // All bulges are checked first. A single non-finite bulge, or one beyond kMaxKeptBulge, sends
    // the whole polyline to flattening.
    bool anyArc = false;
    for (const PolyVertex& v : vertices) {
        if (!std::isfinite(v.bulge) || std::abs(v.bulge) > kMaxKeptBulge)
            return {};
        anyArc = anyArc || v.bulge != 0;
    }
    // Straight-only polylines, dashed pens and maps that shear or scale unevenly all return empty,
    // which makes the caller flatten.
    if (!anyArc || !pen.dashes.elements().empty() || !keepsCircles(frame))
        return {};
    // A mirror turns every arc the other way.
    const double sense = frame.mirrors() ? -1 : 1;
    // Even entries are world vertices and odd entries carry the bulge in x and 0 in y. Under the
    // identity, vertices p0 and p1 with bulges 1 and 0 give {p0, {1,0}, p1, {0,0}}.
    std::vector<Vec2> pairs;
    pairs.reserve(2 * vertices.size());
    for (const PolyVertex& v : vertices) {
        pairs.push_back(frame.map(xy(v.position)));
        pairs.push_back({sense * v.bulge, 0});
    }
    return pairs;
}

} // namespace

// Both ends go through ctx.toWorld with their z dropped; there is no entity frame, so the
// elevation plays no part.
void FrontEnd::drawEntity(const Line& e, const Context& ctx) {
    const Vec2 points[2] = {ctx.toWorld.map(xy(e.start)), ctx.toWorld.map(xy(e.end))};
    emitter_.path(points, false, penFor(e.props, ctx));
}

// Shared by XLine and Ray, which differ only in the flag. The base is mapped as a point, and the
// direction with mapVector so that translation does not move it.
void FrontEnd::drawInfiniteLine(const InfiniteLine& e, bool ray, const Context& ctx) {
    emitter_.infiniteLine(ctx.toWorld.map(xy(e.base)), ctx.toWorld.mapVector(xy(e.direction)), ray,
                          penFor(e.props, ctx));
}

void FrontEnd::drawEntity(const XLine& e, const Context& ctx) {
    drawInfiniteLine(e, false, ctx);
}

void FrontEnd::drawEntity(const Ray& e, const Context& ctx) {
    drawInfiniteLine(e, true, ctx);
}

void FrontEnd::drawEntity(const Point& e, const Context& ctx) {
    const Header& h = drawing_.header;
    // A positive size is in drawing units; otherwise the back end sizes the
    // symbol to the view.
    const double size = h.pdSize > 0 ? h.pdSize * ctx.toWorld.lengthScale() : h.pdSize;
    // pdMode is passed on unchanged. For example, pdSize 5 under a frame of length scale 2 gives
    // 10, while -5 stays -5.
    emitter_.point(ctx.toWorld.map(xy(e.position)), h.pdMode, size, penFor(e.props, ctx));
}

void FrontEnd::drawEntity(const Circle& e, const Context& ctx) {
    // The frame comes from entityFrame at the centre's z, so the radius vectors below follow that
    // frame and may come out as an ellipse.
    const Affine2 frame = entityFrame(e.props, ctx, e.center.z);
    emitter_.ellipseArc(frame.map(xy(e.center)), frame.mapVector({e.radius, 0}),
                        frame.mapVector({0, e.radius}), 0, 2 * std::numbers::pi,
                        penFor(e.props, ctx));
}

void FrontEnd::drawEntity(const Arc& e, const Context& ctx) {
    const Affine2 frame = entityFrame(e.props, ctx, e.center.z);
    // fmod keeps the sign: -π/2 stays -π/2 and 7 becomes about 0.717. The end is the start plus
    // the counter-clockwise sweep taken from the raw angles.
    const double start = std::fmod(e.startAngle, 2 * std::numbers::pi);
    emitter_.ellipseArc(frame.map(xy(e.center)), frame.mapVector({e.radius, 0}),
                        frame.mapVector({0, e.radius}), start,
                        start + ccwSweep(e.startAngle, e.endAngle), penFor(e.props, ctx));
}

void FrontEnd::drawEntity(const Ellipse& e, const Context& ctx) {
    // The minor axis is the major axis turned a quarter about the normal.
    const Vec3 n = unitNormal(normal(e.props));
    const Vec3& m = e.majorAxis;
    const Vec3 minor{(n.y * m.z - n.z * m.y) * e.ratio, (n.z * m.x - n.x * m.z) * e.ratio,
                     (n.x * m.y - n.y * m.x) * e.ratio};
    const double start = std::fmod(e.startParam, 2 * std::numbers::pi);
    // Unlike circles and arcs, the ellipse goes through ctx.toWorld and not entityFrame; its
    // centre and axes simply lose their z.
    emitter_.ellipseArc(ctx.toWorld.map(xy(e.center)), ctx.toWorld.mapVector(xy(m)),
                        ctx.toWorld.mapVector(xy(minor)), start,
                        start + ccwSweep(e.startParam, e.endParam), penFor(e.props, ctx));
}

// Takes one of three routes. Widths give filled bands, circle-keeping maps give an exact bulge
// path, and anything else is flattened into points.
void FrontEnd::drawPolylineVertices(std::span<const PolyVertex> vertices, bool closed,
                                    const Affine2& frame, const Pen& pen, double constantWidth) {
    if (vertices.empty())
        return;
    const bool wide = constantWidth > 0 || hasWidths(vertices);
    if (wide) {
        // The bands get only the points the budget has left. An incomplete result still gets drawn
        // after the budget is cut.
        const WidthBands bands =
            widthBands(vertices, closed, constantWidth, kFlatteningStep, budget_.left().points);
        if (!bands.complete)
            budget_.cut();
        std::vector<std::vector<Vec2>> rings;
        rings.reserve(bands.rings.size());
        // Bands are built in entity space and mapped afterwards, so widths scale with the frame.
        for (const auto& band : bands.rings)
            rings.push_back(mapped(frame, band));
        emitter_.polygon(rings, true, pen.ink, pen.source);
        // The parts without width come back as plain segment pairs.
        if (!bands.thinSegments.empty())
            emitter_.segments(mapped(frame, bands.thinSegments), pen);
        return;
    }
    if (const std::vector<Vec2> arcs = keptArcs(vertices, frame, pen); !arcs.empty()) {
        emitter_.bulgePath(arcs, closed, pen);
        return;
    }
    std::vector<Vec2> points{xy(vertices[0].position)};
    // A closed polyline of n vertices has n segments, the last one wrapping to vertex 0; an open
    // one has n - 1. So 4 vertices give 4 or 3 segments, and a single open vertex gives none.
    const std::size_t segments = closed ? vertices.size() : vertices.size() - 1;
    const std::size_t maxPoints = budget_.left().points;
    for (std::size_t i = 0; i < segments; ++i) {
        // The limit is checked before each segment, so one segment may overshoot it. On running
        // out, the collected points are dropped and nothing of this polyline is emitted.
        if (points.size() > maxPoints) {
            budget_.cut();
            return;
        }
        const PolyVertex& v = vertices[i];
        // Only the wrap-around segment of a closed polyline reaches this, because open ones stop
        // one vertex earlier.
        const bool closing = i + 1 == vertices.size();
        const Vec2 next = xy(vertices[closing ? 0 : i + 1].position);
        appendBulgeSegment(points, xy(v.position), next, v.bulge, kFlatteningStep);
    }
    // A closing segment with a bulge was flattened above; a straight one is
    // left to the primitive's closed flag.
    const bool closingArc = closed && vertices.back().bulge != 0;
    // The last point added is the end of the straight closing segment, so it is removed rather
    // than repeated.
    if (closed && !closingArc)
        points.pop_back();
    emitter_.path(mapped(frame, points), closed && !closingArc, pen);
}

void FrontEnd::drawEntity(const LwPolyline& e, const Context& ctx) {
    // Lightweight polylines carry their own elevation and constant width.
    drawPolylineVertices(Drawing::slice(drawing_.polyVertices, e.vertices), e.closed,
                         entityFrame(e.props, ctx, e.elevation), penFor(e.props, ctx),
                         e.constantWidth);
}

void FrontEnd::drawEntity(const Polyline& e, const Context& ctx) {
    const auto vertices = Drawing::slice(drawing_.polyVertices, e.vertices);
    const Pen pen = penFor(e.props, ctx);
    switch (e.kind) {
    case PolylineKind::Polyline2D: {
        // 2D polylines take their elevation from the first vertex's z; with no vertices the value
        // is unused, since the vertex routine returns at once.
        const double elevation = vertices.empty() ? 0 : vertices[0].position.z;
        drawPolylineVertices(vertices, e.closed, entityFrame(e.props, ctx, elevation), pen, 0);
        break;
    }
    case PolylineKind::Polyline3D: {
        // 3D polylines skip the entity frame, bulges and widths: the points are projected through
        // ctx.toWorld and drawn straight.
        std::vector<Vec3> points;
        for (const PolyVertex& v : vertices)
            points.push_back(v.position);
        emitter_.path(projected(ctx.toWorld, points), e.closed, pen);
        break;
    }
    case PolylineKind::PolyfaceMesh:
        drawPolyfaceMesh(e, ctx.toWorld, pen);
        break;
    case PolylineKind::PolygonMesh:
        drawPolygonMesh(e, ctx.toWorld, pen);
        break;
    }
}

void FrontEnd::drawPolyfaceMesh(const Polyline& e, const Affine2& frame, const Pen& pen) {
    const auto vertices = Drawing::slice(drawing_.polyVertices, e.vertices);
    std::vector<Vec2> edges;
    for (const auto& face : Drawing::slice(drawing_.polyfaceFaces, e.faces)) {
        int corners = 0;
        // Corner numbers are 1-based, and a 0 ends the list early. A face {1, 2, -3, 0} has 3
        // corners: edges 1→2 and 2→3 are drawn, and 3→1 is hidden.
        while (corners < 4 && face[corners] != 0)
            ++corners;
        for (int i = 0; i < corners; ++i) {
            // A negative number hides the edge that starts at that corner.
            if (face[i] < 0)
                continue;
            const std::size_t a = std::size_t(std::abs(face[i])) - 1;
            // The last corner wraps to the first. The neighbour's sign is dropped, because only
            // the starting corner's sign hides an edge.
            const std::size_t b = std::size_t(std::abs(face[(i + 1) % corners])) - 1;
            // A vertex number past the polyline's vertices skips just that edge.
            if (a >= vertices.size() || b >= vertices.size())
                continue;
            edges.push_back(frame.map(xy(vertices[a].position)));
            edges.push_back(frame.map(xy(vertices[b].position)));
        }
    }
    emitter_.segments(edges, pen);
}

void FrontEnd::drawPolygonMesh(const Polyline& e, const Affine2& frame, const Pen& pen) {
    const auto vertices = Drawing::slice(drawing_.polyVertices, e.vertices);
    const std::size_t m = e.meshM, n = e.meshN;
    // The grid needs m × n stored vertices; for example m = 3 and n = 4 need 12, and fewer draw
    // nothing.
    if (m == 0 || n == 0 || m * n > vertices.size())
        return;
    auto at = [&](std::size_t row, std::size_t col) {
        // Row-major: in a grid with n = 4, row 1 and column 2 is vertex 6.
        return frame.map(xy(vertices[row * n + col].position));
    };
    std::vector<Vec2> line;
    // Each row is one path, closed when closedN is set; the columns below use the polyline's
    // closed flag. Both loops stop once no room is left.
    for (std::size_t row = 0; row < m && roomLeft(); ++row) {
        line.clear();
        for (std::size_t col = 0; col < n; ++col)
            line.push_back(at(row, col));
        emitter_.path(line, e.closedN, pen);
    }
    for (std::size_t col = 0; col < n && roomLeft(); ++col) {
        line.clear();
        for (std::size_t row = 0; row < m; ++row)
            line.push_back(at(row, col));
        emitter_.path(line, e.closed, pen);
    }
}

void FrontEnd::drawEntity(const Spline& e, const Context& ctx) {
    const auto control = Drawing::slice(drawing_.points3, e.controlPoints);
    const auto fit = Drawing::slice(drawing_.points3, e.fitPoints);
    std::vector<Vec2> points;
    // Control points win. Fit points are used only when there are fewer than two control points,
    // and with neither an empty path is emitted.
    if (control.size() >= 2) {
        points = sampleBSpline(e.degree, Drawing::slice(drawing_.reals, e.knots), control,
                               Drawing::slice(drawing_.reals, e.weights), 16);
    } else if (fit.size() >= 2) {
        std::vector<Vec2> through;
        for (const Vec3& p : fit)
            through.push_back(xy(p));
        // Only the x and y of the end tangents reach the curve.
        points = curveThroughPoints(through, xy(e.startTangent), xy(e.endTangent), 16);
    }
    emitter_.path(mapped(ctx.toWorld, points), false, penFor(e.props, ctx));
}

void FrontEnd::drawEntity(const Leader& e, const Context& ctx) {
    const auto vertices = Drawing::slice(drawing_.points3, e.vertices);
    if (vertices.size() < 2)
        return;
    std::vector<Vec2> points;
    for (const Vec3& v : vertices)
        points.push_back(xy(v));
    if (e.splinePath)
        points = curveThroughPoints(points, {}, {}, 16);
    const Pen pen = penFor(e.props, ctx);
    const std::vector<Vec2> world = mapped(ctx.toWorld, points);
    emitter_.path(world, false, pen);
    if (!e.arrowHead)
        return;
    const DimStyle& style =
        drawing_.dimStyles[e.dimStyle < drawing_.dimStyles.size() ? e.dimStyle : 0];
    // A scale of 0 or less counts as 1. For example, arrowSize 2.5, scale 0 and length scale 4
    // give 10.
    const double size =
        style.arrowSize * (style.scale > 0 ? style.scale : 1) * ctx.toWorld.lengthScale();
    const Vec2 tip = world[0];
    const Vec2 along{world[1].x - tip.x, world[1].y - tip.y};
    const double length = std::hypot(along.x, along.y);
    // Written as !(x > 0) so that NaN is rejected too; a zero-length first segment gets no arrow.
    if (!(length > 0) || !(size > 0))
        return;
    // A closed filled arrow: as long as the arrow size, a third of it wide.
    const Vec2 unit{along.x / length, along.y / length};
    const Vec2 back{tip.x + unit.x * size, tip.y + unit.y * size};
    // The half-width is size / 6. With size 6 and a first segment along +x from the origin, the
    // corners are (0,0), (6,1) and (6,-1).
    const Vec2 side{-unit.y * size / 6, unit.x * size / 6};
    const std::vector<std::vector<Vec2>> arrow = {
        {tip, {back.x + side.x, back.y + side.y}, {back.x - side.x, back.y - side.y}}};
    emitter_.polygon(arrow, false, pen.ink, pen.source);
}

void FrontEnd::drawEntity(const MLine& e, const Context& ctx) {
    const auto vertices = Drawing::slice(drawing_.mlineVertices, e.vertices);
    if (vertices.empty())
        return;
    const Pen pen = penFor(e.props, ctx);
    std::vector<Vec2> points;
    // One path for each element. Each vertex is pushed along its miter by that element's offset,
    // and 0 is used when the offset is not stored.
    for (std::size_t element = 0; element < e.elementCount && roomLeft(); ++element) {
        points.clear();
        for (const MLineVertex& v : vertices) {
            const auto offsets = Drawing::slice(drawing_.reals, v.elementOffsets);
            const double offset = element < offsets.size() ? offsets[element] : 0;
            // For example, position (10,0), miter (0,1) and offset 0.5 give (10,0.5) before
            // mapping.
            points.push_back(ctx.toWorld.map(v.position.x + v.miter.x * offset,
                                             v.position.y + v.miter.y * offset));
        }
        emitter_.path(points, e.closed, pen);
    }
}

} // namespace cad::render
