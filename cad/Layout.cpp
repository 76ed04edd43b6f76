/*
 * Works out a layout's sheet rectangle in paper-space units. The plot settings are used when they
 * give a usable paper size and units other than pixels; otherwise the limits are used when they
 * span an area.
 */
#include "cad/Layout.h"

#include <cmath>
#include <utility>

namespace cad {

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Paper sizes beyond this (in millimetres, some 100 m) come from broken files.
constexpr double kLargestPaper = 1e5;

// Rejects zero, negative, infinite and NaN sizes, and anything of kLargestPaper or more.
bool usableSize(double value) {
    return std::isfinite(value) && value > 0 && value < kLargestPaper;
}

double finiteOrZero(double value) {
    return std::isfinite(value) && std::abs(value) < kLargestPaper ? value : 0;
}

Box2 sheetFromPaper(const PaperSetup& paper) {
    // Turning the plot by a quarter swaps the sheet's sides; each turn brings
    // another margin to the sheet's left and bottom.
    double width = paper.width, height = paper.height;
    double left = paper.leftMargin, bottom = paper.bottomMargin;
    // Only the low two bits count, so any stored value is treated as 0 to 3 quarter turns.
    switch (paper.rotation & 3) {
    case 1:
        std::swap(width, height);
        left = paper.bottomMargin;
        bottom = paper.rightMargin;
        break;
    case 2:
        left = paper.rightMargin;
        bottom = paper.topMargin;
        break;
    case 3:
        std::swap(width, height);
        left = paper.topMargin;
        bottom = paper.leftMargin;
        break;
    default:
        break;
    }
    const double scale = std::isfinite(paper.scale) && paper.scale > 0 ? paper.scale : 1;
    // unit is the paper length per paper-space unit. Inches at scale 1 give 25.4, so a 297 mm side
    // spans about 11.69 units.
    const double unit = (paper.units == 0 ? kMillimetresPerInch : 1) / scale;
    // Margin and plot origin push the sheet's corner below and left of the origin. Non-finite or
    // oversized values count as 0.
    const double x0 = -(finiteOrZero(left) + finiteOrZero(paper.plotOrigin.x)) / unit;
    const double y0 = -(finiteOrZero(bottom) + finiteOrZero(paper.plotOrigin.y)) / unit;
    Box2 sheet;
    sheet.add(x0, y0);
    sheet.add(x0 + width / unit, y0 + height / unit);
    return sheet;
}

} // namespace

Box2 paperSheet(const Layout& layout) {
    const PaperSetup& paper = layout.paper;
    if (usableSize(paper.width) && usableSize(paper.height) && paper.units != 2)
        return sheetFromPaper(paper);
    const Vec2& lo = layout.limitsMin;
    const Vec2& hi = layout.limitsMax;
    // Reversed limits give a negative span and fail this test, so the result is empty.
    if (usableSize(hi.x - lo.x) && usableSize(hi.y - lo.y)) {
        Box2 limits;
        limits.add(lo);
        limits.add(hi);
        return limits;
    }
    return {};
}

} // namespace cad
