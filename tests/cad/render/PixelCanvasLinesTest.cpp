// Which pixels a line lights: a pixel (x, y) covers [x, x+1) x [y, y+1), a line
// is half open, and lines outside the picture or of no number light nothing.

#include "cad/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace cad::render {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Draws one white line over an 8 × 6 black picture and returns the lit pixels as a set, so cases
// compare without regard to drawing order.
Pixels litBy(QPointF from, QPointF to) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(0xFF000000);
    // A temporary canvas over the whole picture.
    PixelCanvas(image).line(0xFFFFFFFF, from, to);
    Pixels lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFF000000)
                lit.insert({x, y});
    return lit;
}

TEST(PixelCanvasLines, LightTheirPixelsHalfOpen) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        QPointF from, to;
        Pixels lit;
    } cases[] = {
        {"rightwards to a pixel edge", {2, 2.5}, {5, 2.5}, {{2, 2}, {3, 2}, {4, 2}}},
        {"leftwards from a pixel edge", {5, 2.5}, {2, 2.5}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"downwards to a pixel edge", {2.5, 0}, {2.5, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {"inside one pixel", {3.2, 3.7}, {3.9, 3.1}, {{3, 3}}},
        {"of no length on a corner", {3, 3}, {3, 3}, {{3, 3}}},
        {"diagonal", {0.5, 0.5}, {3.5, 3.5}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"to the far edge", {5.5, 1.5}, {8, 1.5}, {{5, 1}, {6, 1}, {7, 1}}},
        {"from beyond the near edge", {-3, 4.5}, {2, 4.5}, {{0, 4}, {1, 4}}},
        {"across the whole picture",
         {-1e12, 5.5},
         {1e12, 5.5},
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        {"beside the picture", {-3, 1}, {-1, 4}, {}},
        {"below the picture", {2, 6}, {5, 9}, {}},
        {"of no number", {kNaN, 1}, {3, 1}, {}},
        {"to infinity", {1, 1}, {std::numeric_limits<double>::infinity(), 1}, {}},
    };
    // Each case's name is printed with any mismatching set.
    for (const auto& c : cases)
        EXPECT_EQ(litBy(c.from, c.to), c.lit) << c.name;
}

} // namespace
} // namespace cad::render
