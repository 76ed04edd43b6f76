// A canvas that owns a rectangle lights exactly the pixels of it that a canvas
// over the whole picture lights, and none outside it: bands of rows or tiles
// drawn apart join into the same picture, for lines of every slope that start
// and end anywhere.

#include "cad/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <random>

namespace cad::render {
namespace {

TEST(PixelCanvasAreas, LightsTheWholeCanvasPixelsInItsAreaAndNoneOutside) {
    const QSize size(97, 83);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-30, size.width() + 30), y(-30, size.height() + 30);
    std::uniform_int_distribution<int> partTop(-5, size.height()), partLeft(-5, size.width());
    std::uniform_int_distribution<int> partRows(1, 30), partColumns(1, 40);
    for (int round = 0; round < 200; ++round) {
        QImage whole(size, QImage::Format_RGB32);
        whole.fill(0xFF000000);
        std::vector<std::pair<QPointF, QPointF>> lines;
        for (int i = 0; i < 25; ++i)
            lines.emplace_back(QPointF(x(random), y(random)), QPointF(x(random), y(random)));
        // Short ones, most wholly inside one part.
        std::uniform_real_distribution<double> nearBy(-6, 6);
        for (int i = 0; i < 25; ++i) {
            const QPointF from(x(random), y(random));
            lines.emplace_back(from, from + QPointF(nearBy(random), nearBy(random)));
        }
        // Steep, flat and diagonal lines that cross many parts.
        lines.emplace_back(QPointF(3.5, -10), QPointF(5.2, 95));
        lines.emplace_back(QPointF(-5, 40.5), QPointF(110, 41.7));
        lines.emplace_back(QPointF(90.5, 80.5), QPointF(10.5, 0.5));
        const auto drawAll = [&](PixelCanvas& canvas) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                canvas.line(0xFF000000u | QRgb(i * 0x10305), lines[i].first, lines[i].second);
        };
        PixelCanvas all(whole);
        drawAll(all);
        // Bands of whole rows, as threads draw them, every other round, else
        // rectangles anywhere, partly beyond the picture too.
        for (int part = 0; part < 8; ++part) {
            const QRect area(round % 2 ? 0 : partLeft(random), partTop(random),
                             round % 2 ? size.width() : partColumns(random), partRows(random));
            QImage drawn(size, QImage::Format_RGB32);
            drawn.fill(0xFF000000);
            PixelCanvas canvas(drawn, area);
            drawAll(canvas);
            for (int j = 0; j < size.height(); ++j)
                for (int i = 0; i < size.width(); ++i)
                    ASSERT_EQ(drawn.pixel(i, j),
                              area.contains(i, j) ? whole.pixel(i, j) : 0xFF000000u)
                        << "round " << round << ", pixel " << i << ", " << j;
        }
    }
}

} // namespace
} // namespace cad::render
