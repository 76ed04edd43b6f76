// Layouts drawn: model space through viewports at their scales, clipped to
// their rectangles or boundaries and without the layers they freeze, checked
// pixel by pixel against where the test computes the model's entities must
// appear; the sheet; the layers a user hides.

#include "DrawingFixture.h"
#include "cad/dwg/DwgReader.h"
#include "cad/dxf/DxfReader.h"
#include "cad/render/PainterBackEnd.h"
#include "cad/render/ViewportView.h"
#include "tests/cad/CorpusTwins.h"
#include "tests/cad/LayoutDrawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace cad::render {
namespace {

using namespace test;

constexpr QRgb kWhite = 0xFFFFFFFF;
// Lines of the palette's red, green and blue as they show on the white sheet,
// made dark enough to read there.
constexpr QRgb onWhite(std::uint32_t rgb) {
    return 0xFF000000u | Ink::readableOn(rgb, 0xFFFFFF);
}
constexpr QRgb kRed = onWhite(0xFF0000);
constexpr QRgb kGreen = onWhite(0x00FF00);
constexpr QRgb kBlue = onWhite(0x0000FF);

std::size_t layoutNamed(const Drawing& d, std::string_view name) {
    for (std::size_t i = 0; i < d.layouts.size(); ++i)
        if (d.text(d.layouts[i].name) == name)
            return i;
    return SceneContent::kModelSpace;
}

// A picture of a layout at `scale` pixels per paper unit about `centre`.
struct LayoutPicture {
    QImage image;
    ViewTransform view;

    LayoutPicture(const Drawing& d, const SceneContent& content, QSize size, Vec2 centre,
                  double scale)
        : view(size, centre, scale) {
        image = renderScene(*Scene::build(d, {}, content), view, kWhite);
    }
    // Whether a pixel within one of the paper point has that colour.
    bool showsNear(const Vec2& paper, QRgb color) const {
        const QPointF at = view.toPixel(paper);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = int(std::floor(at.x())) + dx, y = int(std::floor(at.y())) + dy;
                if (image.rect().contains(x, y) && image.pixel(x, y) == color)
                    return true;
            }
        return false;
    }
    // The paper points, at pixel centres, of the pixels of that colour.
    void forEachOf(QRgb color, const std::function<void(const Vec2&)>& f) const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == color)
                    f(view.toWorld(QPointF(x + 0.5, y + 0.5)));
    }
};

// The layout "Sheet" of viewports.dxf (see layout_drawings.py) at two pixels
// a millimetre: viewport A at (100, 150) shows model space twice its size,
// viewport B at (300, 150) half its size, both about model point (50, 25).
class GeneratedLayout : public ::testing::Test {
protected:
    void SetUp() override {
        const auto path = layouttest::layoutDrawing("viewports.dxf");
        if (path.empty())
            GTEST_SKIP() << "python3-ezdxf is not installed";
        drawing = readDxfFile(path.string());
        content.layout = layoutNamed(drawing, "Sheet");
        ASSERT_NE(content.layout, SceneContent::kModelSpace);
    }
    LayoutPicture picture() const {
        return LayoutPicture(drawing, content, QSize(840, 594), {210, 148.5}, 2);
    }
    static Vec2 throughA(const Vec2& model) {
        return {100 + 2 * (model.x - 50), 150 + 2 * (model.y - 25)};
    }
    static Vec2 throughB(const Vec2& model) {
        return {300 + 0.5 * (model.x - 50), 150 + 0.5 * (model.y - 25)};
    }
    // Within viewport A's rectangle, or B's diamond, with a pixel's margin.
    static bool inA(const Vec2& p) {
        return std::abs(p.x - 100) <= 81 && std::abs(p.y - 150) <= 51;
    }
    static bool inB(const Vec2& p) { return std::abs(p.x - 300) + std::abs(p.y - 150) <= 41; }

    Drawing drawing;
    SceneContent content;
};

TEST_F(GeneratedLayout, ModelSpaceAppearsWhereEachViewportShowsIt) {
    const LayoutPicture p = picture();
    // The red line along model y = 10, in both viewports (A shows x from 10 to 90).
    for (const double x : {15.0, 50.0, 85.0})
        EXPECT_TRUE(p.showsNear(throughA({x, 10}), kRed)) << x;
    for (const double x : {30.0, 50.0, 80.0})
        EXPECT_TRUE(p.showsNear(throughB({x, 10}), kRed)) << x;
    // The green line along model x = 50 only in B, which does not freeze its layer.
    EXPECT_TRUE(p.showsNear(throughB({50, 40}), kGreen));
    EXPECT_FALSE(p.showsNear(throughA({50, 40}), kGreen));
    // The square fills A and B's diamond where it lies.
    EXPECT_TRUE(p.showsNear(throughA({20, 40}), kBlue));
    EXPECT_TRUE(p.showsNear(throughB({20, 40}), kBlue));
    // Where the red line runs on outside a viewport, the sheet is bare.
    EXPECT_TRUE(p.showsNear({10, 120}, kWhite));
    EXPECT_TRUE(p.showsNear(throughB({-40, 10}), kWhite));
}

TEST_F(GeneratedLayout, NothingOfModelSpaceAppearsOutsideItsViewport) {
    const LayoutPicture p = picture();
    int red = 0, green = 0, blue = 0;
    p.forEachOf(kRed, [&](const Vec2& at) {
        ++red;
        EXPECT_TRUE(inA(at) || inB(at)) << at.x << " " << at.y;
    });
    p.forEachOf(kGreen, [&](const Vec2& at) {
        ++green;
        EXPECT_TRUE(inB(at)) << at.x << " " << at.y;
    });
    p.forEachOf(kBlue, [&](const Vec2& at) {
        ++blue;
        EXPECT_TRUE(inA(at) || inB(at)) << at.x << " " << at.y;
    });
    EXPECT_GT(red, 300);
    EXPECT_GT(green, 40);
    EXPECT_GT(blue, 20000);
}

