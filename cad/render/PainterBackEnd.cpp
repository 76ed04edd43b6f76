#include "cad/render/PainterBackEnd.h"

#include "cad/render/Clipping.h"
#include "cad/render/Curves.h"
#include "cad/render/ParallelBands.h"
#include "cad/render/PixelCanvas.h"
#include "cad/render/PixelRegion.h"
#include "cad/render/StrokeBatch.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <bit>
#include <cmath>
#include <numbers>

namespace cad::render {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Pixels beyond the picture's edge that clipped strokes still reach, so that
// their ends never show.
constexpr double kGuard = 4;
// Texts smaller than this (capital height in pixels) are drawn as a line.
constexpr double kSmallestText = 2.5;
// Glyphs up to this size in pixels are drawn through the painter's glyph cache.
constexpr double kLargestCachedGlyph = 4096;
constexpr int kMaxArcSegments = 4096;
// How far, in pixels, the chords that draw a curve may stray from it.
constexpr double kArcTolerance = 0.25;
// The shortest chord, in pixels, worth drawing on a curve.
constexpr double kShortestChord = 2;

bool meets(const Box2& a, const Box2& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

bool inside(const Box2& inner, const Box2& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
           inner.maxY <= outer.maxY;
}

QPointF qpoint(const Vec2& p) {
    return {p.x, p.y};
}

struct Turn {
    double cos = 1;
    double sin = 0;
};

// The cosine and sine of an angle. Up to 2.5 radians (the step of a drawn arc
// is at most a third of a turn) they come from the series of half the angle,
// in Horner form, and the double-angle formulas: as exact as the library's
// to within about 1e-15, and far cheaper than its call, which a few hundred
// thousand arcs would make on every redraw.
Turn turnBy(double angle) {
    if (!(std::abs(angle) <= 2.5))
        return {std::cos(angle), std::sin(angle)};
    const double h = angle / 2, q = h * h;
    // 1 / (k (k + 1)) for the terms of sin h up to h^19 and of cos h up to h^20.
    constexpr double kSine[] = {1.0 / (18 * 19), 1.0 / (16 * 17), 1.0 / (14 * 15),
                                1.0 / (12 * 13), 1.0 / (10 * 11), 1.0 / (8 * 9),
                                1.0 / (6 * 7),   1.0 / (4 * 5),   1.0 / (2 * 3)};
    constexpr double kCosine[] = {
        1.0 / (19 * 20), 1.0 / (17 * 18), 1.0 / (15 * 16), 1.0 / (13 * 14), 1.0 / (11 * 12),
        1.0 / (9 * 10),  1.0 / (7 * 8),   1.0 / (5 * 6),   1.0 / (3 * 4),   1.0 / (1 * 2)};
    double sn = 1, cs = 1;
    for (const double f : kSine)
        sn = 1 - q * f * sn;
    for (const double f : kCosine)
        cs = 1 - q * f * cs;
    sn *= h;
    return {cs * cs - sn * sn, 2 * sn * cs};
}

// Generic over where strokes go, so that the pixel canvas's line and dot
// calls, a few million per redraw, compile inline.
template <class Sink> class PainterBackEnd {
public:
    // Draws what shows in the picture's pixels `area`; the painter paints
    // those, its transform taking picture pixels to its device.
    PainterBackEnd(const Scene& scene, const ViewTransform& view, QPainter& painter, Sink& strokes,
                   QRgb background, const QRect& area)
        : scene_(scene), rec_(scene.recording()), view_(view), painter_(painter), batch_(strokes),
          toPixel_(view.worldToPixel()), base_(painter.transform()),
          background_(background & 0xFFFFFF) {
        const QRectF guarded =
            QRectF(QPointF(0, 0), QSizeF(view.size())).adjusted(-kGuard, -kGuard, kGuard, kGuard);
        pixelClip_.add(guarded.left(), guarded.top());
        pixelClip_.add(guarded.right(), guarded.bottom());
        worldView_ = view.worldOf(guarded);
        cull_ = view.worldOf(QRectF(area).adjusted(-kGuard, -kGuard, kGuard, kGuard));
        for (const ClipRegion& region : rec_.clipRegions())
            regions_.emplace_back(region, toPixel_);
    }

    bool run(const std::function<bool()>& cancelled) {
        const std::size_t n = rec_.size();
        if (drawsLargeShare()) {
            for (std::uint32_t id = 0; id < n; ++id) {
                if ((id & 4095) == 0 && cancelled && cancelled())
                    return false;
                draw(id);
            }
            batch_.flush();
            return true;
        }
        std::vector<std::uint64_t> marked((n + 63) / 64);
        const auto mark = [&](std::uint32_t id) {
            marked[id / 64] |= std::uint64_t(1) << (id % 64);
        };
        // Texts may reach beyond their boxes: the search looks that much further.
        scene_.index().query(cull_.grownBy(rec_.textOverhang()), rec_.boxes(), mark);
        for (const std::uint32_t id : scene_.unindexed())
            mark(id);
        // In recorded order, so that fills and wipeouts cover what they should.
        for (std::size_t word = 0; word < marked.size(); ++word) {
            if ((word & 63) == 0 && cancelled && cancelled())
                return false;
            for (std::uint64_t bits = marked[word]; bits != 0; bits &= bits - 1)
                draw(std::uint32_t(word * 64 + std::size_t(std::countr_zero(bits))));
        }
        batch_.flush();
        return true;
    }

private:
    // Whether the whole drawing shows and the area drawn holds a large share
    // of it: every primitive is then looked at in turn, as reading the
    // recording in order beats fetching a large share of it through the index.
    bool drawsLargeShare() const {
        const Box2& all = scene_.extents();
        if (!inside(all, worldView_))
            return false;
        const double w = std::min(all.maxX, cull_.maxX) - std::max(all.minX, cull_.minX);
        const double h = std::min(all.maxY, cull_.maxY) - std::max(all.minY, cull_.minY);
        const double whole = all.width() * all.height();
        return !(whole > 0) || 4 * std::max(w, 0.0) * std::max(h, 0.0) >= whole;
    }

    QRgb rgb(Ink ink) const { return 0xFF000000u | ink.resolve(background_); }
    // Filled areas keep their palette colour on any background: only lines and
    // texts darken to stay readable.
    QRgb fillRgb(Ink ink) const {
        return ink.role() == Ink::Role::Palette ? 0xFF000000u | ink.value() : rgb(ink);
    }
    QPointF pixel(const Vec2& world) const { return qpoint(toPixel_.map(world)); }

    // Primitives are drawn in increasing order: the clip runs are followed along.
    void enterRunOf(std::uint32_t id) {
        const auto& runs = rec_.clipRuns();
        while (nextRun_ < runs.size() && runs[nextRun_].first <= id) {
            const std::uint32_t region = runs[nextRun_++].region;
            region_ = region == ClipRun::kNoClip ? nullptr : &regions_[region];
        }
    }

    void draw(std::uint32_t id) {
        enterRunOf(id);
        const Primitive& prim = rec_.primitives()[id];
        const Box2& box = rec_.boxes()[id];
        switch (prim.kind) {
        case PrimitiveKind::Point:
            return drawPoint(prim);
        case PrimitiveKind::XLine:
        case PrimitiveKind::Ray:
            return drawInfinite(prim);
        default:
            break;
        }
        if (!meets(prim.kind == PrimitiveKind::Text ? box.grownBy(Recording::overhangOf(box)) : box,
                   cull_))
            return;
        const double s = view_.scale();
        if (box.width() * s < 1 && box.height() * s < 1) {
            // Below a pixel: a dot, except wipeouts, which would only make holes.
            if (prim.ink.role() != Ink::Role::Background)
                dot(rgb(prim.ink), pixel({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}));
            return;
        }
        switch (prim.kind) {
        case PrimitiveKind::Polyline:
        case PrimitiveKind::Segments:
            return drawStrokes(prim, box);
        case PrimitiveKind::BulgePath:
            return drawBulgePath(prim, box);
        case PrimitiveKind::Polygon:
        case PrimitiveKind::GradientPolygon:
            return drawPolygon(id, prim, box);
        case PrimitiveKind::EllipseArc:
            return drawArc(prim, box);
        case PrimitiveKind::Text:
            return drawText(prim, box);
        case PrimitiveKind::Raster:
            return drawRaster(prim);
        default:
            return;
        }
    }

    // The picture inside its outline (and the current clip region).
    void drawRaster(const Primitive& prim) {
        batch_.flush();
        const PainterClip inRegion(painter_, region_);
        QPolygonF outline;
        for (const Vec2& p : rec_.pointsOf(prim))
            outline << pixel(p);
        QPainterPath path;
        path.addPolygon(outline);
        path.closeSubpath();
        painter_.setClipPath(path, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        const RasterPicture& picture = rec_.rasters()[prim.aux];
        const Affine2 m = toPixel_ * picture.toWorld;
        painter_.setTransform(QTransform(m.a, m.b, m.c, m.d, m.e, m.f) * base_);
        // Pixels larger than the screen's stay sharp squares; smaller ones are averaged.
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, m.lengthScale() < 1);
        painter_.drawImage(QPointF(0, 0), picture.image);
        painter_.setTransform(base_);
    }

    void dot(QRgb color, const QPointF& at) {
        if (!region_ || region_->contains({at.x(), at.y()}))
            batch_.dot(color, at);
    }

    void stroke(QRgb color, const Vec2& a, const Vec2& b, bool clip) {
        if (region_)
            region_->clip(a, b, [&](Vec2 p, Vec2 q) { strokeInView(color, p, q, clip); });
        else
            strokeInView(color, a, b, clip);
    }

    void strokeInView(QRgb color, Vec2 a, Vec2 b, bool clip) {
        if (clip && !clipSegment(a, b, pixelClip_))
            return;
        if (a == b)
            batch_.dot(color, qpoint(a));
        else
            batch_.line(color, qpoint(a), qpoint(b));
    }

    // While it lives, what the painter draws stays inside the current clip region.
    class PainterClip {
    public:
        PainterClip(QPainter& painter, const PixelRegion* region) : painter_(painter) {
            if (region)
                painter_.setClipPath(region->path());
        }
        ~PainterClip() { painter_.setClipping(false); }
        PainterClip(const PainterClip&) = delete;
        PainterClip& operator=(const PainterClip&) = delete;

    private:
        QPainter& painter_;
    };

    bool needsClip(const Box2& worldBox) const {
        Box2 px;
        px.add(toPixel_.map(worldBox.minX, worldBox.minY));
        px.add(toPixel_.map(worldBox.maxX, worldBox.maxY));
        return !inside(px, pixelClip_);
    }

    void drawStrokes(const Primitive& prim, const Box2& box) {
        const auto pts = rec_.pointsOf(prim);
        const QRgb color = rgb(prim.ink);
        const bool clip = needsClip(box);
        if (prim.kind == PrimitiveKind::Segments) {
            for (std::size_t i = 0; i + 1 < pts.size(); i += 2)
                stroke(color, toPixel_.map(pts[i]), toPixel_.map(pts[i + 1]), clip);
            return;
        }
        // Points closer than a pixel to the last one drawn add nothing: a
        // finely flattened curve seen small costs what its pixels cost.
        const Vec2 first = toPixel_.map(pts[0]);
        Vec2 prev = first;
        if (pts.size() == 1)
            stroke(color, prev, prev, clip);
        const std::size_t stride = pointStride(pts.size(), box);
        for (std::size_t i = stride; i < pts.size() + stride - 1; i += stride) {
            i = std::min(i, pts.size() - 1);
            const Vec2 cur = toPixel_.map(pts[i]);
            const bool last = i + 1 == pts.size();
            if (!last && std::abs(cur.x - prev.x) < 1 && std::abs(cur.y - prev.y) < 1)
                continue;
            stroke(color, prev, cur, clip);
            prev = cur;
        }
        if (prim.closed && pts.size() > 2)
            stroke(color, prev, first, clip);
    }

    // A path seen a few pixels across needs no more than a few points per
    // pixel of its size: every stride-th point of a finely flattened curve.
    std::size_t pointStride(std::size_t count, const Box2& box) const {
        const double pixels = std::max(box.width(), box.height()) * view_.scale();
        if (pixels >= 32)
            return 1;
        // Most paths have fewer points than that: no division for them.
        const auto wanted = std::size_t(4 * pixels + 4);
        return count > wanted ? count / wanted : 1;
    }

    void drawBulgePath(const Primitive& prim, const Box2& box) {
        const auto pairs = rec_.pointsOf(prim);
        const std::size_t vertices = pairs.size() / 2;
        const QRgb color = rgb(prim.ink);
        const bool clip = needsClip(box);
        const std::size_t segments = prim.closed ? vertices : vertices - 1;
        const Vec2 first = toPixel_.map(pairs[0]);
        Vec2 p0 = first;
        for (std::size_t i = 0; i < segments; ++i) {
            const Vec2 p1 = i + 1 < vertices ? toPixel_.map(pairs[2 * (i + 1)]) : first;
            // Pixel y runs down: the arc turns the other way on screen.
            const double bulge = -pairs[2 * i + 1].x;
            if (bulge == 0 || (p0.x == p1.x && p0.y == p1.y))
                stroke(color, p0, p1, clip);
            else
                strokeBulge(color, p0, p1, bulge, clip);
            p0 = p1;
        }
    }

    // The arc from p0 to p1 (pixels) in as many chords as its size on screen
    // needs. Square roots only: the turn by a quarter of the sweep (4 atan
    // bulge) has cosine 1 / sqrt(1 + bulge^2), and halving it is half-angle
    // arithmetic. A million small arcs make trigonometry the main cost here.
    void strokeBulge(QRgb color, const Vec2& p0, const Vec2& p1, double bulge, bool clip) {
        const double dx = p1.x - p0.x, dy = p1.y - p0.y;
        const double chord = std::sqrt(dx * dx + dy * dy);
        const auto [centre, radius] = bulgeCircle(p0, p1, bulge);
        if (chord < kShortestChord && std::abs(bulge) <= 1)
            return stroke(color, p0, p1, clip); // at most half a circle on a pixel or two
        // The turn of each chord: a half of the sweep when that is at most a
        // half circle, else a quarter.
        const double b2 = bulge * bulge;
        const bool halves = std::abs(bulge) <= 1;
        double cs = halves ? (1 - b2) / (1 + b2) : 1 / std::sqrt(1 + b2);
        double sn = halves ? 2 * bulge / (1 + b2) : bulge * cs;
        int n = halves ? 2 : 4;
        // The chord of a turn t strays radius (1 - cos(t / 2)) from the arc and
        // is 2 radius sin(t / 2) long; halving the turn as long as both say so.
        for (double half = std::sqrt((1 + cs) / 2);
             n < kMaxArcSegments && radius * (1 - half) > kArcTolerance &&
             radius * std::sqrt(2 * (1 - half)) > kShortestChord;
             half = std::sqrt((1 + cs) / 2)) {
            sn /= 2 * half;
            cs = half;
            n *= 2;
        }
        Vec2 arm{p0.x - centre.x, p0.y - centre.y};
        Vec2 prev = p0;
        for (int i = 1; i < n; ++i) {
            arm = {arm.x * cs - arm.y * sn, arm.x * sn + arm.y * cs};
            const Vec2 cur{centre.x + arm.x, centre.y + arm.y};
            stroke(color, prev, cur, clip);
            prev = cur;
        }
        stroke(color, prev, p1, clip); // exactly, so that the next segment joins
    }

    void drawPolygon(std::uint32_t id, const Primitive& prim, const Box2& box) {
        batch_.flush();
        const auto pts = rec_.pointsOf(prim);
        const auto& rings = rec_.ringSizes();
        const bool clip = needsClip(box);
        QPainterPath path;
        path.setFillRule(prim.winding ? Qt::WindingFill : Qt::OddEvenFill);
        std::size_t at = 0;
        std::vector<QPointF> ring;
        for (std::uint32_t r = 0; r < rings[prim.aux]; ++r) {
            const std::uint32_t size = rings[prim.aux + 1 + r];
            ring.clear();
            for (std::uint32_t k = 0; k < size; ++k)
                ring.push_back(pixel(pts[at + k]));
            at += size;
            if (clip)
                ring = clipRing(ring, pixelClip_);
            if (ring.size() >= 3)
                path.addPolygon(QPolygonF(QList<QPointF>(ring.begin(), ring.end())));
        }
        const PainterClip inRegion(painter_, region_);
        if (prim.kind == PrimitiveKind::GradientPolygon)
            painter_.fillPath(path, gradientBrush(rec_.gradientOf(id)));
        else
            painter_.fillPath(path, QColor::fromRgb(fillRgb(prim.ink)));
    }

    // The gradient in pixels: a blend along the axis, or about the centre.
    QBrush gradientBrush(const GradientFill& fill) const {
        const QPointF from = pixel(fill.from), to = pixel(fill.to);
        QGradientStops stops;
        for (std::uint8_t i = 0; i < fill.stopCount; ++i)
            stops.append({fill.stops[i].at, QColor::fromRgb(0xFF000000u | fill.stops[i].rgb)});
        if (fill.radial) {
            QRadialGradient radial(from, std::hypot(to.x() - from.x(), to.y() - from.y()));
            radial.setStops(stops);
            return QBrush(radial);
        }
        QLinearGradient linear(from, to);
        linear.setStops(stops);
        return QBrush(linear);
    }

    // Segments for an arc of `sweep` radians at `radius` pixels, each short
    // enough that the chord strays at most kArcTolerance from the curve (a
    // turn t strays radius (1 - cos(t / 2)), a little less than radius t^2 / 8)
    // but no shorter than kShortestChord: finer steps than that on a small
    // arc only draw the same pixels again.
    static int arcSegments(double radius, double sweep) {
        const double turn = std::abs(sweep);
        const double bySag = std::ceil(turn / std::sqrt(8 * kArcTolerance / radius));
        const double byLength = std::ceil(radius * turn / kShortestChord);
        const double n = std::min(bySag, byLength);
        return std::isfinite(n) ? int(std::clamp(n, 3.0, double(kMaxArcSegments))) : 3;
    }

    // Whether centre + u cos t + v sin t over the sweep is a whole circle.
    static bool isCircle(const Vec2& u, const Vec2& v, double sweep) {
        const double uu = u.x * u.x + u.y * u.y, vv = v.x * v.x + v.y * v.y;
        const double uv = u.x * v.x + u.y * v.y;
        return sweep >= kTwoPi * (1 - 1e-9) && std::abs(uu - vv) <= 1e-9 * uu &&
               std::abs(uv) <= 1e-9 * uu;
    }

    void drawArc(const Primitive& prim, const Box2& box) {
        const auto d = rec_.pointsOf(prim);
        // Recorded from its start: t runs from 0 to the sweep.
        const Vec2 c = d[0], u = d[1], v = d[2];
        const double sweep = d[3].y;
        // Recorded coordinates stay far below where squares overflow.
        const double radius =
            std::sqrt(std::max(u.x * u.x + u.y * u.y, v.x * v.x + v.y * v.y)) * view_.scale();
        const QRgb color = rgb(prim.ink);
        // In pixels: centre + u cos t + v sin t, the angle advanced by rotation.
        const Vec2 cp = toPixel_.map(c), up = toPixel_.mapVector(u), vp = toPixel_.mapVector(v);
        if (!region_ && isCircle(up, vp, sweep) && batch_.circle(color, qpoint(cp), radius))
            return;
        const int n = arcSegments(radius, sweep);
        const bool clip = needsClip(box);
        const Turn step = turnBy(sweep / n);
        double cs = 1, sn = 0;
        Vec2 prev{cp.x + up.x, cp.y + up.y};
        for (int i = 1; i <= n; ++i) {
            const double next = cs * step.cos - sn * step.sin;
            sn = sn * step.cos + cs * step.sin;
            cs = next;
            const Vec2 cur{cp.x + up.x * cs + vp.x * sn, cp.y + up.y * cs + vp.y * sn};
            stroke(color, prev, cur, clip);
            prev = cur;
        }
    }

    void drawText(const Primitive& prim, const Box2& box) {
        const TextRun& run = rec_.texts()[prim.aux];
        const Vec2 up = run.toWorld.mapVector({0, 1});
        const double s = view_.scale();
        const QRgb color = rgb(prim.ink);
        if ((up.x * up.x + up.y * up.y) * s * s < kSmallestText * kSmallestText) {
            const Affine2 m = toPixel_ * run.toWorld;
            stroke(color, m.map(0, 0.4), m.map(run.advance, 0.4), needsClip(box));
            return;
        }
        batch_.flush();
        const PainterClip inRegion(painter_, region_);
        const FontCatalog& fonts = scene_.fonts();
        const double cap = fonts.capHeight(run.font);
        const Affine2 m = toPixel_ * run.toWorld * Affine2::scaling(1 / cap, -1 / cap);
        const double glyphPixels =
            FontCatalog::kReferencePixelSize * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        if (glyphPixels > kLargestCachedGlyph)
            return drawTextOutline(run, m, color);
        painter_.setTransform(QTransform(m.a, m.b, m.c, m.d, m.e, m.f) * base_);
        painter_.setFont(fonts.font(run.font));
        painter_.setPen(QColor::fromRgb(color));
        painter_.drawText(QPointF(0, 0), run.text);
        painter_.setTransform(base_);
    }

    // Glyphs larger than any screen, or stretched far more one way than the
    // other, are filled as outlines cut to the picture: the painter's glyph
    // cache would render each glyph whole (and fails on millions of pixels).
    void drawTextOutline(const TextRun& run, const Affine2& m, QRgb color) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(0, 0), scene_.fonts().font(run.font), run.text);
        QPainterPath shown;
        shown.setFillRule(glyphs.fillRule());
        const QTransform toPixels(m.a, m.b, m.c, m.d, m.e, m.f);
        for (const QPolygonF& polygon : glyphs.toFillPolygons(toPixels)) {
            const std::vector<QPointF> ring =
                clipRing(std::vector<QPointF>(polygon.begin(), polygon.end()), pixelClip_);
            if (ring.size() >= 3)
                shown.addPolygon(QPolygonF(QList<QPointF>(ring.begin(), ring.end())));
        }
        painter_.fillPath(shown, QColor::fromRgb(color));
    }

