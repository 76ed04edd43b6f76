#pragma once
// A picture of a whole scene drawn once, finer than a view zoomed to the
// extents shows it, from which a coarse picture of any view showing at least
// about a sixteenth of the drawing is made in a few milliseconds. While the user
// pans or zooms a drawing too big to draw within a frame, such pictures follow
// the pointer, and the exact picture of the view replaces them once it holds
// still.

#include "cad/render/Scene.h"
#include "cad/render/ViewTransform.h"

#include <QImage>
#include <QRgb>

#include <functional>
#include <optional>
#include <vector>

namespace cad::render {

class OverviewPicture {
public:
    // Draws the scene's extents with cells half as wide as the pixels of a
    // view of `viewSize` zoomed to them (at most kLongestSide cells a side),
    // over `background`. Nothing when the scene has no extents or `cancelled`
    // stopped the drawing.
    static std::optional<OverviewPicture> draw(const Scene& scene, QSize viewSize, QRgb background,
                                               const std::function<bool()>& cancelled = {});

    // Whether a picture of `view` can be made from it: its pixels are at
    // least half as wide as the cells, which then show as squares of up to
    // two pixels a side.
    bool covers(const ViewTransform& view) const;
    // The coarse picture of `view` (of its size): each pixel takes a drawn
    // colour of the cells it covers, the background where none is drawn.
    void paint(const ViewTransform& view, QImage& picture) const;

    // Whether it was drawn for a view of that size over that background.
    bool isFor(QSize viewSize, QRgb background) const {
        return viewSize == viewSize_ && (background | 0xFF000000u) == background_;
    }

    static constexpr int kLongestSide = 4096;
    static constexpr double kMostMagnified = 2;

private:
    OverviewPicture(std::vector<QImage> levels, const ViewTransform& finest, QSize viewSize,
                    QRgb background);

    // levels_[k]: cells 2^k times as wide as the finest; a cell holds a drawn
    // colour of the four below it where any of them has one.
    std::vector<QImage> levels_;
    ViewTransform finest_; // world to the cells of levels_[0]
    QSize viewSize_;
    QRgb background_;
};

} // namespace cad::render
