// Pictures painted offscreen, checked against where the test itself computes
// the drawing's pixels must be.

#include "DrawingFixture.h"
#include "cad/render/PainterBackEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cad::render {
namespace {

using namespace test;

// Opaque ARGB values in the form QImage::pixel returns, so they compare directly with read pixels;
// the alpha byte FF has to be there for these comparisons to match.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr double kPi = std::numbers::pi;

// A 200 x 100 view at one pixel per unit with world (0, 0) at pixel (0, 100):
// world x is pixel x, world y is 100 minus pixel y.
ViewTransform unitView() {
    // The view centre maps to the middle pixel (100, 50). For example, world (0, 30.5) lands at
    // pixel y 69.5, which is row 69 once truncated.
    return ViewTransform(QSize(200, 100), {100, 50}, 1);
}

// Counts every pixel that differs from the background, which makes it the ink count used to prove
// that nothing else was drawn. The result is between 0 and width times height.
int countNot(const QImage& image, QRgb background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}

// Builds the drawing's scene and renders it onto a background-filled picture, using the
// one-unit-per-pixel view unless a test passes its own.
QImage paint(const Drawing& drawing, QRgb background, const ViewTransform& view = unitView()) {
    return renderScene(*sceneOf(drawing), view, background);
}

TEST(Painting, ALineLightsItsRowAndNothingElse) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        // The coordinates sit on half units, so the line runs through pixel centres of a single
        // row and cannot light a neighbouring row.
        b.add(line({20.5, 30.5}, {180.5, 30.5}, Color::fromIndex(1)));
    });
    const QImage image = paint(drawing, kBlack);
    // int(100 - 30.5) = int(69.5) = 69.
    const int row = int(unitView().toPixel({0, 30.5}).y());
    // Only columns 25 to 174 are checked, well inside the ends, so the way end pixels are handled
    // cannot affect these checks.
    for (int x = 25; x < 175; ++x)
        EXPECT_EQ(image.pixel(x, row), 0xFFFF0000) << x;
    EXPECT_EQ(image.pixel(10, row), kBlack);
    EXPECT_EQ(image.pixel(190, row), kBlack);
    // The painter may leave out a line's last pixel.
    const int lit = countNot(image, kBlack);
    // The line is 180.5 - 20.5 = 160 units long, so 160 lit pixels, or 161 with the end pixel. Any
    // higher count means something outside the row was lit.
    EXPECT_TRUE(lit == 160 || lit == 161) << lit;
}

// Colour 7 is expected to follow the background: white on black and on the dark 0xFF203040, black
// on white and on the light 0xFFF0F0E0. Colour 1 is expected to stay 0xFFFF0000 on every
// background.
TEST(Painting, ColourSevenContrastsWithTheBackground) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        b.add(line({10.5, 50.5}, {190.5, 50.5}, Color::fromIndex(7)));
        b.add(line({10.5, 20.5}, {190.5, 20.5}, Color::fromIndex(1)));
    });
    // Rows int(49.5) = 49 and int(79.5) = 79.
    const int row7 = int(unitView().toPixel({0, 50.5}).y());
    const int row1 = int(unitView().toPixel({0, 20.5}).y());
    for (const auto& [background, expected] :
         {std::pair{kBlack, kWhite}, std::pair{kWhite, kBlack}, std::pair{0xFF203040u, kWhite},
          std::pair{0xFFF0F0E0u, kBlack}}) {
        const QImage image = paint(drawing, background);
        EXPECT_EQ(image.pixel(100, row7), expected) << std::hex << background;
        EXPECT_EQ(image.pixel(100, row1), 0xFFFF0000) << "red stays red";
    }
}

