// Where a layout's sheet lies in its paper space.

#include "cad/Layout.h"

#include <gtest/gtest.h>

using namespace cad;

namespace {

Layout paperLayout(double width, double height, std::uint8_t rotation, std::uint8_t units = 1) {
    Layout layout;
    layout.paper = {width, height, 1, 2, 3, 4, {}, units, rotation};
    return layout;
}

} // namespace

TEST(PaperSheet, PlacesThePrintableAreaAtTheOrigin) {
    struct Case {
        const char* name;
        Layout layout;
        Box2 sheet; // minX, minY, maxX, maxY
    };
    Layout shifted = paperLayout(100, 50, 0);
    shifted.paper.plotOrigin = {10, 5};
    Layout limitsOnly;
    limitsOnly.limitsMin = {-20, -7.5};
    limitsOnly.limitsMax = {277, 202.5};
    Layout pixels = paperLayout(100, 50, 0, 2);
    pixels.limitsMin = {0, 0};
    pixels.limitsMax = {12, 9};
    Layout inches = paperLayout(254, 127, 0, 0);
    inches.paper.leftMargin = 25.4;
    inches.paper.bottomMargin = 0;
    // A drawing in inches on paper measured in millimetres.
    Layout scaled = paperLayout(254, 127, 0);
    scaled.paper.leftMargin = 25.4;
    scaled.paper.bottomMargin = 0;
    scaled.paper.scale = 1 / 25.4;
    const Case cases[] = {
        // Margins 1 left, 2 bottom, 3 right, 4 top of the paper as it lies in the printer;
        // each quarter turn brings the next one round to the sheet's left.
        {"upright", paperLayout(100, 50, 0), {-1, -2, 99, 48}},
        {"a quarter turn", paperLayout(100, 50, 1), {-2, -3, 48, 97}},
        {"upside down", paperLayout(100, 50, 2), {-3, -4, 97, 46}},
        {"three quarters", paperLayout(100, 50, 3), {-4, -1, 46, 99}},
        {"plot origin", shifted, {-11, -7, 89, 43}},
        {"inches", inches, {-1, 0, 9, 5}},
        {"print scale", scaled, {-1, 0, 9, 5}},
        {"limits without paper", limitsOnly, {-20, -7.5, 277, 202.5}},
        {"paper in pixels", pixels, {0, 0, 12, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Box2 sheet = paperSheet(c.layout);
        EXPECT_DOUBLE_EQ(sheet.minX, c.sheet.minX);
        EXPECT_DOUBLE_EQ(sheet.minY, c.sheet.minY);
        EXPECT_DOUBLE_EQ(sheet.maxX, c.sheet.maxX);
        EXPECT_DOUBLE_EQ(sheet.maxY, c.sheet.maxY);
    }
}

TEST(PaperSheet, IsEmptyWithoutPaperOrLimits) {
    EXPECT_TRUE(paperSheet(Layout{}).empty());
    Layout flat;
    flat.limitsMax = {10, 0};
    EXPECT_TRUE(paperSheet(flat).empty());
    EXPECT_TRUE(paperSheet(paperLayout(1e300, 50, 0)).empty());
}
