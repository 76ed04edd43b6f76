#include "cad/render/OverviewPicture.h"
#include "DrawingFixture.h"

#include "cad/render/PainterBackEnd.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cad::render {
namespace {

using namespace test;

constexpr QRgb kBackground = 0xFF000000;
const QSize kViewSize(320, 240);

// Lines of several colours and slopes, and circles, over 1000 x 600 units.
std::shared_ptr<const Scene> sketch() {
    return sceneOf(makeDrawing([](DrawingBuilder& b) {
        for (int i = 0; i < 40; ++i) {
            const double x = 25.0 * i;
            b.add(line({x, 0}, {x + 300 * std::sin(i), 600}, Color::fromIndex(1 + i % 6)));
            b.add(line({0, 15.0 * i}, {1000, 15.0 * i + 40 * std::cos(i)}, Color::fromIndex(7)));
            Circle c;
            c.center = {40.0 + 23 * i, 300 + 200 * std::sin(0.7 * i), 0};
            c.radius = 3 + i % 30;
            c.props.color = Color::fromIndex(3);
            b.add(c);
        }
    }));
}

ViewTransform extentsView(const Scene& scene) {
    ViewTransform view(kViewSize, {}, 1);
    view.zoomExtents(scene.extents());
    return view;
}

// Whether a pixel within `reach` of (x, y) in `picture` is drawn.
bool drawnNear(const QImage& picture, int x, int y, int reach) {
    for (int j = std::max(0, y - reach); j <= std::min(picture.height() - 1, y + reach); ++j)
        for (int i = std::max(0, x - reach); i <= std::min(picture.width() - 1, x + reach); ++i)
            if (picture.pixel(i, j) != kBackground)
                return true;
    return false;
}

// The pixels drawn in one picture and not within `reach` pixels of any drawn
// in the other. The frame of the picture is left out, where a stroke cut at
// the edge and a cell reaching over it differ.
int strayPixels(const QImage& from, const QImage& other, int reach) {
    int stray = 0;
    for (int y = reach; y < from.height() - reach; ++y)
        for (int x = reach; x < from.width() - reach; ++x)
            if (from.pixel(x, y) != kBackground && !drawnNear(other, x, y, reach))
                ++stray;
    return stray;
}

// Cells are at most a pixel wide but where the view is zoomed in beyond
// twice the extents, and a small circle is drawn about the centre of its
// pixel with its radius rounded, half a cell each: two pixels' reach, four
// where cells show two pixels wide.
struct ViewCase {
    const char* name;
    double zoom;    // against the extents
    QPointF panned; // pixels, after zooming
    int reach = 2;
};

TEST(OverviewPicture, CoarsePicturesLieOnTheExactOnes) {
    const auto scene = sketch();
    const auto overview = OverviewPicture::draw(*scene, kViewSize, kBackground);
    ASSERT_TRUE(overview);
    const ViewCase cases[] = {
        {"extents", 1, {}},
        {"panned a third out", 1, {110, -70}},
        {"zoomed out", 1 / 3.0, {}},
        {"zoomed out far", 1 / 10.0, {5, 3}},
        {"zoomed in", 1.5, {-40, 25}},
        {"zoomed in to cells a pixel wide", 2, {13.5, -7.25}},
        {"zoomed in as far as it goes", 4, {-3.5, 11.75}, 4},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTransform view = extentsView(*scene);
        view.zoomAbout(QPointF(160, 120), c.zoom);
        view.pan(c.panned);
        ASSERT_TRUE(overview->covers(view));
        QImage coarse(kViewSize, QImage::Format_RGB32);
        overview->paint(view, coarse);
        const QImage exact = renderScene(*scene, view, kBackground);
        int drawn = 0;
        for (int y = 0; y < exact.height(); ++y)
            for (int x = 0; x < exact.width(); ++x)
                drawn += exact.pixel(x, y) != kBackground;
        ASSERT_GT(drawn, 50);
        EXPECT_EQ(strayPixels(exact, coarse, c.reach), 0);
        EXPECT_EQ(strayPixels(coarse, exact, c.reach), 0);
    }
}

TEST(OverviewPicture, CoversViewsWhosePixelsAreNoSmallerThanItsCells) {
    const auto scene = sketch();
    const auto overview = OverviewPicture::draw(*scene, kViewSize, kBackground);
    ASSERT_TRUE(overview);
    ViewTransform view = extentsView(*scene);
    view.pan(QPointF(5000, 0)); // far beside the drawing: covered, nothing drawn
    ASSERT_TRUE(overview->covers(view));
    QImage beside(kViewSize, QImage::Format_RGB32);
    overview->paint(view, beside);
    EXPECT_EQ(beside.pixel(160, 120), kBackground);
    EXPECT_FALSE(drawnNear(beside, 160, 120, 200));
    view = extentsView(*scene);
    view.zoomAbout(QPointF(160, 120), 4.1);
    EXPECT_FALSE(overview->covers(view));
}

TEST(OverviewPicture, NoneForAnEmptySceneOrWhenCancelled) {
    const auto empty = sceneOf(makeDrawing([](DrawingBuilder&) {}));
    EXPECT_FALSE(OverviewPicture::draw(*empty, kViewSize, kBackground));
    EXPECT_FALSE(OverviewPicture::draw(*sketch(), kViewSize, kBackground, [] { return true; }));
}

TEST(OverviewPicture, StaysWithinItsLongestSideForHugeViews) {
    const auto scene = sketch();
    const auto overview = OverviewPicture::draw(*scene, QSize(30000, 20000), kBackground);
    ASSERT_TRUE(overview);
    // Its cells are coarser than such a view's pixels at the extents.
    ViewTransform huge(QSize(30000, 20000), {}, 1);
    huge.zoomExtents(scene->extents());
    EXPECT_FALSE(overview->covers(huge));
    EXPECT_TRUE(overview->covers(extentsView(*scene)));
}

} // namespace
} // namespace cad::render