// Builds a solid colour-3 hatch with one closed four-edge boundary per box. The boundaries go into
// the drawing's shared hatchPaths and hatchEdges pools, and the hatch holds only {first index,
// count} ranges into them. The hatch is returned without being added, so callers can change its
// pattern or gradient before b.add.
Hatch solidSquare(DrawingBuilder& b, std::vector<Box2> loops) {
    Drawing& d = b.drawing();
    Hatch hatch;
    hatch.solid = true;
    hatch.props.color = Color::fromIndex(3);
    // The range starts at the current pool size because the pools may already hold other hatches'
    // entries. It stays correct only if nothing else appends paths until the loop below has pushed
    // all of them in order.
    hatch.paths = {std::uint32_t(d.hatchPaths.size()), std::uint32_t(loops.size())};
    for (const Box2& loop : loops) {
        HatchPath path;
        // This path's four edges begin where the edge pool ends now and are appended just below.
        path.edges = {std::uint32_t(d.hatchEdges.size()), 4};
        const Vec2 corners[4] = {{loop.minX, loop.minY},
                                 {loop.maxX, loop.minY},
                                 {loop.maxX, loop.maxY},
                                 {loop.minX, loop.maxY}};
        for (int i = 0; i < 4; ++i) {
            HatchEdge edge;
            edge.start = corners[i];
            // The modulo closes the loop: edge 3 runs from (minX, maxY) back to corner 0, (minX,
            // minY).
            edge.end = corners[(i + 1) % 4];
            d.hatchEdges.push_back(edge);
        }
        d.hatchPaths.push_back(path);
    }
    return hatch;
}

TEST(Painting, SolidHatchFillsItsAreaAndLeavesHoles) {
    struct Case {
        std::vector<Box2> loops;
        int area;
    };
    // Integer boxes fill exactly the pixels between their edges: 40 × 40 = 1600, or 1600 - 400 =
    // 1200 with the hole. Both loops are traced the same way round, so the hole must come from
    // nesting, not from reversed winding.
    for (const Case& c : {Case{{box(20, 20, 60, 60)}, 40 * 40},
                          Case{{box(20, 20, 60, 60), box(30, 30, 50, 50)}, 40 * 40 - 20 * 20},
                          Case{{box(100, 10, 190, 90)}, 90 * 80}}) {
        const Drawing drawing =
            makeDrawing([&](DrawingBuilder& b) { b.add(solidSquare(b, c.loops)); });
        const QImage image = paint(drawing, kBlack);
        EXPECT_EQ(countNot(image, kBlack), c.area);
        // A point 5 units in from the first loop's min corner, such as (25, 25), lies inside the
        // fill and outside the hole (30 to 50). It lands exactly on pixel (25, 75).
        const QPointF inside = unitView().toPixel({c.loops[0].minX + 5, c.loops[0].minY + 5});
        EXPECT_EQ(image.pixel(inside.toPoint()), 0xFF00FF00);
    }
}

TEST(Painting, PatternHatchDrawsItsLinesInsideTheBoundaryOnly) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        Hatch hatch = solidSquare(b, {box(20, 20, 80, 80)});
        // The boundary from solidSquare is kept; only the solid flag is cleared, so pattern lines
        // are drawn instead of a fill.
        hatch.solid = false;
        // Horizontal lines every 10 units through (0, 5.5): y = 25.5 ... 75.5.
        HatchPatternLine lines;
        lines.base = {0, 5.5};
        lines.offset = {0, 10};
        b.drawing().hatchPatternLines.push_back(lines);
        // Range {0, 1} assumes the pattern-line pool was empty before this push, so index 0 is the
        // line just added.
        hatch.patternLines = {0, 1};
        b.add(hatch);
    });
    const QImage image = paint(drawing, kBlack);
    for (double y = 25.5; y <= 75.5; y += 10) {
        const int row = int(unitView().toPixel({0, y}).y());
        EXPECT_EQ(image.pixel(50, row), 0xFF00FF00) << y;
        EXPECT_EQ(image.pixel(10, row), kBlack) << y;
        EXPECT_EQ(image.pixel(90, row), kBlack) << y;
    }
    // y = 30.5 lies halfway between the pattern lines at 25.5 and 35.5, so row 69 must stay dark.
    EXPECT_EQ(image.pixel(50, int(unitView().toPixel({0, 30.5}).y())), kBlack);
    // Six lines (25.5 to 75.5), each clipped to x 20 to 80, give 6 × 60 = 360 pixels, so no line
    // is drawn outside the boundary.
    EXPECT_EQ(countNot(image, kBlack), 6 * 60);
}