    void drawPoint(const Primitive& prim) {
        const auto d = rec_.pointsOf(prim);
        const QPointF at = pixel(d[0]);
        const double margin = 64;
        if (at.x() < -margin || at.y() < -margin || at.x() > view_.size().width() + margin ||
            at.y() > view_.size().height() + margin)
            return;
        const double size = d[1].x;
        const double px = size > 0   ? size * view_.scale()
                          : size < 0 ? -size / 100 * view_.size().height()
                                     : 0.05 * view_.size().height();
        const double h = std::min(px, 4096.0) / 2;
        const QRgb color = rgb(prim.ink);
        const Vec2 p{at.x(), at.y()};
        const int mode = int(prim.aux);
        switch (mode & 7) {
        case 0:
            dot(color, at);
            break;
        case 2:
            stroke(color, {p.x - h, p.y}, {p.x + h, p.y}, true);
            stroke(color, {p.x, p.y - h}, {p.x, p.y + h}, true);
            break;
        case 3:
            stroke(color, {p.x - h, p.y - h}, {p.x + h, p.y + h}, true);
            stroke(color, {p.x - h, p.y + h}, {p.x + h, p.y - h}, true);
            break;
        case 4:
            stroke(color, p, {p.x, p.y - h}, true);
            break;
        default:
            break; // 1: nothing
        }
        if (mode & 32) {
            const int n = arcSegments(h, kTwoPi);
            for (int i = 0; i < n; ++i) {
                const double a0 = kTwoPi * i / n, a1 = kTwoPi * (i + 1) / n;
                stroke(color, {p.x + h * std::cos(a0), p.y + h * std::sin(a0)},
                       {p.x + h * std::cos(a1), p.y + h * std::sin(a1)}, true);
            }
        }
        if (mode & 64) {
            const Vec2 corners[4] = {
                {p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h}};
            for (int i = 0; i < 4; ++i)
                stroke(color, corners[i], corners[(i + 1) % 4], true);
        }
    }

