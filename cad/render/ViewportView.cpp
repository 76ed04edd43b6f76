/*
 * Turns a viewport's stored view into a map from model space to paper space and finds the outline
 * its view is clipped to. The projection is built from the viewport's fields alone. The outline
 * comes from a paper-space entity whose handle is the viewport's clip boundary: OutlineOf flattens
 * that entity into a closed polygon and hasArea tests it. When there is none, the viewport's own
 * rectangle is used.
 */
#include "cad/render/ViewportView.h"

#include "cad/render/Curves.h"
#include "cad/render/Emitter.h"
#include "cad/render/OcsFrame.h"

#include <cmath>
#include <numbers>
#include <type_traits>

namespace cad::render {

namespace {

// Scales beyond these come from broken files.
constexpr double kSmallestScale = 1e-12, kLargestScale = 1e12;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec2 xy(const Vec3& p) {
    return {p.x, p.y};
}

// World XY to the display coordinates of a view along `direction` towards
// `target`: the plane across the direction, its axes by the arbitrary-axis rule.
Affine2 worldToDisplay(const Vec3& direction, const Vec3& target) {
    // A world point (x, y, 0) maps to its offset from the target, projected onto the x and y axes
    // of the plane across the view direction.
    const Ocs plane = Ocs::fromNormal(unitNormal(direction));
    const Vec3& u = plane.xAxis;
    const Vec3& v = plane.yAxis;
    return {u.x,
            v.x,
            u.y,
            v.y,
            -(target.x * u.x + target.y * u.y + target.z * u.z),
            -(target.x * v.x + target.y * v.y + target.z * v.z)};
}

std::vector<Vec2> polylineOutline(std::span<const PolyVertex> vertices, const Affine2& frame) {
    std::vector<Vec2> outline;
    if (vertices.empty())
        return outline;
    // Every vertex joins the next and the last joins the first, so the outline is closed even for
    // an open polyline.
    outline.push_back(frame.map(xy(vertices[0].position)));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const PolyVertex& from = vertices[i];
        const PolyVertex& to = vertices[(i + 1) % vertices.size()];
        std::vector<Vec2> segment;
        appendBulgeSegment(segment, xy(from.position), xy(to.position), from.bulge,
                           kFlatteningStep);
        for (const Vec2& p : segment)
            outline.push_back(frame.map(p));
    }
    outline.pop_back(); // the first vertex again
    return outline;
}

std::vector<Vec2> ellipseOutline(const Vec2& centre, const Vec2& u, const Vec2& v) {
    std::vector<Vec2> outline;
    appendEllipseArc(outline, centre, u, v, 0, 2 * std::numbers::pi, kFlatteningStep);
    outline.pop_back(); // the start again
    return outline;
}

// The closed outline of a boundary entity, empty for kinds that have none.
struct OutlineOf {
    const Drawing& drawing;