TEST(Painting, DashedLineLeavesItsGaps) {
    // Dashes 10, gaps 5, at $LTSCALE 1 and 2.
    for (const double ltScale : {1.0, 2.0}) {
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            b.drawing().header.ltScale = ltScale;
            auto& reals = b.drawing().reals;
            Linetype dashed;
            // The dash list is a range into the drawing's reals pool. A positive entry is a dash
            // and a negative one is a gap, so 10, -5 gives a 15-unit period before scaling.
            dashed.dashes = {std::uint32_t(reals.size()), 2};
            reals.push_back(10);
            reals.push_back(-5);
            Line e = line({0, 50.5}, {200, 50.5}, Color::fromIndex(7));
            e.props.linetype = b.defineLinetype("DASHED", dashed);
            b.add(e);
        });
        const QImage image = paint(drawing, kBlack);
        const int row = int(unitView().toPixel({0, 50.5}).y());
        // Both lengths scale with ltScale: a period of 15 and dash of 10 at scale 1, 30 and 20 at
        // scale 2.
        const double period = 15 * ltScale, dash = 10 * ltScale;
        for (int x = 0; x < 200; ++x) {
            // The phase of the pixel centre within the period, counted from x = 0 where the line
            // starts. Pixels within one unit of a dash or gap edge fall into neither branch and
            // are not checked. At scale 1, x = 12 gives 12.5, inside the gap (11 to 14), so it
            // must be black; x = 5 gives 5.5, inside the dash, so it must be white.
            const double into = std::fmod(x + 0.5, period);
            if (into > dash + 1 && into < period - 1) {
                EXPECT_EQ(image.pixel(x, row), kBlack) << "gap at " << x;
            } else if (into > 1 && into < dash - 1) {
                EXPECT_EQ(image.pixel(x, row), kWhite) << "dash at " << x;
            }
        }
    }
}

TEST(Painting, WipeoutCoversWhatCameBeforeIt) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        b.add(line({0, 50.5}, {200, 50.5}, Color::fromIndex(7)));
        Wipeout w;
        // The frame covers x 50 to 150 over the full height of y 0 to 100, so the earlier line is
        // hidden from x = 50 to 150 but still shows at x = 20.
        w.insertion = {50, 0, 0};
        w.uVector = {100, 0, 0};
        w.vVector = {0, 100, 0};
        b.add(w);
        b.add(line({0, 60.5}, {200, 60.5}, Color::fromIndex(7)));
    });
    const QImage image = paint(drawing, kBlack);
    const int covered = int(unitView().toPixel({0, 50.5}).y());
    const int above = int(unitView().toPixel({0, 60.5}).y());
    EXPECT_EQ(image.pixel(20, covered), kWhite);
    // Inside the wipeout the test expects the background colour, black here, not the line drawn
    // before it.
    EXPECT_EQ(image.pixel(100, covered), kBlack);
    // The line added after the wipeout is drawn over it. Row int(39.5) = 39.
    EXPECT_EQ(image.pixel(100, above), kWhite);
}

TEST(Painting, TextInkLandsInItsBox) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        Text t;
        t.text.insertion = {20, 30, 0};
        t.text.height = 30;
        t.text.content = b.intern("\xE4\xB8\xAD\xE6\x96\x87 Hi");
        t.props.color = Color::fromIndex(7);
        b.add(t);
    });
    const auto scene = sceneOf(drawing);
    const QImage image = renderScene(*scene, unitView(), kBlack);
    // Grows to the union of every box the scene recorded for the text. Ink is measured against
    // that union.
    Box2 textBox; // the runs of the CJK and the Latin characters
    for (const Box2& run : scene->recording().boxes())
        textBox.add(run);
    int insideInk = 0, outsideInk = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kBlack)
                continue;
            // Maps the pixel centre back to world coordinates. The check then allows a one-unit
            // margin around the recorded box.
            const Vec2 w = unitView().toWorld(QPointF(x + 0.5, y + 0.5));
            const bool inBox = w.x >= textBox.minX - 1 && w.x <= textBox.maxX + 1 &&
                               w.y >= textBox.minY - 1 && w.y <= textBox.maxY + 1;
            (inBox ? insideInk : outsideInk)++;
        }
    // More than 300 pixels of ink are required, so a text that drew only a few pixels inside its
    // box would still fail.
    EXPECT_GT(insideInk, 300); // two CJK glyphs and two letters at 30 px
    EXPECT_EQ(outsideInk, 0);
}

// Sums the absolute red, green and blue differences between a pixel and a 0xRRGGBB value, ignoring
// alpha. The range is 0 to 765; a pure red pixel against kRed gives 0.
int channelDistance(QRgb a, std::uint32_t b) {
    return std::abs(qRed(a) - int((b >> 16) & 0xFF)) + std::abs(qGreen(a) - int((b >> 8) & 0xFF)) +
           std::abs(qBlue(a) - int(b & 0xFF));
}

