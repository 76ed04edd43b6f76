/*
 * Keeps a clip region's outline in pixels, with its box, an even-odd QPainterPath and a flag for
 * axis-aligned rectangles. contains() tests a point against the box, then by ray crossings.
 * insideParts() cuts a segment where it crosses the outline and keeps the pieces inside. cuts_ and
 * parts_ are scratch shared by calls on one object.
 */
#include "cad/render/PixelRegion.h"

#include <QPolygonF>

#include <algorithm>

namespace cad::render {

namespace {

// Whether the outline runs along its box only: an axis-aligned rectangle.
bool isBoxOutline(const std::vector<Vec2>& outline, const Box2& box) {
    // A repeated closing point makes five and falls to the general test.
    if (outline.size() != 4)
        return false;
    for (const Vec2& p : outline)
        if ((p.x != box.minX && p.x != box.maxX) || (p.y != box.minY && p.y != box.maxY))
            return false;
    // Corners (0,0),(4,0),(4,3),(0,3) give only level or upright edges; in the order
    // (0,0),(4,3),(4,0),(0,3) the first edge fails.
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y)
            return false; // a diagonal
    }
    return true;
}

} // namespace

PixelRegion::PixelRegion(const ClipRegion& region, const Affine2& toPixel) {
    QPolygonF polygon;
    for (const Vec2& p : region.outline) {
        const Vec2 pixel = toPixel.map(p);
        outline_.push_back(pixel);
        box_.add(pixel);
        polygon << QPointF(pixel.x, pixel.y);
    }
    rectangle_ = isBoxOutline(outline_, box_);
    path_.setFillRule(Qt::OddEvenFill);
    path_.addPolygon(polygon);
    path_.closeSubpath();
}

bool PixelRegion::contains(const Vec2& p) const {
    if (p.x < box_.minX || p.x > box_.maxX || p.y < box_.minY || p.y > box_.maxY)
        return false;
    if (rectangle_)
        return true;
    // Even-odd: the crossings of a ray to the right.
    bool in = false;
    for (std::size_t i = 0, j = outline_.size() - 1; i < outline_.size(); j = i++) {
        const Vec2& a = outline_[i];
        const Vec2& b = outline_[j];
        // The half-open height test counts a vertex on the ray once and skips level edges, so b.y
        // - a.y is never zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

void PixelRegion::insideParts(const Vec2& a, const Vec2& b) const {
    // Where the segment crosses the outline, then the pieces whose middles lie inside.
    const Vec2 d{b.x - a.x, b.y - a.y};
    cuts_.assign({0.0, 1.0});
    for (std::size_t i = 0, j = outline_.size() - 1; i < outline_.size(); j = i++) {
        const Vec2& p = outline_[j];
        const Vec2 e{outline_[i].x - p.x, outline_[i].y - p.y};
        const double denominator = d.x * e.y - d.y * e.x;
        // A segment parallel to this edge has no single crossing with it.
        if (denominator == 0)
            continue;
        const double t = ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / denominator;
        const double u = ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / denominator;
        // u includes the edge's ends so that a crossing at a vertex is kept; its duplicate from
        // the next edge gives an empty piece, skipped below.
        if (t > 0 && t < 1 && u >= 0 && u <= 1)
            cuts_.push_back(t);
    }
    std::sort(cuts_.begin(), cuts_.end());
    parts_.clear();
    for (std::size_t k = 0; k + 1 < cuts_.size(); ++k) {
        // A piece between cuts lies wholly in or out, so its middle decides: cuts 0, 0.3, 0.7, 1
        // with 0.5 inside keep 0.3 to 0.7.
        const double middle = (cuts_[k] + cuts_[k + 1]) / 2;
        if (cuts_[k + 1] > cuts_[k] && contains({a.x + d.x * middle, a.y + d.y * middle})) {
            parts_.push_back(cuts_[k]);
            parts_.push_back(cuts_[k + 1]);
        }
    }
}

} // namespace cad::render
