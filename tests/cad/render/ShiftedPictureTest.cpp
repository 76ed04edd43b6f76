/*
 * Checks that shiftedPicture builds the picture of a moved view from an earlier render of the same
 * scene, and refuses when it cannot. The scene is 120 circles and six texts, rendered once through
 * the start view. Each case derives a target view by pan, zoomAbout or resize. A result, when one
 * is given, must equal renderScene of the target view pixel for pixel. Cancelling through the
 * optional last callback also yields none.
 */
#include "cad/render/ShiftedPicture.h"
#include "DrawingFixture.h"

#include "cad/render/PainterBackEnd.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cad::render {
namespace {

using namespace test;

constexpr QRgb kBackground = 0xFF000000;
const QSize kViewSize(200, 150);

// Circles of many sizes and colours all over 400 x 300 units, and texts: what
// they draw does not depend on where the picture's edges cut them, so a
// picture made from a moved one must equal a fresh one pixel for pixel.
std::shared_ptr<const Scene> circlesAndTexts() {
    // fmod of 37.3i and 23.9i scatters the centres over 400 x 300 units. The radii run from 1 to
    // 40 and the colour indices from 1 to 9.
    return sceneOf(makeDrawing([](DrawingBuilder& b) {
        for (int i = 0; i < 120; ++i) {
            Circle c;
            c.center = {std::fmod(37.3 * i, 400), std::fmod(23.9 * i, 300), 0};
            c.radius = 1 + i % 40;
            c.props.color = Color::fromIndex(std::uint8_t(1 + i % 9));
            b.add(c);
        }
        for (int i = 0; i < 6; ++i) {
            Text t;
            t.text.insertion = {60.0 * i, 40.0 * i + 7, 0};
            t.text.height = 12 + 3 * i;
            t.text.content = b.intern("Shift 42");
            t.props.color = Color::fromIndex(std::uint8_t(2 + i));
            b.add(t);
        }
    }));
}

ViewTransform startView() {
    // A 200 x 150 pixel view centred on (180, 140) at 1.3 pixels per unit.
    return ViewTransform(kViewSize, {180, 140}, 1.3);
}

struct Move {
    const char* name;
    QPointF by; // pixels
};

TEST(ShiftedPicture, EqualsAFreshPictureAfterAMoveByWholePixels) {
    const auto scene = circlesAndTexts();
    const ViewTransform from = startView();
    const QImage earlier = renderScene(*scene, from, kBackground);
    const Move moves[] = {{"right", {21, 0}},      {"left", {-17, 0}},
                          {"down", {0, 15}},       {"up", {0, -9}},
                          {"diagonal", {12, -7}},  {"other diagonal", {-3, 14}},
                          {"by one pixel", {1, 1}}};
    for (const Move& move : moves) {
        ViewTransform to = from;
        to.pan(move.by);
        const auto shifted = shiftedPicture(*scene, earlier, from, to, kBackground);
        ASSERT_TRUE(shifted) << move.name;
        // QImage equality compares every pixel, so even one pixel that differs at a seam fails the
        // move.
        EXPECT_TRUE(*shifted == renderScene(*scene, to, kBackground)) << move.name;
    }
}

TEST(ShiftedPicture, NoneWhereOnlyAFreshPictureWillDo) {
    const auto scene = circlesAndTexts();
    const ViewTransform from = startView();
    const QImage earlier = renderScene(*scene, from, kBackground);
    // A half-pixel pan, any zoom and any resize, even a single pixel wider, leave no whole-pixel
    // copy to reuse.
    ViewTransform fraction = from, zoomed = from, far = from, resized = from;
    fraction.pan(QPointF(10.5, 0));
    zoomed.zoomAbout(QPointF(50, 50), 1.1);
    // 20 of 150 rows is 13.3% new picture, and 18 rows below is 12%. The cut-off for reusing the
    // old picture lies between the two.
    far.pan(QPointF(0, 20)); // brings 13 % of the picture into view
    resized.resize(QSize(201, 150));
    for (const ViewTransform& to : {fraction, zoomed, far, resized})
        EXPECT_FALSE(shiftedPicture(*scene, earlier, from, to, kBackground));
    ViewTransform near = from;
    near.pan(QPointF(0, 18)); // 12 %
    EXPECT_TRUE(shiftedPicture(*scene, earlier, from, near, kBackground));
}

// The callback returns true at once, so even a whole-pixel move of (5, 5) gives no picture.
TEST(ShiftedPicture, NoneWhenCancelled) {
    const auto scene = circlesAndTexts();
    const ViewTransform from = startView();
    ViewTransform to = from;
    to.pan(QPointF(5, 5));
    EXPECT_FALSE(shiftedPicture(*scene, renderScene(*scene, from, kBackground), from, to,
                                kBackground, [] { return true; }));
}

} // namespace
} // namespace cad::render