// A gradient hatch over (20, 10)..(180, 90), red to blue: the colours at its
// ends (within a few pixels of the edge, a little of the blend) by pattern and
// angle.
TEST(Painting, GradientHatchesBlendTheirColoursAcrossTheBoundary) {
    constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
    const double kPi = std::numbers::pi;
    struct Case {
        GradientPattern pattern;
        double angle;
        Vec2 first, second; // world points showing the first and the second colour
    };
    // For Linear the colours run along the angle: at 0, red at the left and blue at the right; at
    // π/2, red at the bottom and blue at the top; at π, reversed. Cylinder has red at the left
    // edge and blue in the middle. InvSpherical has red in the middle and blue near a corner.
    const Case cases[] = {
        {GradientPattern::Linear, 0, {21, 50}, {179, 50}},
        {GradientPattern::Linear, kPi / 2, {100, 11}, {100, 89}},
        {GradientPattern::Linear, kPi, {179, 50}, {21, 50}},
        {GradientPattern::Cylinder, 0, {21, 50}, {100, 50}},
        {GradientPattern::InvSpherical, 0, {100, 50}, {178, 88}},
    };
    for (const Case& c : cases) {
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            Hatch hatch = solidSquare(b, {box(20, 10, 180, 90)});
            hatch.solid = false;
            hatch.gradient.pattern = c.pattern;
            hatch.gradient.angle = c.angle;
            hatch.gradient.colours = {Color::fromRgbValue(kRed), Color::fromRgbValue(kBlue)};
            b.add(hatch);
        });
        const QImage image = paint(drawing, kBlack);
        // Samples the picture at a world point, rounding the pixel position with toPoint.
        const auto at = [&](Vec2 world) {
            return image.pixel(unitView().toPixel(world).toPoint());
        };
        EXPECT_LT(channelDistance(at(c.first), kRed), 24) << int(c.pattern) << " " << c.angle;
        EXPECT_LT(channelDistance(at(c.second), kBlue), 24) << int(c.pattern) << " " << c.angle;
        // Half-way along a linear blend: both colours in equal parts.
        if (c.pattern == GradientPattern::Linear && c.angle == 0) {
            // x = 100 is the midpoint of 20 to 180, so red and blue should each be near 128,
            // within 6.
            const QRgb middle = at({100, 50});
            EXPECT_NEAR(qRed(middle), 128, 6);
            EXPECT_NEAR(qBlue(middle), 128, 6);
        }
    }
}

TEST(Painting, OneColourGradientsBlendToTheirShadeOrTint) {
    // The results place t = 0 at black, t = 0.5 at the colour itself and t = 1 at white. At 0.75
    // each channel is halfway to white, rounded up: (0x40 + 0xFF) / 2 = 159.5 → 0xA0, 191.5 →
    // 0xC0, 223.5 → 0xE0.
    EXPECT_EQ(shadeOrTint(0x4080C0, 0.5), 0x4080C0u);
    EXPECT_EQ(shadeOrTint(0x4080C0, 0), 0x000000u);
    EXPECT_EQ(shadeOrTint(0x4080C0, 1), 0xFFFFFFu);
    EXPECT_EQ(shadeOrTint(0x4080C0, 0.75), 0xA0C0E0u);
}

TEST(Painting, InfiniteLinesCrossTheWholeViewWhereverItIs) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        XLine x;
        // The base lies a million units left of the view. The line must still reach both edge
        // columns of row 49.
        x.base = {-1e6, 50.5, 0};
        x.direction = {1, 0, 0};
        x.props.color = Color::fromIndex(7);
        b.add(x);
        Ray r;
        // The ray starts far above the view and points down, so column 100 must be lit in both the
        // top row and the bottom row.
        r.base = {100.5, 1e5, 0};
        r.direction = {0, -1, 0};
        r.props.color = Color::fromIndex(7);
        b.add(r);
    });
    const QImage image = paint(drawing, kBlack);
    const int row = int(unitView().toPixel({0, 50.5}).y());
    EXPECT_EQ(image.pixel(0, row), kWhite);
    EXPECT_EQ(image.pixel(199, row), kWhite);
    EXPECT_EQ(image.pixel(100, 0), kWhite);
    EXPECT_EQ(image.pixel(100, 99), kWhite);
}

