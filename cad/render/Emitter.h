#pragma once
// Turns world-space geometry into recorded primitives with a pen: continuous
// curves stay exact (ellipse arcs are kept whole, so that the back end
// subdivides them for the zoom), dashed ones are cut into their dashes.

#include "cad/Tables.h"
#include "cad/render/Dashes.h"
#include "cad/render/Recording.h"
#include "cad/render/SceneBudget.h"

#include <span>
#include <vector>

namespace cad::render {

struct Pen {
    Ink ink;
    DashPattern dashes; // empty: continuous
    std::uint32_t source = 0;
    // The complex linetype the dashes come from, whose texts go along dashed
    // paths, and the scale of its lengths.
    const Linetype* linetype = nullptr;
    double linetypeScale = 1;
};

// A text of a complex linetype to draw at a place on a dashed path.
struct LinetypeMark {
    PatternMark place;
    const LinetypeShape* shape = nullptr;
    double scale = 1;
    Ink ink;
    std::uint32_t source = 0;
};

class Emitter {
public:
    // Records what the budget allows: a primitive that does not fit is left
    // out, dashes are cut where the points left run out.
    Emitter(Recording& recording, SceneBudget& budget);

    void path(std::span<const Vec2> points, bool closed, const Pen& pen);
    void ellipseArc(const Vec2& centre, const Vec2& u, const Vec2& v, double t0, double t1,
                    const Pen& pen);
    void segments(std::span<const Vec2> pointPairs, const Pen& pen);
    // A continuous polyline whose arcs are kept as arcs (Recording::addBulgePath).
    void bulgePath(std::span<const Vec2> vertexBulgePairs, bool closed, const Pen& pen);
    void polygon(std::span<const std::vector<Vec2>> rings, bool winding, Ink ink,
                 std::uint32_t source);
    void gradientPolygon(std::span<const std::vector<Vec2>> rings, const GradientFill& fill,
                         std::uint32_t source);
    void text(TextRun run, const Box2& box, const Pen& pen);
    void point(const Vec2& position, std::int16_t mode, double size, const Pen& pen);
    void infiniteLine(const Vec2& base, const Vec2& direction, bool ray, const Pen& pen);
    void raster(RasterPicture picture, std::span<const Vec2> outline, const Pen& pen);

    // The texts of complex linetypes that dashed paths asked for since the last
    // call (shapes keep their places in the pattern but are not drawn: their
    // shape files are not at hand).
    std::vector<LinetypeMark> takeLinetypeMarks() { return std::move(marks_); }

    // Room for that many primitives and points (within the budget), to spare
    // regrowing.
    void reserve(std::size_t primitives, std::size_t points);

private:
    bool accept(std::size_t points);
    void markLinetypeTexts(std::span<const Vec2> points, bool closed, const Pen& pen);

    Recording& recording_;
    SceneBudget& budget_;
    std::vector<Vec2> scratch_;
    std::vector<LinetypeMark> marks_;
};

// Angular step for curves that must be flattened in advance (dashed arcs,
// bulges, hatch boundaries): fine enough to look round at any usual zoom.
inline constexpr double kFlatteningStep = 0.035; // about 2 degrees

} // namespace cad::render
