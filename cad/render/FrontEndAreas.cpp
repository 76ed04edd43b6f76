// Filled and framed areas: hatches, solids, traces, 3D faces, wipeouts and
// raster image frames.

#include "cad/render/AciPalette.h"
#include "cad/render/FrontEnd.h"
#include "cad/render/GradientFill.h"
#include "cad/render/HatchGeometry.h"

#include <algorithm>
#include <cmath>

namespace cad::render {
namespace {

// Beyond this many lines per pattern family a hatch is drawn without them.
constexpr std::size_t kMaxPatternRows = 20000;

std::vector<Vec2> mappedLoop(const Affine2& m, const Loop& loop) {
    std::vector<Vec2> out;
    out.reserve(loop.size());
    for (const Vec2& p : loop)
        out.push_back(m.map(p));
    return out;
}

// A gradient's colour as RGB: palette colours as the palette has them, colours
// by layer or block as the hatch's own ink.
std::uint32_t gradientColour(Color colour, Ink hatchInk) {
    if (colour.kind() == Color::Kind::Rgb)
        return colour.rgb();
    if (colour.kind() == Color::Kind::Index)
        return aciToRgb(colour.index());
    return hatchInk.role() == Ink::Role::Foreground ? 0xFFFFFF : hatchInk.value();
}

} // namespace

void FrontEnd::drawEntity(const Hatch& e, const Context& ctx) {
    const std::optional<std::vector<Loop>> loops = hatchLoops(drawing_, e, budget_.left().points);
    if (!loops) {
        budget_.cut();
        return;
    }
    if (loops->empty())
        return;
    const Affine2 frame = entityFrame(e.props, ctx, e.elevation);
    const Pen pen = penFor(e.props, ctx);
    if (e.solid || e.gradient.pattern != GradientPattern::None) {
        std::vector<std::vector<Vec2>> rings;
        for (const Loop& loop : *loops)
            rings.push_back(mappedLoop(frame, loop));
        if (e.gradient.pattern == GradientPattern::None) {
            emitter_.polygon(rings, false, pen.ink, pen.source);
            return;
        }
        const Vec2 direction =
            frame.mapVector({std::cos(e.gradient.angle), std::sin(e.gradient.angle)});
        const std::array<std::uint32_t, 2> colours = {
            gradientColour(e.gradient.colours[0], pen.ink),
            gradientColour(e.gradient.colours[1], pen.ink)};
        emitter_.gradientPolygon(rings, gradientFill(e.gradient, direction, colours, rings),
                                 pen.source);
        return;
    }
    // Working the pattern out costs what the boundary holds, whatever is drawn.
    std::size_t boundary = 0;
    for (const Loop& loop : *loops)
        boundary += loop.size();
    if (!budget_.spend({.points = boundary}))
        return;
    std::vector<Vec2> segments;
    for (const HatchPatternLine& line :
         Drawing::slice(drawing_.hatchPatternLines, e.patternLines)) {
        const DashPattern dashes(Drawing::slice(drawing_.reals, line.dashes), 1);
        const PatternLines made = appendPatternLines(segments, *loops, line, dashes,
                                                     kMaxPatternRows, budget_.left().points);
        if (!made.complete || !budget_.spend({.points = made.crossings})) {
            budget_.cut();
            break;
        }
    }
    for (Vec2& p : segments)
        p = frame.map(p);
    emitter_.segments(segments, pen);
}

void FrontEnd::drawFilledQuad(const Quad& e, const Context& ctx) {
    const Affine2 frame = entityFrame(e.props, ctx, e.corners[0].z);
    // Corners are stored 1, 2, 4, 3 around the outline.
    std::vector<std::vector<Vec2>> ring(1);
    for (const int i : {0, 1, 3, 2})
        ring[0].push_back(frame.map(e.corners[i].x, e.corners[i].y));
    emitter_.polygon(ring, true, penFor(e.props, ctx).ink, source_);
}

void FrontEnd::drawEntity(const Solid& e, const Context& ctx) {
    drawFilledQuad(e, ctx);
}

void FrontEnd::drawEntity(const Trace& e, const Context& ctx) {
    drawFilledQuad(e, ctx);
}

void FrontEnd::drawEntity(const Face3D& e, const Context& ctx) {
    std::vector<Vec2> edges;
    for (int i = 0; i < 4; ++i) {
        if (e.invisibleEdges & (1 << i))
            continue;
        const Vec3& a = e.corners[i];
        const Vec3& b = e.corners[(i + 1) % 4];
        if (a == b)
            continue;
        edges.push_back(ctx.toWorld.map(a.x, a.y));
        edges.push_back(ctx.toWorld.map(b.x, b.y));
    }
    emitter_.segments(edges, penFor(e.props, ctx));
}

namespace {

// The outline of a raster frame in world XY: its clip boundary when it has one,
// else the whole frame. Clip points are pixel positions with the origin at the
// top left pixel's centre and v running down.
std::vector<Vec2> frameOutline(const Drawing& d, const RasterFrame& f) {
    auto world = [&](double u, double v) {
        const double pu = u + 0.5, pv = f.pixelSize.y - (v + 0.5);
        return Vec2{f.insertion.x + f.uVector.x * pu + f.vVector.x * pv,
                    f.insertion.y + f.uVector.y * pu + f.vVector.y * pv};
    };
    const auto clip = Drawing::slice(d.points2, f.clip);
    std::vector<Vec2> outline;
    if (f.clipping && f.clipType == 2 && clip.size() >= 3) {
        for (const Vec2& p : clip)
            outline.push_back(world(p.x, p.y));
        return outline;
    }
    double u0 = -0.5, v0 = -0.5, u1 = f.pixelSize.x - 0.5, v1 = f.pixelSize.y - 0.5;
    if (f.clipping && clip.size() == 2) {
        u0 = std::min(clip[0].x, clip[1].x);
        u1 = std::max(clip[0].x, clip[1].x);
        v0 = std::min(clip[0].y, clip[1].y);
        v1 = std::max(clip[0].y, clip[1].y);
    }
    return {world(u0, v1), world(u1, v1), world(u1, v0), world(u0, v0)};
}

// Where the pixels of a picture `size` pixels large lie: its top left corner
// at the frame's, the picture stretched over the frame's pixels (a picture
// read scaled down, or changed since, still fills the frame).
Affine2 pictureToWorld(const RasterFrame& f, const QSize& size) {
    const double sx = f.pixelSize.x / size.width(), sy = f.pixelSize.y / size.height();
    const Vec3 top = add(f.insertion, scaled(f.vVector, f.pixelSize.y));
    return {f.uVector.x * sx, f.uVector.y * sx, -f.vVector.x * sy, -f.vVector.y * sy, top.x, top.y};
}

} // namespace

void FrontEnd::drawEntity(const Wipeout& e, const Context& ctx) {
    std::vector<std::vector<Vec2>> ring{frameOutline(drawing_, e)};
    for (Vec2& p : ring[0])
        p = ctx.toWorld.map(p);
    emitter_.polygon(ring, false, Ink::background(), source_);
}

void FrontEnd::drawEntity(const Image& e, const Context& ctx) {
    std::vector<Vec2> outline = frameOutline(drawing_, e);
    for (Vec2& p : outline)
        p = ctx.toWorld.map(p);
    const Pen pen = penFor(e.props, ctx);
    const QImage& picture = pictures_.picture(e.imageDefHandle);
    if (picture.isNull()) {
        // Without its picture, its frame shows where it lies.
        emitter_.path(outline, true, pen);
        return;
    }
    emitter_.raster({picture, ctx.toWorld * pictureToWorld(e, picture.size())}, outline, pen);
}

} // namespace cad::render