TEST(Painting, ZoomedFarInLinesStayStraightAndClipped) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        b.add(line({-1e7, 0}, {1e7, 1}, Color::fromIndex(7)));
    });
    // 1e5 pixels per unit: the line's ends lie 1e12 pixels away. It runs
    // through the centre of pixel row 50.
    const ViewTransform view(QSize(200, 100), {0, 0.5 + 0.5e-5}, 1e5);
    const QImage image = paint(drawing, kBlack, view);
    EXPECT_EQ(image.pixel(100, 50), kWhite);
    EXPECT_EQ(countNot(image, kBlack), 200);
}

// Whether a pixel of the picture within one pixel of the world point is not
// the background.
bool litNear(const QImage& image, const ViewTransform& view, Vec2 world) {
    const QPointF at = view.toPixel(world);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Truncation picks the pixel that contains the point; the loop then tries that pixel
            // and its eight neighbours.
            const QPoint p(int(at.x()) + dx, int(at.y()) + dy);
            // valid() skips neighbours beyond the picture, so points near or outside the edge
            // simply count as unlit.
            if (image.valid(p) && image.pixel(p) != kBlack)
                return true;
        }
    return false;
}

TEST(Painting, PolylineArcsFollowTheirCircles) {
    const struct {
        const char* name;
        Vec2 from, to; // in the polyline's own coordinates
        double bulge;
        bool upsideDown; // extrusion (0, 0, -1): x runs the other way
        Vec2 centre;     // of the arc in the world
        double startAngle, sweep;
    } cases[] = {
        {"half, clockwise", {60, 20}, {140, 20}, -1, false, {100, 20}, kPi, -kPi},
        {"quarter", {140, 20}, {100, 60}, std::tan(kPi / 8), false, {100, 20}, 0, kPi / 2},
        {"three quarters",
         {140, 50},
         {100, 10},
         std::tan(3 * kPi / 8),
         false,
         {100, 50},
         0,
         3 * kPi / 2},
        {"half, seen from below", {-60, 20}, {-140, 20}, 1, true, {100, 20}, 0, kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            auto& pool = b.drawing().polyVertices;
            LwPolyline arc;
            arc.vertices = {std::uint32_t(pool.size()), 2};
            // The bulge sits on the vertex the segment starts from. The last vertex's bulge is 0.
            pool.push_back({{c.from.x, c.from.y, 0}, 0, 0, c.bulge});
            pool.push_back({{c.to.x, c.to.y, 0}, 0, 0, 0});
            arc.props.color = Color::fromIndex(7);
            if (c.upsideDown) {
                // Stores the index of the entry pushed next, so the extrusion pool's size is read
                // before the push.
                arc.props.extrusion = std::uint32_t(b.drawing().extrusions.size());
                b.drawing().extrusions.push_back({0, 0, -1});
            }
            b.add(arc);
        });
        const QImage image = paint(drawing, kBlack);
        const double radius = 40;
        // Points 1 to 23 of 24 avoid the exact ends. Each point must have ink within one pixel.
        for (int i = 1; i < 24; ++i) {
            const double a = c.startAngle + c.sweep * i / 24;
            EXPECT_TRUE(
                litNear(image, unitView(),
                        {c.centre.x + radius * std::cos(a), c.centre.y + radius * std::sin(a)}))
                << "angle " << a;
        }
        // The middle of the part of the circle the arc leaves out stays dark.
        const double gap =
            c.startAngle + c.sweep + (2 * kPi - std::abs(c.sweep)) / 2 * (c.sweep > 0 ? 1 : -1);
        // Aims at the middle of the missing part, moving on in the sweep's direction. For three
        // quarters: 0 + 3π/2 + (π/2)/2 = 7π/4, near (128.3, 21.7).
        EXPECT_FALSE(
            litNear(image, unitView(),
                    {c.centre.x + radius * std::cos(gap), c.centre.y + radius * std::sin(gap)}));
        EXPECT_FALSE(litNear(image, unitView(), c.centre));
        const double arcLength = radius * std::abs(c.sweep);
        // The ink count should match the arc length in pixels to within 30%. A quarter arc is
        // about 62.8, allowing 44 to 82.
        EXPECT_NEAR(countNot(image, kBlack), arcLength, arcLength * 0.3);
    }
}

