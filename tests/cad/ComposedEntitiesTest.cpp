// Entities drawn through composed blocks: where a multileader's arrow, lines,
// landing and text go, and the boxes of a tolerance's frame.

#include "cad/DrawingBuilder.h"
#include "cad/composed/Multileader.h"
#include "cad/composed/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace cad;

namespace {

struct Composed {
    Drawing drawing;
    std::vector<EntityRef> entities;

    template <class T> std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const EntityRef ref : entities)
            if (ref.type == entityTypeOf<T>)
                out.push_back(&drawing.get<T>(ref.index));
        return out;
    }
    std::vector<Vec3> points(const Polyline& p) const {
        std::vector<Vec3> out;
        for (const PolyVertex& v : Drawing::slice(drawing.polyVertices, p.vertices))
            out.push_back(v.position);
        return out;
    }
};

Composed compose(const std::function<void(BlockSketch&)>& draw) {
    Composed out;
    DrawingBuilder builder(out.drawing);
    const BlockIndex block = referComposedBlock(builder, kNoBlock, "TEST", byBlockProps());
    BlockSketch sketch(builder, block);
    draw(sketch);
    builder.finish();
    const auto refs = out.drawing.entities(out.drawing.blocks[block].entities);
    out.entities.assign(refs.begin(), refs.end());
    return out;
}

void expectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

} // namespace

// A leader from its tip at (4, -3) to the landing at (10, 5), the dogleg 2
// long to the right, an arrow 1 long: the line starts where the arrow's base
// is, 1 along the direction (0.6, 0.8) from the tip.
TEST(ComposedEntities, AMultileaderPutsItsArrowLandingAndTextWhereItsDataSays) {
    const double kHalfRoot = std::sqrt(0.5);
    struct Case {
        bool dogleg;
        std::vector<Vec3> line;
        Vec3 arrowBase;
    };
    const Case cases[] = {
        {true, {{4.6, -2.2, 0}, {10, 5, 0}, {12, 5, 0}}, {4.6, -2.2, 0}},
        // Without a dogleg the line runs straight to the content's side, along
        // (8, 8) from the tip.
        {false,
         {{4 + kHalfRoot, -3 + kHalfRoot, 0}, {12, 5, 0}},
         {4 + kHalfRoot, -3 + kHalfRoot, 0}},
    };
    for (const Case& c : cases) {
        Multileader leader;
        leader.arrowSize = 1;
        leader.look.dogleg = c.dogleg;
        MultileaderBranch branch;
        branch.landing = {10, 5, 0};
        branch.doglegLength = 2;
        MultileaderLine line;
        line.vertices = {{4, -3, 0}};
        branch.lines.push_back(line);
        leader.branches.push_back(branch);
        leader.hasText = true;
        leader.text = "Note";
        leader.textLocation = {13, 6, 0};
        leader.textHeight = 0.5;
        const Composed d = compose([&](BlockSketch& s) { composeMultileader(s, leader, nullptr); });

        const auto arrows = d.all<Solid>();
        ASSERT_EQ(arrows.size(), 1u);
        expectNear(arrows[0]->corners[0], {4, -3, 0}, "arrow tip");
        const Vec3 base = scaled(add(arrows[0]->corners[1], arrows[0]->corners[2]), 0.5);
        expectNear(base, c.arrowBase, "arrow base");

        const auto lines = d.all<Polyline>();
        ASSERT_EQ(lines.size(), 1u);
        const auto points = d.points(*lines[0]);
        ASSERT_EQ(points.size(), c.line.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            expectNear(points[i], c.line[i], "leader line");

        const auto texts = d.all<MText>();
        ASSERT_EQ(texts.size(), 1u);
        expectNear(texts[0]->insertion, {13, 6, 0}, "text");
        EXPECT_EQ(d.drawing.text(texts[0]->content), "Note");
        EXPECT_DOUBLE_EQ(texts[0]->height, 0.5);
    }
}

// Two rows: in each a square box with the characteristic's symbol, then a box
// with the tolerance's text; text height 1 and gap 0.5 make boxes 2 high.
TEST(ComposedEntities, AToleranceFrameHasItsBoxesInTheTextHeightAndGap) {
    Tolerance tolerance;
    tolerance.text = "{\\Fgdt;j}%%v0.1^J{\\Fgdt;r}%%v0.25";
    tolerance.textHeight = 1;
    tolerance.gap = 0.5;
    const Composed d = compose([&](BlockSketch& s) { composeTolerance(s, tolerance); });

    std::vector<Box2> boxes;
    for (const Polyline* p : d.all<Polyline>()) {
        Box2 box;
        for (const Vec3& v : d.points(*p))
            box.add(v.x, v.y);
        boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 4u);
    const double expected[][3] = {{0, 2, 1}, {2, -1, 1}, {0, 2, -1}, {2, -1, -1}};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_DOUBLE_EQ(boxes[i].minX, expected[i][0]) << "box " << i;
        if (expected[i][1] > 0) {
            EXPECT_DOUBLE_EQ(boxes[i].maxX, expected[i][1]) << "square box " << i;
        }
        EXPECT_DOUBLE_EQ(boxes[i].maxY, expected[i][2]) << "box " << i;
        EXPECT_DOUBLE_EQ(boxes[i].maxY - boxes[i].minY, 2) << "box " << i;
    }
    // The wider text makes the wider box; texts stand a gap in from their box.
    EXPECT_GT(boxes[3].maxX, boxes[1].maxX);
    const auto texts = d.all<Text>();
    ASSERT_EQ(texts.size(), 2u);
    expectNear(texts[0]->text.insertion, {2.5, -0.5, 0}, "first text");
    // The position symbol: a circle in the middle of the first box.
    const auto circles = d.all<Circle>();
    ASSERT_FALSE(circles.empty());
    expectNear(circles[0]->center, {1, 0, 0}, "position symbol");
}
