// The scene's budget: what one drawing, one block reference and one entity may
// record, and the drawings that would otherwise run on for ever.

#include "cad/render/SceneBudget.h"
#include "DrawingFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace cad::render {
namespace {

using namespace test;

TEST(SceneBudget, ScopesBoundWhatIsSpentInsideThem) {
    SceneLimits limits;
    limits.drawing = {10, 100, 100, 100};
    limits.expansion = {6, 100, 100, 100};
    limits.entity = {2, 100, 100, kUnbounded};
    SceneBudget budget(limits);
    {
        const auto reference = budget.expansionScope();
        EXPECT_TRUE(budget.spend({.primitives = 1}));
        {
            // A reference nested in another counts toward the outer one.
            const auto nested = budget.expansionScope();
            const auto entity = budget.entityScope();
            EXPECT_EQ(budget.left().primitives, 2u);
            EXPECT_TRUE(budget.spend({.primitives = 2}));
            EXPECT_FALSE(budget.spend({.primitives = 1}));
        }
        EXPECT_EQ(budget.left().primitives, 3u);
        EXPECT_TRUE(budget.spend({.primitives = 3}));
        EXPECT_TRUE(budget.exhausted());
    }
    EXPECT_EQ(budget.left().primitives, 4u);
    EXPECT_FALSE(budget.exhausted());
    EXPECT_TRUE(budget.truncated());
    EXPECT_FALSE(budget.spend({.primitives = 1, .points = 101}));
    EXPECT_EQ(budget.left().points, 100u);
}

TEST(SceneBudget, AReferenceThatMultipliesLeavesRoomForTheRestOfTheDrawing) {
    // 10^9 lines through nine levels of ten references each, then one line.
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        addFanOutBlocks(b, 9);
        b.add(insertOf(b, "L9"));
        b.add(line({-5, -5}, {-4, -4}));
    });
    SceneLimits limits;
    limits.drawing.primitives = 1000;
    limits.expansion.primitives = 500;
    const auto scene = Scene::build(drawing, limits);
    EXPECT_TRUE(scene->truncated());
    const auto& primitives = scene->recording().primitives();
    EXPECT_EQ(primitives.size(), 501u);
    EXPECT_EQ(primitives.back().source, 1u);
}

TEST(SceneBudget, EveryArrayCellCountsEvenOfAnEmptyBlock) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty block" : "block of a line");
        const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
            b.beginBlock("CELL", Block{});
            if (!empty)
                b.add(line({0, 0}, {1, 1}));
            b.endBlock();
            Insert array = insertOf(b, "CELL");
            array.rows = array.columns = 65535;
            array.rowSpacing = array.columnSpacing = 2;
            b.add(array);
        });
        SceneLimits limits;
        limits.drawing.visits = limits.expansion.visits = 100000;
        const auto scene = Scene::build(drawing, limits);
        EXPECT_TRUE(scene->truncated());
        EXPECT_LE(scene->recording().size(), empty ? 0u : 50000u);
    }
}

// A square hatch, 100 units a side, of one family of pattern lines at 45
// degrees `spacing` apart through `base`, dashed.
Hatch patternSquare(DrawingBuilder& b, Vec2 base, double spacing, std::vector<double> dashes) {
    Drawing& d = b.drawing();
    Hatch hatch;
    hatch.paths = {std::uint32_t(d.hatchPaths.size()), 1};
    d.hatchPaths.push_back({0, {std::uint32_t(d.hatchEdges.size()), 4}});
    const Vec2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i) {
        HatchEdge edge;
        edge.start = corners[i];
        edge.end = corners[(i + 1) % 4];
        d.hatchEdges.push_back(edge);
    }
    HatchPatternLine lines;
    lines.angle = std::numbers::pi / 4;
    lines.base = base;
    lines.offset = {-spacing / std::numbers::sqrt2, spacing / std::numbers::sqrt2};
    lines.dashes = {std::uint32_t(d.reals.size()), std::uint32_t(dashes.size())};
    d.reals.insert(d.reals.end(), dashes.begin(), dashes.end());
    hatch.patternLines = {std::uint32_t(d.hatchPatternLines.size()), 1};
    d.hatchPatternLines.push_back(lines);
    return hatch;
}

// The segments of the scene's first Segments primitive.
std::vector<std::pair<Vec2, Vec2>> hatchSegments(const Scene& scene) {
    std::vector<std::pair<Vec2, Vec2>> out;
    const auto found = primitivesOf(scene, PrimitiveKind::Segments);
    if (found.empty())
        return out;
    const auto pts = scene.recording().pointsOf(*found[0]);
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2)
        out.emplace_back(pts[i], pts[i + 1]);
    return out;
}