    void drawInfinite(const Primitive& prim) {
        const auto d = rec_.pointsOf(prim);
        const double len = std::hypot(d[1].x, d[1].y);
        const Vec2 dir{d[1].x / len, d[1].y / len};
        double t0 = prim.kind == PrimitiveKind::Ray ? 0 : -1e300, t1 = 1e300;
        if (!clipParametric(d[0], dir, worldView_, t0, t1))
            return;
        const Vec2 a{d[0].x + dir.x * t0, d[0].y + dir.y * t0};
        const Vec2 b{d[0].x + dir.x * t1, d[0].y + dir.y * t1};
        stroke(rgb(prim.ink), toPixel_.map(a), toPixel_.map(b), true);
    }

    const Scene& scene_;
    const Recording& rec_;
    const ViewTransform& view_;
    QPainter& painter_;
    Sink& batch_;
    Affine2 toPixel_;
    QTransform base_; // from picture pixels to the painter's device
    QRgb background_;
    Box2 pixelClip_;
    Box2 worldView_;                   // the whole picture's, with the guard
    Box2 cull_;                        // the area drawn, with the guard
    std::vector<PixelRegion> regions_; // the recording's clip regions in pixels
    const PixelRegion* region_ = nullptr;
    std::size_t nextRun_ = 0;
};

} // namespace

