#include "cad/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace cad::render {

bool PixelCanvas::supports(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

PixelCanvas::PixelCanvas(QImage& image, int firstRow, int endRow)
    : bits_(reinterpret_cast<std::uint32_t*>(image.bits())),
      stride_(std::size_t(image.bytesPerLine()) / 4), width_(image.width()),
      height_(image.height()), firstRow_(std::clamp(firstRow, 0, height_)),
      endRow_(endRow < 0 ? height_ : std::clamp(endRow, firstRow_, height_)),
      bandStart_(bits_ + std::size_t(firstRow_) * stride_),
      bandEnd_(bits_ + std::size_t(endRow_) * stride_) {}

bool PixelCanvas::circle(QRgb color, const QPointF& centre, double radius) {
    if (!(radius <= kMaxCircleRadius) || !std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return false;
    const double fx = std::floor(centre.x()), fy = std::floor(centre.y());
    const int r = int(std::lround(radius));
    if (fx + r < 0 || fy + r < firstRow_ || fx - r >= width_ || fy - r >= endRow_)
        return true; // wholly outside
    const int cx = int(fx), cy = int(fy);
    if (r == 0) {
        plot(color, cx, cy);
        return true;
    }
    // One octant from (r, 0) up to the diagonal, mirrored into the other seven.
    int x = r, y = 0, error = 1 - r;
    while (x >= y) {
        plot(color, cx + x, cy + y);
        plot(color, cx - x, cy + y);
        plot(color, cx + x, cy - y);
        plot(color, cx - x, cy - y);
        plot(color, cx + y, cy + x);
        plot(color, cx - y, cy + x);
        plot(color, cx + y, cy - x);
        plot(color, cx - y, cy - x);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    return true;
}

void PixelCanvas::skipRows(int rows, int dx, int dy, int sx, int sy, int& x, int& y, int& error,
                           int& left) {
    const std::int64_t across = dx, down = dy, r = rows;
    std::int64_t steps, stepsX, stepsY;
    if (down >= across) {
        steps = stepsY = r;
        stepsX = (2 * across * steps + down) / (2 * down);
    } else {
        steps = stepsX = (across * (2 * r - 1) + 2 * down - 1) / (2 * down);
        stepsY = (2 * down * steps + across) / (2 * across);
    }
    x += sx * int(stepsX);
    y += sy * int(stepsY);
    error += int(across * stepsY - down * stepsX);
    left -= int(steps);
}

} // namespace cad::render