// Arcs and elliptical arcs are recorded from their start and drawn by
// turning a step at a time: wherever they start, their pixels follow the curve
// from the start to the end angle and leave the rest dark.
TEST(Painting, ArcsAndEllipseArcsFollowTheirCurves) {
    const struct {
        const char* name;
        double radius, ratio; // the minor radius is ratio times the major
        double start, sweep;  // counter-clockwise, radians
    } cases[] = {
        {"arc from 0", 40, 1, 0, kPi / 2},
        {"arc over the start of the turn", 40, 1, 5.5, 2.0},
        {"arc starting beyond a turn", 40, 1, 2 * kPi + 3.5, 1.5},
        {"nearly whole arc", 40, 1, 1, 2 * kPi - 0.6},
        {"elliptical arc", 80, 0.5, 2.5, 3.5},
    };
    const Vec2 centre{100, 50};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            // A ratio of 1 uses an Arc and anything else an Ellipse. In both, the end is start
            // plus sweep, which may pass 2π as the cases need.
            if (c.ratio == 1) {
                Arc arc;
                arc.center = {centre.x, centre.y, 0};
                arc.radius = c.radius;
                arc.startAngle = c.start;
                arc.endAngle = c.start + c.sweep;
                arc.props.color = Color::fromIndex(7);
                b.add(arc);
            } else {
                Ellipse ellipse;
                ellipse.center = {centre.x, centre.y, 0};
                ellipse.majorAxis = {c.radius, 0, 0};
                ellipse.ratio = c.ratio;
                ellipse.startParam = c.start;
                ellipse.endParam = c.start + c.sweep;
                ellipse.props.color = Color::fromIndex(7);
                b.add(ellipse);
            }
        });
        const QImage image = paint(drawing, kBlack);
        // The point at parameter t. For the ellipse t is the parameter, not the polar angle, which
        // matches startParam and endParam.
        const auto at = [&](double t) {
            return Vec2{centre.x + c.radius * std::cos(t),
                        centre.y + c.ratio * c.radius * std::sin(t)};
        };
        for (int i = 0; i <= 24; ++i)
            EXPECT_TRUE(litNear(image, unitView(), at(c.start + c.sweep * i / 24))) << i;
        // Dark from a few pixels beyond either end.
        const double beyond = 5 / (c.ratio * c.radius);
        // On both curves a step of 5 / (minor radius) in the parameter moves at least 5 units:
        // 0.125 for radius 40 and for minor 40. The third point is the middle of the missing part;
        // for the nearly whole arc that is 1 + 5.683 + 0.3.
        for (const double t : {c.start - beyond, c.start + c.sweep + beyond,
                               c.start + c.sweep + (2 * kPi - c.sweep) / 2})
            EXPECT_FALSE(litNear(image, unitView(), at(t))) << t;
        EXPECT_FALSE(litNear(image, unitView(), centre));
    }
}

TEST(Painting, SmallCirclesAreRoundAndWhole) {
    for (const double radius : {1.6, 4.0, 12.3, 30.0, 90.0}) {
        SCOPED_TRACE(radius);
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            Circle c;
            c.center = {100.5, 50.5, 0};
            c.radius = radius;
            c.props.color = Color::fromIndex(7);
            b.add(c);
        });
        // A 200 × 200 view centred on the circle keeps even radius 90 inside the picture.
        const ViewTransform view(QSize(200, 200), {100.5, 50.5}, 1);
        const QImage image = paint(drawing, kBlack, view);
        for (int i = 0; i < 36; ++i) {
            const double a = 2 * kPi * i / 36;
            EXPECT_TRUE(
                litNear(image, view, {100.5 + radius * std::cos(a), 50.5 + radius * std::sin(a)}))
                << "angle " << a;
        }
        EXPECT_FALSE(litNear(image, view, {100.5 + radius / 2, 50.5}));
        // The 30% band plus 4 pixels leaves room for tiny circles: radius 1.6 has a circumference
        // of about 10.1 and is allowed roughly ±7.
        EXPECT_NEAR(countNot(image, kBlack), 2 * kPi * radius, 2 * kPi * radius * 0.3 + 4);
    }
}

TEST(Painting, SubPixelEntitiesBecomeDots) {
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        Circle c;
        c.center = {50, 50, 0};
        // The circle is far smaller than one pixel. It must still light exactly one pixel, the one
        // at its centre.
        c.radius = 0.2;
        c.props.color = Color::fromIndex(7);
        b.add(c);
    });
    const QImage image = paint(drawing, kBlack);
    EXPECT_EQ(countNot(image, kBlack), 1);
    EXPECT_EQ(image.pixel(unitView().toPixel({50, 50}).toPoint()), kWhite);
}

} // namespace
} // namespace cad::render
