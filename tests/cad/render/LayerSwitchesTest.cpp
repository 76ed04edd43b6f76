// Layers a user switches on or off in a view, over the drawing's own states: a
// layer switched off hides what lies on it, though a block reference on it
// still draws what its block holds on other layers; a frozen layer switched on
// shows again; viewports freeze layers on top of that.

#include "DrawingFixture.h"

#include <gtest/gtest.h>

namespace cad::render {
namespace {

using namespace test;

// A reference on layer TAGS (frozen in the drawing when asked) to a block with
// a line on layer 0, which takes the reference's layer, and a circle on DETAIL.
Drawing referenceDrawing(bool tagsFrozen) {
    return makeDrawing([&](DrawingBuilder& b) {
        Layer tags;
        tags.frozen = tagsFrozen;
        b.defineLayer("TAGS", tags);
        const LayerIndex detail = b.defineLayer("DETAIL", Layer{});
        b.beginBlock("B", Block{});
        b.add(line({0, 0}, {1, 0}));
        Circle circle;
        circle.radius = 1;
        circle.props.layer = detail;
        b.add(circle);
        b.endBlock();
        Insert insert = insertOf(b, "B");
        insert.props.layer = b.layer("TAGS");
        b.add(insert);
    });
}

TEST(LayerSwitches, ShowAndHideLayersOverTheDrawingsStates) {
    struct Case {
        const char* name;
        bool tagsFrozen;
        std::vector<std::pair<const char*, bool>> switches;
        std::size_t lines, arcs;
    };
    const Case cases[] = {
        {"as drawn", false, {}, 1, 1},
        {"reference's layer off", false, {{"TAGS", false}}, 0, 1},
        {"a block's own layer off", false, {{"DETAIL", false}}, 1, 0},
        {"reference's layer frozen", true, {}, 0, 0},
        {"frozen layer switched on", true, {{"TAGS", true}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing drawing = referenceDrawing(c.tagsFrozen);
        SceneContent content;
        for (const auto& [name, shown] : c.switches)
            content.layers[drawing.findLayer(name)] = shown;
        const auto scene = Scene::build(drawing, {}, content);
        EXPECT_EQ(primitivesOf(*scene, PrimitiveKind::Polyline).size(), c.lines);
        EXPECT_EQ(primitivesOf(*scene, PrimitiveKind::EllipseArc).size(), c.arcs);
    }
}

TEST(LayerSwitches, AViewportFreezesLayersTheUserShows) {
    const Drawing drawing = referenceDrawing(false);
    const LayerFilter shown(drawing, {{drawing.findLayer("DETAIL"), true}});
    const LayerIndex detail[] = {drawing.findLayer("DETAIL")};
    EXPECT_EQ(shown.state(detail[0]), LayerState::Shown);
    EXPECT_EQ(shown.freezing(detail).state(detail[0]), LayerState::Frozen);
    EXPECT_EQ(shown.freezing(detail).state(drawing.findLayer("TAGS")), LayerState::Shown);
}

} // namespace
} // namespace cad::render