// Layers the user hides leave model space and every viewport; one the user
// shows appears in the viewport that does not freeze it.
TEST_F(GeneratedLayout, HiddenLayersLeaveModelSpaceAndEveryViewport) {
    const LayerIndex walls = drawing.findLayer("WALLS");
    content.layers = {{walls, false}};
    int red = 0;
    picture().forEachOf(kRed, [&](const Vec2&) { ++red; });
    EXPECT_EQ(red, 0);
    SceneContent model;
    model.layers = content.layers;
    const LayoutPicture modelPicture(drawing, model, QSize(300, 100), {50, 30}, 2);
    EXPECT_FALSE(modelPicture.showsNear({50, 10}, kRed));
    EXPECT_TRUE(modelPicture.showsNear({50, 40}, kGreen));
}

TEST(LayoutRender, TheSheetLiesUnderThePaperSpace) {
    const auto path = layouttest::layoutDrawing("paper_only.dxf");
    if (path.empty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const Drawing drawing = readDxfFile(path.string());
    SceneContent content;
    content.layout = 0;
    const auto scene = Scene::build(drawing, {}, content);
    // The A4 sheet with its shadow reaching a hundredth of its height beyond it.
    const Box2& extents = scene->extents();
    EXPECT_DOUBLE_EQ(extents.minX, 0);
    EXPECT_DOUBLE_EQ(extents.maxY, 297);
    EXPECT_NEAR(extents.maxX, 210 + 2.97, 1e-9);
    EXPECT_NEAR(extents.minY, -2.97, 1e-9);
    // On a black view, the sheet keeps the background, so that colour 7 stays
    // readable; its edge and the blue frame on it show.
    const ViewTransform view(QSize(250, 330), {105, 148.5}, 1);
    const QImage image = renderScene(*scene, view, 0xFF000000);
    const auto at = [&](double x, double y) {
        const QPointF p = view.toPixel({x, y});
        return image.pixel(int(p.x()), int(p.y()));
    };
    EXPECT_EQ(at(100, 100), 0xFF000000u);
    EXPECT_EQ(at(10.3, 150), kBlue);
    EXPECT_NE(at(0.3, 150), 0xFF000000u);
}

// The layout "Layout1" of the corpus's export_sample.dwg shows model space
// through its second viewport, 8.4 x 6.4 at (5.25, 4), at 6.4 / 101.273 of its
// size about model point (50, 50); its red line from (-50, -50) to (50, 50)
// leaves the viewport's lower edge near model (-0.6, -0.6).
TEST(LayoutRender, ADwgLayoutShowsModelSpaceThroughItsViewport) {
    const auto path = corpustest::corpus() / "2018" / "export_sample.dwg";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "the drawing corpus ../shared/corpus is not there";
    const Drawing drawing = readDwgFile(path.string());
    SceneContent content;
    content.layout = layoutNamed(drawing, "Layout1");
    ASSERT_NE(content.layout, SceneContent::kModelSpace);
    const LayoutPicture p(drawing, content, QSize(1200, 900), {5.5, 4}, 100);
    const double scale = 6.4 / 101.273;
    const auto through = [&](double x, double y) {
        return Vec2{5.25 + scale * (x - 50), 4 + scale * (y - 50)};
    };
    for (const double t : {5.0, 20.0, 35.0, 48.0})
        EXPECT_TRUE(p.showsNear(through(t, t), kRed)) << t;
    // Below the viewport, on the sheet, the line is not drawn.
    for (const double t : {-5.0, -10.0})
        EXPECT_FALSE(p.showsNear(through(t, t), kRed)) << t;
}

// A viewport looks along its direction at its target, turned by its twist.
TEST(ViewportProjection, MapsModelSpaceOntoTheViewport) {
    struct Case {
        const char* name;
        Vec3 direction;
        Vec3 target;
        double twist;
        Vec2 model; // a model point
        Vec2 paper; // where the viewport shows it
    };
    // 100 x 50 at (200, 100), showing model space 25 high about (10, 20): scale 2.
    const Case cases[] = {
        {"from above", {0, 0, 1}, {}, 0, {13, 21}, {206, 102}},
        {"about a target", {0, 0, 1}, {5, 5, 0}, 0, {18, 26}, {206, 102}},
        // Counter-clockwise: model x runs up the paper.
        {"turned a quarter", {0, 0, 1}, {}, std::numbers::pi / 2, {21, -10}, {200, 102}},
        {"from below, mirrored", {0, 0, -1}, {}, 0, {-13, 21}, {206, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewport v;
        v.center = {200, 100, 0};
        v.width = 100;
        v.height = 50;
        v.viewCenter = {10, 20};
        v.viewHeight = 25;
        v.viewDirection = c.direction;
        v.viewTarget = c.target;
        v.twist = c.twist;
        const auto projection = viewportProjection(v);
        ASSERT_TRUE(projection);
        const Vec2 paper = projection->map(c.model);
        EXPECT_NEAR(paper.x, c.paper.x, 1e-9);
        EXPECT_NEAR(paper.y, c.paper.y, 1e-9);
    }
    Viewport flat;
    flat.height = 50;
    EXPECT_FALSE(viewportProjection(flat)); // no view height: no view
}

} // namespace
} // namespace cad::render
