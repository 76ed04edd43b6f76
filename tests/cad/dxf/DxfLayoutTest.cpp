// Paper space in DXF files: the layouts of the OBJECTS section with their
// paper and blocks, and the viewports with the view they show.

#include "DxfBuilder.h"

#include "cad/ModelCheck.h"
#include "cad/dxf/DxfReader.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace cad;
using dxftest::Groups;

namespace {

Groups concat(std::initializer_list<Groups> parts) {
    Groups all;
    for (const Groups& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Groups section(const std::string& name, const Groups& content) {
    return concat({{{0, "SECTION"}, {2, name}}, content, {{0, "ENDSEC"}}});
}

// Block records of model space and two paper spaces, and the layers "0" and
// "HIDDEN" with handles.
Groups tables() {
    return section("TABLES", {{0, "TABLE"},
                              {2, "LAYER"},
                              {0, "LAYER"},
                              {5, "10"},
                              {2, "0"},
                              {0, "LAYER"},
                              {5, "11"},
                              {2, "HIDDEN"},
                              {0, "ENDTAB"},
                              {0, "TABLE"},
                              {2, "BLOCK_RECORD"},
                              {0, "BLOCK_RECORD"},
                              {5, "1F"},
                              {2, "*Model_Space"},
                              {0, "BLOCK_RECORD"},
                              {5, "D2"},
                              {2, "*Paper_Space"},
                              {0, "BLOCK_RECORD"},
                              {5, "D6"},
                              {2, "*Paper_Space0"},
                              {0, "ENDTAB"}});
}

Groups block(const std::string& name, const std::string& record, const Groups& entities = {}) {
    return concat({{{0, "BLOCK"}, {330, record}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}},
                   entities,
                   {{0, "ENDBLK"}}});
}

// A LAYOUT whose plot settings use the codes 1, 70 and 330 that the layout's
// own part uses for other things.
Groups layout(const std::string& name, const std::string& tab, const std::string& record) {
    return {{0, "LAYOUT"},     {5, "99"},     {330, "1A"},         {100, "AcDbPlotSettings"},
            {1, "Page setup"}, {40, "7.5"},   {41, "20"},          {42, "7.5"},
            {43, "20"},        {44, "210"},   {45, "297"},         {46, "1"},
            {47, "2"},         {70, "688"},   {72, "1"},           {73, "1"},
            {142, "2"},        {143, "1"},    {100, "AcDbLayout"}, {1, name},
            {70, "1"},         {71, tab},     {10, "-20"},         {20, "-7.5"},
            {11, "277"},       {21, "202.5"}, {330, record}};
}

Drawing read(const Groups& groups) {
    return readDxf(dxftest::bytes(dxftest::text(groups)));
}

} // namespace

TEST(DxfLayouts, ReadsLayoutsInTabOrderWithTheirPaperAndBlocks) {
    const Groups viewport = {{0, "VIEWPORT"}, {67, "1"}, {10, "5"}, {20, "6"},
                             {40, "8"},       {41, "4"}, {69, "2"}};
    const Drawing d = read(concat(
        {section("HEADER", {{9, "$ACADVER"}, {1, "AC1015"}}),
         tables(),
         section("BLOCKS", concat({block("*Model_Space", "1F"), block("*Paper_Space", "D2"),
                                   block("*Paper_Space0", "D6", {{0, "CIRCLE"}, {40, "1"}})})),
         section("ENTITIES", concat({viewport, {{0, "LINE"}, {11, "1"}}})),
         section("OBJECTS", concat({layout("Second", "2", "D6"), layout("Model", "0", "1F"),
                                    layout("First", "1", "D2")})),
         {{0, "EOF"}}}));
    EXPECT_EQ(findModelFault(d), "");
    EXPECT_EQ(d.modelSpaceEntities().size(), 1u);
    ASSERT_EQ(d.layouts.size(), 2u);
    const Layout& first = d.layouts[0];
    EXPECT_EQ(d.text(first.name), "First");
    EXPECT_EQ(first.tabOrder, 1);
    EXPECT_EQ(d.text(d.blocks[first.block].name), "*Paper_Space");
    const auto firstEntities = d.entities(d.blocks[first.block].entities);
    ASSERT_EQ(firstEntities.size(), 1u);
    ASSERT_EQ(firstEntities[0].type, EntityType::Viewport);
    const Viewport& v = d.get<Viewport>(firstEntities[0].index);
    EXPECT_EQ(v.center, (Vec3{5, 6, 0}));
    EXPECT_EQ(v.width, 8);
    EXPECT_EQ(v.id, 2);
    const PaperSetup& paper = first.paper;
    EXPECT_EQ(paper.width, 210);
    EXPECT_EQ(paper.height, 297);
    EXPECT_EQ(paper.leftMargin, 7.5);
    EXPECT_EQ(paper.bottomMargin, 20);
    EXPECT_EQ(paper.plotOrigin, (Vec2{1, 2}));
    EXPECT_EQ(paper.units, 1);
    EXPECT_EQ(paper.rotation, 1);
    EXPECT_EQ(paper.scale, 0.5);
    EXPECT_EQ(first.limitsMin, (Vec2{-20, -7.5}));
    EXPECT_EQ(first.limitsMax, (Vec2{277, 202.5}));
    EXPECT_EQ(d.text(d.layouts[1].name), "Second");
    EXPECT_EQ(d.entities(d.blocks[d.layouts[1].block].entities)[0].type, EntityType::Circle);
}

TEST(DxfLayouts, ReadsTheViewOfAViewportAndTheLayersItFreezes) {
    const Groups viewport = {{0, "VIEWPORT"}, {8, "0"},    {10, "100"}, {20, "50"},  {40, "80"},
                             {41, "60"},      {68, "2"},   {69, "3"},   {12, "40"},  {22, "30"},
                             {16, "0"},       {26, "0"},   {36, "-1"},  {17, "1"},   {27, "2"},
                             {37, "0"},       {45, "120"}, {51, "90"},  {331, "11"}, {341, "77"},
                             {90, "65536"},   {340, "2A"}};
    Groups off = viewport;
    off[6] = {68, "0"};
    Groups offByFlag = viewport;
    offByFlag[offByFlag.size() - 2] = {90, "131072"};
    const Drawing d = read(
        concat({tables(), section("ENTITIES", concat({viewport, off, offByFlag})), {{0, "EOF"}}}));
    EXPECT_EQ(findModelFault(d), "");
    ASSERT_EQ(d.entityCount(EntityType::Viewport), 3u);
    const Viewport& v = d.get<Viewport>(0);
    EXPECT_EQ(v.viewCenter, (Vec2{40, 30}));
    EXPECT_EQ(v.viewHeight, 120);
    EXPECT_EQ(v.viewDirection, (Vec3{0, 0, -1}));
    EXPECT_EQ(v.viewTarget, (Vec3{1, 2, 0}));
    EXPECT_DOUBLE_EQ(v.twist, std::numbers::pi / 2);
    EXPECT_TRUE(v.on);
    // The handle that names no layer is passed over.
    const auto frozen = Drawing::slice(d.layerLists, v.frozenLayers);
    ASSERT_EQ(frozen.size(), 1u);
    EXPECT_EQ(d.text(d.layers[frozen[0]].name), "HIDDEN");
    EXPECT_EQ(v.clipBoundary, 0x2Au);
    EXPECT_FALSE(d.get<Viewport>(1).on);
    EXPECT_FALSE(d.get<Viewport>(2).on);
    // Without the flag of a non-rectangular clip the boundary is not used.
    EXPECT_EQ(d.get<Viewport>(2).clipBoundary, 0u);
}

// Release 12 files keep a viewport's view in its extended data of the application "ACAD";
// where the viewport's groups give a view, they hold, and the data of another application
// is not taken for it.
TEST(DxfLayouts, ReadsTheViewARelease12ViewportKeepsInItsExtendedData) {
    const Groups mview = {
        {1000, "MVIEW"},  {1002, "{"},    {1070, "16"}, {1010, "1"},  {1020, "2"},   {1030, "0"},
        {1010, "0"},      {1020, "0"},    {1030, "-1"}, {1040, "90"}, {1040, "120"}, {1040, "40"},
        {1040, "30"},     {1040, "50"},   {1040, "0"},  {1040, "0"},  {1070, "0"},   {1002, "{"},
        {1003, "HIDDEN"}, {1003, "NONE"}, {1002, "}"},  {1002, "}"}};
    const Groups viewport = {{0, "VIEWPORT"}, {8, "0"},   {10, "100"}, {20, "50"},
                             {40, "80"},      {41, "60"}, {68, "2"}};
    const Drawing d = read(concat({tables(),
                                   section("ENTITIES", concat({viewport,
                                                               {{1001, "ACAD"}},
                                                               mview,
                                                               viewport,
                                                               {{12, "5"}, {22, "6"}},
                                                               {{45, "10"}, {1001, "ACAD"}},
                                                               mview,
                                                               viewport,
                                                               {{1001, "OTHER"}},
                                                               mview})),
                                   {{0, "EOF"}}}));
    EXPECT_EQ(findModelFault(d), "");
    ASSERT_EQ(d.entityCount(EntityType::Viewport), 3u);
    const Viewport& extended = d.get<Viewport>(0);
    EXPECT_EQ(extended.viewTarget, (Vec3{1, 2, 0}));
    EXPECT_EQ(extended.viewDirection, (Vec3{0, 0, -1}));
    EXPECT_DOUBLE_EQ(extended.twist, std::numbers::pi / 2);
    EXPECT_EQ(extended.viewHeight, 120);
    EXPECT_EQ(extended.viewCenter, (Vec2{40, 30}));
    // A name that is no layer of the drawing is passed over.
    const auto frozen = Drawing::slice(d.layerLists, extended.frozenLayers);
    ASSERT_EQ(frozen.size(), 1u);
    EXPECT_EQ(d.text(d.layers[frozen[0]].name), "HIDDEN");
    const Viewport& grouped = d.get<Viewport>(1);
    EXPECT_EQ(grouped.viewHeight, 10);
    EXPECT_EQ(grouped.viewCenter, (Vec2{5, 6}));
    EXPECT_EQ(d.get<Viewport>(2).viewHeight, 0);
}
