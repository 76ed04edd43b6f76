/*
 * Writes pixels straight into a 32-bit QImage's memory within one rectangle. The constructor fixes
 * half-open row and column ranges. circle() traces a midpoint circle through plot().
 * walkAcrossEdges() carries on line()'s walk for lines crossing that rectangle's edge, jumping
 * rows before it with skipRows().
 */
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

PixelCanvas::PixelCanvas(QImage& image, const QRect& area)
    : bits_(reinterpret_cast<std::uint32_t*>(image.bits())),
      stride_(std::size_t(image.bytesPerLine()) / 4), width_(image.width()),
      height_(image.height()) {
    // A null area means the whole picture; any other is cut to the picture, so no range reaches
    // past its memory.
    const QRect owned = area.isNull() ? image.rect() : area.intersected(image.rect());
    firstRow_ = owned.top();
    // An empty rectangle gives equal begin and end, so nothing is owned; otherwise rows 2 to 5
    // become [2, 6).
    endRow_ = owned.isEmpty() ? firstRow_ : owned.bottom() + 1;
    firstColumn_ = owned.left();
    endColumn_ = owned.isEmpty() ? firstColumn_ : owned.right() + 1;
}

bool PixelCanvas::circle(QRgb color, const QPointF& centre, double radius) {
    // Negated so that a NaN radius also returns false, leaving the circle to the caller.
    if (!(radius <= kMaxCircleRadius) || !std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return false;
    const double fx = std::floor(centre.x()), fy = std::floor(centre.y());
    const int r = int(std::lround(radius));
    if (fx + r < firstColumn_ || fy + r < firstRow_ || fx - r >= endColumn_ || fy - r >= endRow_)
        return true; // wholly outside
    const int cx = int(fx), cy = int(fy);
    if (r == 0) {
        plot(color, cx, cy);
        return true;
    }
    // One octant from (r, 0) up to the diagonal, mirrored into the other seven.
    int x = r, y = 0, error = 1 - r;
    // For r = 3 this plots (3,0), then (3,1) as error goes from -2 to 1, then (2,2) as x drops,
    // and stops at y = 3.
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
    // Widened so that products such as 2 * across * steps cannot overflow int.
    const std::int64_t across = dx, down = dy, r = rows;
    std::int64_t steps, stepsX, stepsY;
    // The caller passes -dy, so down is positive; on steep lines each step crosses exactly one
    // row.
    if (down >= across) {
        steps = stepsY = r;
        stepsX = (2 * across * steps + down) / (2 * down);
    } else {
        // Shallow lines take the fewest steps whose row count reaches rows: across 10, down 2 and
        // rows 1 give 3 steps and 1 row.
        steps = stepsX = (across * (2 * r - 1) + 2 * down - 1) / (2 * down);
        stepsY = (2 * down * steps + across) / (2 * across);
    }
    x += sx * int(stepsX);
    y += sy * int(stepsY);
    // Each column step adds -down and each row step adds across, as the single-step walk does.
    error += int(across * stepsY - down * stepsX);
    left -= int(steps);
}

void PixelCanvas::walkAcrossEdges(QRgb color, int x, int y, int dx, int dy, int sx, int sy,
                                  int error, int left) {
    // Rows the walk crosses before it reaches the area: skipped by counting.
    const int ahead = sy > 0 ? firstRow_ - y : y - (endRow_ - 1);
    if (ahead > 0)
        skipRows(ahead, dx, -dy, sx, sy, x, y, error, left);
    // The walk only moves away from the area's rows once it has left them.
    for (; y >= firstRow_ && y < endRow_; --left) {
        // Columns are still tested per pixel, as the line may cross a side edge.
        if (x >= firstColumn_ && x < endColumn_)
            bits_[std::size_t(y) * stride_ + std::size_t(x)] = color;
        // left reaching 0 means the end pixel was just written.
        if (left == 0)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace cad::render
