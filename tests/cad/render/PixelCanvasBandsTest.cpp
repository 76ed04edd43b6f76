// A canvas that owns a band of rows lights exactly the pixels of those rows
// that a canvas over the whole picture lights: bands drawn apart join into the
// same picture, for lines of every slope that start and end anywhere.

#include "cad/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <random>

namespace cad::render {
namespace {

TEST(PixelCanvasBands, BandsTogetherLightThePixelsOfTheWholeCanvas) {
    const QSize size(97, 83);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-30, size.width() + 30), y(-30, size.height() + 30);
    std::uniform_int_distribution<int> bandRows(1, 20);
    for (int round = 0; round < 200; ++round) {
        QImage whole(size, QImage::Format_RGB32), banded(size, QImage::Format_RGB32);
        whole.fill(0xFF000000);
        banded.fill(0xFF000000);
        std::vector<std::pair<QPointF, QPointF>> lines;
        for (int i = 0; i < 25; ++i)
            lines.emplace_back(QPointF(x(random), y(random)), QPointF(x(random), y(random)));
        // Short ones, most wholly inside one band.
        std::uniform_real_distribution<double> nearBy(-6, 6);
        for (int i = 0; i < 25; ++i) {
            const QPointF from(x(random), y(random));
            lines.emplace_back(from, from + QPointF(nearBy(random), nearBy(random)));
        }
        // Steep, flat and diagonal lines that cross many bands.
        lines.emplace_back(QPointF(3.5, -10), QPointF(5.2, 95));
        lines.emplace_back(QPointF(-5, 40.5), QPointF(110, 41.7));
        lines.emplace_back(QPointF(90.5, 80.5), QPointF(10.5, 0.5));
        PixelCanvas all(whole);
        for (std::size_t i = 0; i < lines.size(); ++i)
            all.line(0xFF000000u | QRgb(i * 0x10305), lines[i].first, lines[i].second);
        const int rows = bandRows(random);
        for (int first = 0; first < size.height(); first += rows) {
            PixelCanvas band(banded, first, first + rows);
            for (std::size_t i = 0; i < lines.size(); ++i)
                band.line(0xFF000000u | QRgb(i * 0x10305), lines[i].first, lines[i].second);
        }
        ASSERT_TRUE(whole == banded) << "round " << round << ", bands of " << rows << " rows";
    }
}

} // namespace
} // namespace cad::render
