/*
 * Records geometry through a pen and charges each primitive to a shared scene budget as one
 * primitive plus its point count, dropping any primitive the budget refuses. Solid paths and exact
 * ellipse arcs are recorded whole. Dashed ones are cut by the Dashes routines into point pairs,
 * limited to the points left, and recorded as one segments primitive. The places of the linetype's
 * texts along those paths are then collected for takeLinetypeMarks.
 */
#include "cad/render/Emitter.h"

#include "cad/render/Curves.h"

#include <algorithm>

namespace cad::render {

// Both are held by reference and must outlive the emitter.
Emitter::Emitter(Recording& recording, SceneBudget& budget)
    : recording_(recording), budget_(budget) {}

void Emitter::reserve(std::size_t primitives, std::size_t points) {
    const SceneCost left = budget_.left();
    // Reservations are capped by what the budget still allows, so a large estimate cannot reserve
    // past it.
    recording_.reserve(std::min(primitives, left.primitives), std::min(points, left.points));
}

bool Emitter::accept(std::size_t points) {
    return budget_.spend({.primitives = 1, .points = points});
}

void Emitter::path(std::span<const Vec2> points, bool closed, const Pen& pen) {
    if (points.empty())
        return;
    if (pen.dashes.continuousFor(pathLength(points, closed))) {
        if (accept(points.size()))
            recording_.addPolyline(points, closed, pen.ink, pen.source);
        return;
    }
    // scratch_ is reused across calls to keep its capacity.
    scratch_.clear();
    // Dashes stop at the points the budget has left; running out is reported with cut(), and the
    // pairs made so far are still recorded.
    if (!appendDashes(scratch_, points, closed, pen.dashes, budget_.left().points))
        budget_.cut();
    segments(scratch_, pen);
    if (pen.linetype && !pen.linetype->shapes.empty())
        markLinetypeTexts(points, closed, pen);
}

void Emitter::markLinetypeTexts(std::span<const Vec2> points, bool closed, const Pen& pen) {
    std::vector<std::uint32_t> elements;
    for (const LinetypeShape& shape : pen.linetype->shapes)
        if (shape.isText)
            elements.push_back(shape.element);
    std::vector<PatternMark> places;
    // Marks are limited by the primitives left.
    if (!appendPatternMarks(places, points, closed, pen.dashes, elements,
                            budget_.left().primitives))
        budget_.cut();
    // Each place gets a mark for every text shape on that element; marks point into pen.linetype's
    // shapes, which must stay alive until the marks are taken.
    for (const PatternMark& place : places)
        for (const LinetypeShape& shape : pen.linetype->shapes)
            if (shape.isText && shape.element == place.element)
                marks_.push_back({place, &shape, pen.linetypeScale, pen.ink, pen.source});
}

void Emitter::ellipseArc(const Vec2& centre, const Vec2& u, const Vec2& v, double t0, double t1,
                         const Pen& pen) {
    // Only an empty pattern keeps the arc exact, counted as four points. Any other pattern
    // flattens the arc, and path then chooses between a polyline and dashes; a full turn at
    // kFlatteningStep is 180 steps, 181 points.
    if (pen.dashes.elements().empty()) {
        if (accept(4))
            recording_.addEllipseArc(centre, u, v, t0, t1, pen.ink, pen.source);
        return;
    }
    std::vector<Vec2> points;
    appendEllipseArc(points, centre, u, v, t0, t1, kFlatteningStep);
    path(points, false, pen);
}

void Emitter::segments(std::span<const Vec2> pointPairs, const Pen& pen) {
    if (!pointPairs.empty() && accept(pointPairs.size()))
        recording_.addSegments(pointPairs, pen.ink, pen.source);
}

void Emitter::bulgePath(std::span<const Vec2> vertexBulgePairs, bool closed, const Pen& pen) {
    if (accept(vertexBulgePairs.size()))
        recording_.addBulgePath(vertexBulgePairs, closed, pen.ink, pen.source);
}

void Emitter::polygon(std::span<const std::vector<Vec2>> rings, bool winding, Ink ink,
                      std::uint32_t source) {
    std::size_t points = 0;
    for (const auto& ring : rings)
        points += ring.size();
    if (points > 0 && accept(points))
        recording_.addPolygon(rings, winding, ink, source);
}

void Emitter::gradientPolygon(std::span<const std::vector<Vec2>> rings, const GradientFill& fill,
                              std::uint32_t source) {
    std::size_t points = 0;
    for (const auto& ring : rings)
        points += ring.size();
    if (points > 0 && accept(points))
        recording_.addGradientPolygon(rings, fill, source);
}

void Emitter::text(TextRun run, const Box2& box, const Pen& pen) {
    // A text costs one primitive and no points.
    if (accept(0))
        recording_.addText(std::move(run), box, pen.ink, pen.source);
}

void Emitter::point(const Vec2& position, std::int16_t mode, double size, const Pen& pen) {
    if (accept(2))
        recording_.addPoint(position, mode, size, pen.ink, pen.source);
}

void Emitter::infiniteLine(const Vec2& base, const Vec2& direction, bool ray, const Pen& pen) {
    if (accept(2))
        recording_.addInfiniteLine(base, direction, ray, pen.ink, pen.source);
}

void Emitter::raster(RasterPicture picture, std::span<const Vec2> outline, const Pen& pen) {
    if (accept(outline.size()))
        recording_.addRaster(std::move(picture), outline, pen.ink, pen.source);
}

} // namespace cad::render
