// Paper space in hand-built DWG files of every release from 2000 on: layouts
// with their paper and blocks, entities marked as paper space, viewports with
// their view, frozen layers and clipping boundary.

#include "cad/ModelCheck.h"
#include "cad/dwg/DwgReader.h"
#include "tests/cad/dwg/DwgFileBuilder.h"
#include "tests/cad/dwg/DwgLayoutObjects.h"

#include <gtest/gtest.h>

using namespace dwgtest;

TEST(DwgLayouts, ReadsLayoutsViewportsAndPaperSpaceOfEveryRelease) {
    // Release 2000 and 2004 write the layout's plot view handle instead of its string, and 2007
    // adds a visual style handle, so each release is read through its own branch.
    for (const Release release : {Release::R2000, Release::R2004, Release::R2007, Release::R2010,
                                  Release::R2013, Release::R2018}) {
        SCOPED_TRACE(versionOf(release));
        const auto file = dwgFileOf(layoutDrawingObjects(release), release);
        const cad::Drawing d = cad::readDwg(file);
        EXPECT_EQ(cad::findModelFault(d), "");
        EXPECT_TRUE(d.unreadObjects.empty());
        EXPECT_EQ(d.modelSpaceEntities().size(), 1u);
        // Three layout objects are written, but model space's own is not among these.
        ASSERT_EQ(d.layouts.size(), 2u);
        // Sheet B, tab 1 and the active layout, comes first even though its handle 0x52 follows
        // Sheet A's 0x51.
        const cad::Layout& b = d.layouts[0];
        EXPECT_EQ(d.text(b.name), "Sheet B");
        EXPECT_EQ(b.tabOrder, 1);
        EXPECT_EQ(b.paper.width, 210);
        EXPECT_EQ(b.paper.bottomMargin, 20);
        EXPECT_EQ(b.paper.plotOrigin, (cad::Vec2{1, 2}));
        EXPECT_EQ(b.paper.rotation, 1);
        // The layout stores 2 paper units for 1 drawing unit, read as 1 / 2 = 0.5.
        EXPECT_EQ(b.paper.scale, 0.5);
        EXPECT_EQ(b.limitsMin, (cad::Vec2{-20, -7.5}));
        EXPECT_EQ(b.limitsMax, (cad::Vec2{277, 202.5}));
        // Entities marked as paper space belong to the active layout's block.
        const auto onB = d.entities(d.blocks[b.block].entities);
        ASSERT_EQ(onB.size(), 1u);
        EXPECT_EQ(d.get<cad::Line>(onB[0].index).start, (cad::Vec3{5, 5, 0}));
        // The viewport reaches Sheet A through its owner handle kSheetA, not through a paper space
        // mark.
        const auto onA = d.entities(d.blocks[d.layouts[1].block].entities);
        ASSERT_EQ(onA.size(), 1u);
        ASSERT_EQ(onA[0].type, cad::EntityType::Viewport);
        const auto& v = d.get<cad::Viewport>(onA[0].index);
        EXPECT_EQ(v.center, (cad::Vec3{100, 50, 0}));
        EXPECT_EQ(v.width, 80);
        EXPECT_EQ(v.viewCenter, (cad::Vec2{40, 30}));
        EXPECT_EQ(v.viewHeight, 120);
        EXPECT_EQ(v.viewTarget, (cad::Vec3{1, 2, 0}));
        EXPECT_EQ(v.viewDirection, (cad::Vec3{0, 0, -1}));
        EXPECT_EQ(v.twist, 1.5);
        EXPECT_TRUE(v.on);
        // The clipping boundary stays the raw handle written last in the viewport's handles.
        EXPECT_EQ(v.clipBoundary, 0x60u);
        // The frozen layer comes from the viewport's handle to kHidden, resolved to a layer index.
        const auto frozen = cad::Drawing::slice(d.layerLists, v.frozenLayers);
        ASSERT_EQ(frozen.size(), 1u);
        EXPECT_EQ(d.text(d.layers[frozen[0]].name), "Hidden");
    }
}
