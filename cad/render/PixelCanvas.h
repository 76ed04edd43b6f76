#pragma once
// Draws one-pixel lines and dots by writing the pixels of a 32-bit picture
// directly: drawings of a million small entities need far less than the
// painter's cost per call. A pixel (x, y) covers [x, x+1) x [y, y+1).
//
// A canvas may own only a rectangle of the picture: it places every line as
// it would on the whole picture and writes only the pixels in its rectangle,
// so that bands of rows drawn apart, on several threads, or a part drawn
// again later give the very pixels of one canvas over the whole picture.

#include "cad/render/Clipping.h"
#include "cad/render/StrokeSink.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace cad::render {

class PixelCanvas final : public StrokeSink {
public:
    // Formats whose pixels are 32-bit 0xAARRGGBB words.
    static bool supports(const QImage& image);
    // Takes the picture's pixel memory; create it before a painter is opened
    // on the picture. Writes the pixels of `area` only, the whole picture by
    // default.
    explicit PixelCanvas(QImage& image, const QRect& area = QRect());

    // Defined below, in the header, so that the back end inlines these two.
    void line(QRgb color, const QPointF& a, const QPointF& b) override;
    void dot(QRgb color, const QPointF& at) override;
    // Small circles pixel by pixel (midpoint algorithm about the centre's
    // pixel, radius rounded): one call instead of a handful of chords.
    bool circle(QRgb color, const QPointF& centre, double radius) override;
    void flush() override {}

    // Circles larger than this, in pixels, are drawn as chords.
    static constexpr double kMaxCircleRadius = 64;

private:
    // Advances the line walk of line() by as many steps as it takes to cross
    // `rows` rows, without visiting them. Each step moves along the major
    // axis; the error term keeps the minor axis's steps after j major ones at
    // floor((2 j minor + major) / (2 major)), as stepping would.
    static void skipRows(int rows, int dx, int dy, int sx, int sy, int& x, int& y, int& error,
                         int& left);
    // The walk of line() from (x, y) for a line that crosses the edge of the
    // area: pixel by pixel, writing those inside.
    void walkAcrossEdges(QRgb color, int x, int y, int dx, int dy, int sx, int sy, int error,
                         int left);

    bool owns(int x, int y) const {
        return x >= firstColumn_ && x < endColumn_ && y >= firstRow_ && y < endRow_;
    }
    void plot(QRgb color, int x, int y) {
        if (owns(x, y))
            bits_[std::size_t(y) * stride_ + std::size_t(x)] = color;
    }

    std::uint32_t* bits_;
    std::size_t stride_; // in pixels
    int width_;
    int height_;
    int firstRow_; // the area written: rows [firstRow_, endRow_) of
    int endRow_;   // columns [firstColumn_, endColumn_)
    int firstColumn_;
    int endColumn_;
};

inline void PixelCanvas::dot(QRgb color, const QPointF& at) {
    const double x = std::floor(at.x()), y = std::floor(at.y());
    if (x >= firstColumn_ && y >= firstRow_ && x < endColumn_ && y < endRow_)
        bits_[std::size_t(y) * stride_ + std::size_t(x)] = color;
}

[[gnu::always_inline]] inline void PixelCanvas::line(QRgb color, const QPointF& from,
                                                     const QPointF& to) {
    Vec2 a{from.x(), from.y()}, b{to.x(), to.y()};
    const auto within = [this](const Vec2& p) {
        return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
    };
    // Most lines lie in the picture; what does not (or is no number, which
    // fails every comparison) is cut to it first.
    if (!within(a) || !within(b)) {
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
            !std::isfinite(b.y))
            return;
        Box2 inside;
        inside.add(0, 0);
        inside.add(width_ - 1e-9, height_ - 1e-9);
        if (!clipSegment(a, b, inside))
            return;
    }
    // The segment is half open: an end exactly on a pixel edge does not light
    // the pixel beyond it, and joined segments share their pixel once. Moving
    // towards larger coordinates, that end belongs to the pixel before it.
    // Coordinates are at least 0 here but for a rounding speck of a cut, which
    // the clamps take back to 0: truncation serves as the floor.
    const int x0 = int(a.x), y0 = int(a.y), xb = int(b.x), yb = int(b.y);
    int x = std::clamp(x0, 0, width_ - 1);
    int y = std::clamp(y0, 0, height_ - 1);
    const int x1 = std::clamp(xb - int(b.x > a.x && xb == b.x), 0, width_ - 1);
    const int y1 = std::clamp(yb - int(b.y > a.y && yb == b.y), 0, height_ - 1);
    const int top = std::min(y, y1), bottom = std::max(y, y1);
    const int leftmost = std::min(x, x1), rightmost = std::max(x, x1);
    if (bottom < firstRow_ || top >= endRow_ || rightmost < firstColumn_ || leftmost >= endColumn_)
        return;
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1;
    int error = dx + dy;
    int left = std::max(dx, -dy);
    if (!(top >= firstRow_ && bottom < endRow_ && leftmost >= firstColumn_ &&
          rightmost < endColumn_))
        return walkAcrossEdges(color, x, y, dx, dy, sx, y < y1 ? 1 : -1, error, left);
    // Wholly in the area, as nearly every short line is.
    const std::ptrdiff_t sy = y < y1 ? std::ptrdiff_t(stride_) : -std::ptrdiff_t(stride_);
    std::uint32_t* pixel = bits_ + std::size_t(y) * stride_ + std::size_t(x);
    for (;; --left) {
        *pixel = color;
        if (left == 0)
            return;
        // Both steps by masks, not branches: on short lines of any slope the
        // branches were mispredicted about every other pixel.
        const int twice = 2 * error;
        const std::ptrdiff_t alongX = -std::ptrdiff_t(twice >= dy);
        const std::ptrdiff_t alongY = -std::ptrdiff_t(twice <= dx);
        error += int((dy & alongX) + (dx & alongY));
        pixel += (sx & alongX) + (sy & alongY);
    }
}

} // namespace cad::render