namespace {

// A small part of a drawing draws in a millisecond or two, less than starting
// threads would save: one thread draws it.
int threadsWorthStarting(const Scene& scene, const ViewTransform& view, const QRect& area) {
    const Box2 shown = view.worldOf(QRectF(area));
    const Box2& all = scene.extents();
    const bool small =
        !all.empty() && shown.width() * shown.height() * 16 < all.width() * all.height();
    return small ? 1 : coreCount();
}

// The part `area` of the picture, as an image of its own over the same pixels.
QImage partOf(QImage& image, const QRect& area) {
    return QImage(image.bits() + qsizetype(area.top()) * image.bytesPerLine() +
                      qsizetype(area.left()) * (image.depth() / 8),
                  area.width(), area.height(), image.bytesPerLine(), image.format());
}

// Sharp pictures in bands of rows on every core: each band has a canvas that
// writes its pixels only and a painter on an image over the same pixels.
bool paintSharpInBands(const Scene& scene, const ViewTransform& view, QImage& image,
                       const QRect& area, QRgb background, const std::function<bool()>& cancelled,
                       const PaintOptions& options) {
    image.bits(); // detached once, before the bands share it
    const int threads =
        options.threads > 0 ? options.threads : threadsWorthStarting(scene, view, area);
    const int bandRows =
        options.bandRows > 0 ? options.bandRows : (area.height() + threads - 1) / threads;
    return drawInBands(area.height(), bandRows, threads, [&](int first, int end) {
        const QRect band(area.left(), area.top() + first, area.width(), end - first);
        PixelCanvas canvas(image, band);
        QImage pixels = partOf(image, band);
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(-band.left(), -band.top());
        return PainterBackEnd(scene, view, painter, canvas, background, band).run(cancelled);
    });
}

} // namespace

bool paintScene(const Scene& scene, const ViewTransform& view, QImage& image, QRgb background,
                const std::function<bool()>& cancelled, PaintOptions options) {
    const QRect area = options.area.isNull() ? image.rect() : options.area & image.rect();
    if (area.isEmpty())
        return true;
    QImage pixels = partOf(image, area);
    pixels.fill(QColor::fromRgb(background));
    if (!options.antialiasing && PixelCanvas::supports(image))
        return paintSharpInBands(scene, view, image, area, background, cancelled, options);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing, options.antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-area.left(), -area.top());
    StrokeBatch batch(painter);
    return PainterBackEnd(scene, view, painter, batch, background, area).run(cancelled);
}

QImage renderScene(const Scene& scene, const ViewTransform& view, QRgb background,
                   PaintOptions options) {
    QImage image(view.size(), QImage::Format_RGB32);
    paintScene(scene, view, image, background, {}, options);
    return image;
}

} // namespace cad::render