TEST(SceneBudget, PatternLinesThroughABasePointFarAwayAreDrawnAsNearby) {
    // Lines 1 apart across the square's diagonal: 141 of them, 10^4 long in all.
    const struct {
        Vec2 base;
        std::size_t lines;
    } cases[] = {
        {{0, 0}, 141},
        {{1e20, -1e20}, 141}, // across the lines
        {{1e20, 1e20}, 141},  // along them
        {{3.3e300, 1.7e299}, 141},
        {{1e308, -1e308}, 141},
        {{std::numeric_limits<double>::infinity(), 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base.x << ", " << c.base.y);
        const Drawing drawing =
            makeDrawing([&](DrawingBuilder& b) { b.add(patternSquare(b, c.base, 1, {})); });
        const auto scene = sceneOf(drawing);
        const auto segments = hatchSegments(*scene);
        EXPECT_NEAR(double(segments.size()), double(c.lines), 1);
        double length = 0;
        for (const auto& [a, b] : segments)
            length += std::hypot(b.x - a.x, b.y - a.y);
        EXPECT_NEAR(length, c.lines == 0 ? 0 : 1e4, 10);
        EXPECT_FALSE(scene->truncated());
    }
}

TEST(SceneBudget, PatternDashesStopAtThePointsOfOneEntity) {
    // Dashes of a millionth: fifty million on a line across the square.
    const Drawing drawing = makeDrawing([](DrawingBuilder& b) {
        b.add(patternSquare(b, {0, 0}, 10, {1e-6, -1e-6}));
        b.add(patternSquare(b, {0, 0}, 1, {1, -1}));
        b.add(line({0, 0}, {1, 1}));
    });
    SceneLimits limits;
    limits.entity.points = 4000;
    const auto scene = Scene::build(drawing, limits);
    const auto segments = primitivesOf(*scene, PrimitiveKind::Segments);
    ASSERT_EQ(segments.size(), 2u);
    // Too fine to see: solid lines, one per row.
    EXPECT_EQ(segments[0]->count / 2, 15u);
    // Dashes 2 apart on lines 1 apart: more than the points allowed, which
    // the boundary and its crossings share.
    EXPECT_LE(segments[1]->count + 4 + 2 * 141, limits.entity.points);
    EXPECT_GT(segments[1]->count, limits.entity.points / 2);
    EXPECT_TRUE(scene->truncated());
    EXPECT_EQ(primitivesOf(*scene, PrimitiveKind::Polyline).size(), 1u);
}

TEST(SceneBudget, TextsAreCutAtTheBytesOneEntityMaySpend) {
    // "é" is two bytes: the cut never splits it.
    std::string content;
    for (int i = 0; i < 2000; ++i)
        content += "é ";
    const Drawing drawing = makeDrawing([&](DrawingBuilder& b) {
        MText mtext;
        mtext.content = b.intern(content);
        b.add(mtext);
        Text text;
        text.text.content = b.intern(content);
        b.add(text);
    });
    SceneLimits limits;
    limits.entity.textBytes = 1001;
    const auto scene = Scene::build(drawing, limits);
    EXPECT_TRUE(scene->truncated());
    qsizetype characters = 0;
    for (const TextRun& run : scene->recording().texts()) {
        EXPECT_FALSE(run.text.contains(QChar::ReplacementCharacter));
        characters += run.text.size();
    }
    // 333 times "é " and one "é" per entity, the trailing space of a run dropped.
    EXPECT_GE(characters, 2 * 666);
    EXPECT_LE(characters, 2 * 667);
}

TEST(SceneBudget, FontsBeyondTheCatalogsBoundShareTheFirst) {
    FontCatalog fonts;
    const std::uint16_t first = fonts.fontFor("", "Family 0");
    std::uint16_t seventh = 0;
    for (int i = 1; i < 300; ++i) {
        const std::uint16_t id = fonts.fontFor("", QString("Family %1").arg(i));
        if (i == 7)
            seventh = id;
    }
    EXPECT_EQ(fonts.size(), FontCatalog::kMaxFonts);
    EXPECT_EQ(fonts.fontFor("", "Family 299"), first);
    EXPECT_EQ(fonts.fontFor("", "Family 7"), seventh);
}

} // namespace
} // namespace cad::render