    Vec3 normal(const EntityProps& props) const {
        // An extrusion index outside the drawing's table falls back to the Z axis.
        return props.extrusion < drawing.extrusions.size() ? drawing.extrusion(props)
                                                           : Vec3{0, 0, 1};
    }
    Affine2 frame(const EntityProps& props, double elevation) const {
        return ocsToWorld(normal(props), elevation);
    }
    std::vector<Vec2> operator()(const LwPolyline& e) const {
        return polylineOutline(Drawing::slice(drawing.polyVertices, e.vertices),
                               frame(e.props, e.elevation));
    }
    std::vector<Vec2> operator()(const Polyline& e) const {
        const auto vertices = Drawing::slice(drawing.polyVertices, e.vertices);
        // Only 2D polylines give an outline. Their elevation is the first vertex's z.
        if (e.kind != PolylineKind::Polyline2D || vertices.empty())
            return {};
        return polylineOutline(vertices, frame(e.props, vertices[0].position.z));
    }
    std::vector<Vec2> operator()(const Circle& e) const {
        const Affine2 m = frame(e.props, e.center.z);
        return ellipseOutline(m.map(xy(e.center)), m.mapVector({e.radius, 0}),
                              m.mapVector({0, e.radius}));
    }
    std::vector<Vec2> operator()(const Ellipse& e) const {
        const Vec3 n = unitNormal(normal(e.props));
        const Vec3& m = e.majorAxis;
        // The minor axis is normal × major scaled by the ratio. Example: normal (0, 0, 1), major
        // (2, 0, 0) and ratio 0.5 give (0, 1).
        const Vec2 minor{(n.y * m.z - n.z * m.y) * e.ratio, (n.z * m.x - n.x * m.z) * e.ratio};
        return ellipseOutline(xy(e.center), xy(m), minor);
    }
    std::vector<Vec2> operator()(const Spline& e) const {
        // Spline control points are used in world coordinates as they are, with no extrusion
        // frame.
        return sampleBSpline(e.degree, Drawing::slice(drawing.reals, e.knots),
                             Drawing::slice(drawing.points3, e.controlPoints),
                             Drawing::slice(drawing.reals, e.weights), 16);
    }
    // Every other entity kind gives an empty outline, which hasArea rejects.
    template <class T> std::vector<Vec2> operator()(const T&) const { return {}; }
};

bool hasArea(const std::vector<Vec2>& outline) {
    double twiceArea = 0;
    // Shoelace sum over the edges, the last point paired with the first. The unit square (0,0),
    // (1,0), (1,1), (0,1) gives 2.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        twiceArea += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    return outline.size() >= 3 && std::isfinite(twiceArea) && twiceArea != 0;
}

} // namespace

std::vector<Vec2> viewportRectangle(const Viewport& v) {
    // Absolute sizes, so a negative width or height still gives a proper rectangle. Example:
    // centre (10, 5), width 4 and height 2 give (8,4), (12,4), (12,6), (8,6).
    const double w = std::abs(v.width) / 2, h = std::abs(v.height) / 2;
    const Vec2 c = xy(v.center);
    return {{c.x - w, c.y - h}, {c.x + w, c.y - h}, {c.x + w, c.y + h}, {c.x - w, c.y + h}};
}

std::optional<Affine2> viewportProjection(const Viewport& v) {
    // A zero, negative or NaN view height gives a scale outside the range or fails the comparison,
    // and no projection results. Example: a viewport 100 high showing a view 500 high gives scale
    // 0.2.
    const double scale = std::abs(v.height) / v.viewHeight;
    if (!(scale >= kSmallestScale && scale <= kLargestScale) || !finite(v.viewDirection) ||
        !finite(v.viewTarget) || !finite(v.center) || !std::isfinite(v.twist) ||
        !std::isfinite(v.viewCenter.x) || !std::isfinite(v.viewCenter.y))
        return std::nullopt;
    // Taken from the right, the factors project model space onto the view plane, turn it by the
    // twist, move the view centre to the origin, scale it and move it to the viewport's centre.
    return Affine2::translation(v.center.x, v.center.y) * Affine2::scaling(scale, scale) *
           Affine2::translation(-v.viewCenter.x, -v.viewCenter.y) * Affine2::rotation(v.twist) *
           worldToDisplay(v.viewDirection, v.viewTarget);
}

std::vector<Vec2> viewportOutline(const Drawing& drawing, const Viewport& viewport,
                                  std::span<const EntityRef> paperSpace) {
    // A clip boundary of 0 means none is set.
    if (viewport.clipBoundary != 0) {
        for (const EntityRef ref : paperSpace) {
            if (drawing.props(ref).handle != viewport.clipBoundary)
                continue;
            std::vector<Vec2> outline = drawing.visit(ref, OutlineOf{drawing});
            if (hasArea(outline))
                return outline;
            // Only the first entity with the boundary's handle is tried. If its outline has no
            // area, the search stops and the rectangle is used.
            break;
        }
    }
    return viewportRectangle(viewport);
}

} // namespace cad::render
