// Texts painted offscreen: where their glyphs' ink lies, against the heights and
// baselines the test computes.

#include "DrawingFixture.h"
#include "cad/render/PainterBackEnd.h"

#include <gtest/gtest.h>

namespace cad::render {
namespace {

using namespace test;

constexpr QRgb kWhite = 0xFFFFFFFF;

// Rows from the first to the last with ink, within columns [x0, x1).
struct InkRows {
    int top = -1;
    int bottom = -1;
};

InkRows inkRows(const QImage& image, int x0, int x1) {
    InkRows rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (rows.top < 0)
                    rows.top = y;
                rows.bottom = y;
                break;
            }
    return rows;
}

Text textAt(DrawingBuilder& b, const char* utf8, Vec2 at, double height, TextStyleIndex style) {
    Text t;
    t.text.insertion = {at.x, at.y, 0};
    t.text.height = height;
    t.text.style = style;
    t.text.content = b.intern(utf8);
    t.props.color = Color::fromIndex(7);
    return t;
}

struct StyleCase {
    const char* name;
    const char* fontFile;
    const char* bigFontFile;
    const char* family;
};

class CjkAndLatinText : public ::testing::TestWithParam<StyleCase> {};

// A capital and an ideograph of one height: both stand on the baseline and
// reach the text height above it.
TEST_P(CjkAndLatinText, BodiesShareHeightAndBaseline) {
    const StyleCase& c = GetParam();
    constexpr double kHeight = 40;
    constexpr double kBaseline = 20; // world y; pixel row 80 in the unit view
    const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
        TextStyle style;
        style.fontFile = b.intern(c.fontFile);
        style.bigFontFile = b.intern(c.bigFontFile);
        style.fontFamily = b.intern(c.family);
        const TextStyleIndex index = b.defineTextStyle("S", style);
        b.add(textAt(b, "H", {20, kBaseline}, kHeight, index));
        b.add(textAt(b, "\xE5\x9B\xBD", {120, kBaseline}, kHeight, index)); // U+56FD
    });
    const QImage image =
        renderScene(*sceneOf(drawing), ViewTransform(QSize(200, 100), {100, 50}, 1), kWhite);
    const InkRows latin = inkRows(image, 0, 100);
    const InkRows cjk = inkRows(image, 100, 200);
    const double baselineRow = 100 - kBaseline;
    const double capRow = baselineRow - kHeight;
    for (const InkRows& rows : {latin, cjk}) {
        EXPECT_NEAR(rows.bottom + 1, baselineRow, 1.5);
        EXPECT_NEAR(rows.top, capRow, 1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CjkAndLatinText,
                         ::testing::Values(StyleCase{"shapeWithBigFont", "txt", "gbcbig.shx", ""},
                                           StyleCase{"shapeAlone", "simplex.shx", "", ""},
                                           StyleCase{"trueTypeFile", "arial.ttf", "", ""},
                                           StyleCase{"chineseFamily", "", "", "SimSun"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text 10 high at (50, 50) with a fill 1.5 heights around it (5 beyond the
// text) over a blue line at y 55: the fill's colour, or the background that
// hides the line, within the margin; the line beyond it.
TEST(TextPainting, BackgroundFillsCoverWhatLiesBehind) {
    const ViewTransform view(QSize(200, 100), {100, 50}, 1);
    for (const std::uint8_t fill : {1, 2}) {
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            Line behind;
            behind.start = {0, 55.5, 0};
            behind.end = {200, 55.5, 0};
            behind.props.color = Color::fromIndex(5);
            b.add(behind);
            MText m;
            m.insertion = {50, 60, 0};
            m.height = 10;
            m.content = b.intern("HH");
            m.props.color = Color::fromIndex(7);
            m.background.fill = fill;
            m.background.color = Color::fromIndex(2); // yellow: fills stay light on white
            b.add(m);
        });
        const QImage image = renderScene(*sceneOf(drawing), view, kWhite);
        const auto at = [&](double x, double y) {
            const QPointF p = view.toPixel({x, y});
            return image.pixel(int(p.x()), int(p.y()));
        };
        const QRgb inMargin = at(47, 55.5);
        if (fill == 1)
            EXPECT_EQ(inMargin, 0xFFFFFF00) << "the fill's colour";
        else
            EXPECT_EQ(inMargin, kWhite) << "the view's background hides the line";
        EXPECT_EQ(at(30, 55.5), 0xFF0000FF) << "the line beyond the fill";
        EXPECT_EQ(at(50, 68), kWhite) << "above the fill";
    }
}

int inkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    return inked;
}

// An "H" 40 high seen a million pixels high: a view inside its stem is all
// ink, one between its stems all paper.
TEST(TextPainting, GlyphsFarLargerThanTheScreenStillFillWhereTheyLie) {
    constexpr double kHeight = 40, kBaseline = 20;
    const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
        b.add(textAt(b, "H", {20, kBaseline}, kHeight, kTextStyleStandard));
    });
    const auto scene = sceneOf(drawing);
    // Where the stem and the gap lie, from the H at its ordinary size.
    const ViewTransform unit(QSize(200, 100), {100, 50}, 1);
    const QImage plain = renderScene(*scene, unit, kWhite);
    const int row = int(100 - kBaseline - kHeight / 4);
    int stemStart = -1, stemEnd = -1, nextStem = -1;
    for (int x = 0; x < plain.width() && nextStem < 0; ++x) {
        const bool ink = qGray(plain.pixel(x, row)) < 128;
        if (ink && stemStart < 0)
            stemStart = x;
        else if (!ink && stemStart >= 0 && stemEnd < 0)
            stemEnd = x;
        else if (ink && stemEnd >= 0)
            nextStem = x;
    }
    ASSERT_GE(nextStem, 0) << "two stems on the row";
    const double y = kBaseline + kHeight / 4;
    const Vec2 inStem{(stemStart + stemEnd) / 2.0 + 0.5, y};
    const Vec2 inGap{(stemEnd + nextStem) / 2.0, y};
    constexpr double kScale = 25000; // the H a million pixels high
    EXPECT_EQ(
        inkedPixels(renderScene(*scene, ViewTransform(QSize(64, 48), inStem, kScale), kWhite)),
        64 * 48);
    EXPECT_EQ(inkedPixels(renderScene(*scene, ViewTransform(QSize(64, 48), inGap, kScale), kWhite)),
              0);
}

} // namespace
} // namespace cad::render
