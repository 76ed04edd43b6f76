#pragma once
// A clip region of a recording as a view shows it, in pixels: the back end
// keeps what it draws of a viewport's model space inside the viewport. Strokes
// are cut to it here; fills and texts are clipped by the painter to its path.

#include "cad/render/Affine2.h"
#include "cad/render/Clipping.h"
#include "cad/render/Recording.h"

#include <QPainterPath>

#include <vector>

namespace cad::render {

class PixelRegion {
public:
    PixelRegion(const ClipRegion& region, const Affine2& toPixel);

    bool contains(const Vec2& p) const;
    // Calls `inside(from, to)` for each part of the segment a-b within the region.
    template <class F> void clip(Vec2 a, Vec2 b, F&& inside) const {
        if (!clipSegment(a, b, box_))
            return;
        if (rectangle_) {
            inside(a, b);
            return;
        }
        insideParts(a, b);
        const Vec2 d{b.x - a.x, b.y - a.y};
        for (std::size_t k = 0; k + 1 < parts_.size(); k += 2)
            inside(Vec2{a.x + d.x * parts_[k], a.y + d.y * parts_[k]},
                   Vec2{a.x + d.x * parts_[k + 1], a.y + d.y * parts_[k + 1]});
    }
    const QPainterPath& path() const { return path_; }

private:
    // The parts of a-b (within the box) inside the outline, into parts_ as
    // pairs of parameters from 0 at a to 1 at b.
    void insideParts(const Vec2& a, const Vec2& b) const;

    std::vector<Vec2> outline_;
    Box2 box_;
    bool rectangle_ = false; // the outline is its box: a cheaper test does
    QPainterPath path_;
    mutable std::vector<double> parts_;
    mutable std::vector<double> cuts_;
};

} // namespace cad::render
