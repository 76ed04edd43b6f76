// Entities the DXF reader draws through blocks: tables, and the blocks it
// composes for tables without their own.

#include "DxfBuilder.h"

#include "cad/dxf/DxfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using namespace cad;
using dxftest::Groups;

namespace {

Drawing readText(const Groups& groups) {
    return readDxf(dxftest::bytes(dxftest::text(groups)));
}

const Insert& onlyInsert(const Drawing& d) {
    const auto refs = d.modelSpaceEntities();
    EXPECT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].type, EntityType::Insert);
    return d.get<Insert>(refs[0].index);
}

// The entities of the block an insert draws.
std::span<const EntityRef> blockEntities(const Drawing& d, const Insert& insert) {
    return d.entities(d.blocks[insert.block].entities);
}

// A 2-column, 2-row table with its top left corner at (10, 20): columns 4
// and 6 wide, rows 1 and 2 high.
Groups table(const std::string& blockName) {
    return {{0, "ACAD_TABLE"},  {100, "AcDbEntity"},
            {8, "0"},           {100, "AcDbBlockReference"},
            {2, blockName},     {10, "10"},
            {20, "20"},         {30, "0"},
            {100, "AcDbTable"}, {11, "0"},
            {21, "1"},          {31, "0"},
            {91, "2"},          {92, "2"},
            {141, "1"},         {141, "2"},
            {142, "4"},         {142, "6"},
            {171, "1"},         {1, "Title"},
            {171, "1"},         {1, ""},
            {171, "1"},         {91, "0"},
            {302, "Value"},     {171, "1"},
            {2, "Long "},       {1, "text"}};
}

} // namespace

TEST(DxfComposedEntities, ATableIsDrawnThroughItsBlockTurnedByItsDirection) {
    const Groups block = {{0, "BLOCK"}, {2, "*T1"}, {70, "1"},   {10, "0"},
                          {20, "0"},    {30, "0"},  {0, "LINE"}, {10, "0"},
                          {20, "0"},    {11, "10"}, {21, "0"},   {0, "ENDBLK"}};
    const Drawing d = readText(dxftest::drawing(table("*T1"), block));
    const Insert& insert = onlyInsert(d);
    EXPECT_EQ(d.text(insert.typeName), "ACAD_TABLE");
    EXPECT_EQ(d.text(d.blocks[insert.block].name), "*T1");
    EXPECT_DOUBLE_EQ(insert.insertion.x, 10);
    EXPECT_DOUBLE_EQ(insert.insertion.y, 20);
    EXPECT_DOUBLE_EQ(insert.rotation, std::numbers::pi / 2);
    EXPECT_TRUE(d.skippedEntities.empty());
}

// Without its block the table is drawn from its cells: turned a quarter (its
// rows run along y), x of the table is world y and its y (down) world x.
TEST(DxfComposedEntities, ATableWithoutItsBlockIsDrawnFromItsCells) {
    const Drawing d = readText(dxftest::drawing(table("*T9")));
    const Insert& insert = onlyInsert(d);
    EXPECT_EQ(d.text(insert.typeName), "ACAD_TABLE");
    std::vector<std::pair<Vec3, Vec3>> lines;
    std::vector<std::pair<Vec3, std::string>> texts;
    for (const EntityRef ref : blockEntities(d, insert)) {
        if (ref.type == EntityType::Line) {
            const Line& line = d.get<Line>(ref.index);
            lines.push_back({line.start, line.end});
        } else if (ref.type == EntityType::MText) {
            const MText& text = d.get<MText>(ref.index);
            texts.push_back({text.insertion, std::string(d.text(text.content))});
        }
    }
    // Three row borders across 10 units, three column borders down 3 units.
    const std::vector<std::pair<Vec3, Vec3>> expectedLines = {
        {{10, 20, 0}, {10, 30, 0}}, {{11, 20, 0}, {11, 30, 0}}, {{13, 20, 0}, {13, 30, 0}},
        {{10, 20, 0}, {13, 20, 0}}, {{10, 24, 0}, {13, 24, 0}}, {{10, 30, 0}, {13, 30, 0}}};
    ASSERT_EQ(lines.size(), expectedLines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const auto& [got, want] : {std::pair{lines[i].first, expectedLines[i].first},
                                        std::pair{lines[i].second, expectedLines[i].second}}) {
            EXPECT_NEAR(got.x, want.x, 1e-9) << "line " << i;
            EXPECT_NEAR(got.y, want.y, 1e-9) << "line " << i;
        }
    }
    // Texts in the middle of their cells; the empty cell has none.
    const std::vector<std::pair<Vec3, std::string>> expectedTexts = {
        {{10.5, 22, 0}, "Title"}, {{12, 22, 0}, "Value"}, {{12, 27, 0}, "Long text"}};
    ASSERT_EQ(texts.size(), expectedTexts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_NEAR(texts[i].first.x, expectedTexts[i].first.x, 1e-9) << texts[i].second;
        EXPECT_NEAR(texts[i].first.y, expectedTexts[i].first.y, 1e-9) << texts[i].second;
        EXPECT_EQ(texts[i].second, expectedTexts[i].second);
    }
}

namespace {

// The lines of the block the only model-space entity draws, as index pairs of
// the unit square's corners (0,0) (1,0) (1,1) (0,1).
std::set<std::pair<int, int>> squareEdges(const Drawing& d) {
    auto corner = [](const Vec3& p) {
        const bool right = p.x > 0.5, top = p.y > 0.5;
        return top ? (right ? 2 : 3) : (right ? 1 : 0);
    };
    std::set<std::pair<int, int>> edges;
    for (const EntityRef ref : blockEntities(d, onlyInsert(d))) {
        EXPECT_EQ(ref.type, EntityType::Line);
        const Line& line = d.get<Line>(ref.index);
        const int a = corner(line.start), b = corner(line.end);
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    return edges;
}

} // namespace

// Two triangles over the unit square: their sides, the shared one once, or
// the edges the mesh lists.
TEST(DxfComposedEntities, AMeshIsDrawnAsTheEdgesOfItsCage) {
    const Groups vertices = {{0, "MESH"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbSubDMesh"},
                             {71, "2"},   {72, "0"},           {91, "0"}, {92, "4"},
                             {10, "0"},   {20, "0"},           {30, "0"}, {10, "1"},
                             {20, "0"},   {30, "0"},           {10, "1"}, {20, "1"},
                             {30, "0"},   {10, "0"},           {20, "1"}, {30, "0"},
                             {93, "8"},   {90, "3"},           {90, "0"}, {90, "1"},
                             {90, "2"},   {90, "3"},           {90, "2"}, {90, "3"},
                             {90, "0"}};
    struct Case {
        Groups edges;
        std::set<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {{{94, "0"}, {95, "0"}}, {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {0, 3}}},
        {{{94, "2"}, {90, "0"}, {90, "1"}, {90, "3"}, {90, "2"}, {95, "0"}}, {{0, 1}, {2, 3}}},
        // Indices outside the vertices are left out.
        {{{94, "1"}, {90, "0"}, {90, "7"}, {95, "0"}}, {}},
    };
    for (const Case& test : cases) {
        Groups mesh = vertices;
        mesh.insert(mesh.end(), test.edges.begin(), test.edges.end());
        EXPECT_EQ(squareEdges(readText(dxftest::drawing(mesh))), test.expected);
    }
}

namespace {

// The points the composed block of the only entity draws: a closed
// polyline's vertices or a point.
std::vector<Vec3> outlinePoints(const Drawing& d) {
    const auto refs = blockEntities(d, onlyInsert(d));
    EXPECT_EQ(refs.size(), 1u);
    if (refs.empty())
        return {};
    if (refs[0].type == EntityType::Point)
        return {d.get<Point>(refs[0].index).position};
    EXPECT_EQ(refs[0].type, EntityType::Polyline);
    const Polyline& polyline = d.get<Polyline>(refs[0].index);
    EXPECT_TRUE(polyline.closed);
    std::vector<Vec3> points;
    for (const PolyVertex& v : Drawing::slice(d.polyVertices, polyline.vertices))
        points.push_back(v.position);
    return points;
}

} // namespace

// Underlays as their clip boundary in their own coordinates (scaled, turned
// about the insertion point), OLE frames as their rectangle.
TEST(DxfComposedEntities, UnderlaysAndOleFramesAreDrawnAsTheirOutline) {
    const Groups underlay = {
        {0, "PDFUNDERLAY"}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbUnderlayReference"},
        {10, "5"},          {20, "1"},           {30, "0"}, {41, "2"},
        {42, "2"},          {43, "1"},           {50, "90"}};
    auto with = [&](Groups extra) {
        Groups g = underlay;
        g.insert(g.end(), extra.begin(), extra.end());
        return g;
    };
    struct Case {
        const char* name;
        Groups entity;
        std::vector<Vec3> expected;
    };
    const Case cases[] = {
        {"rectangle",
         with({{11, "0"}, {21, "0"}, {11, "3"}, {21, "1"}}),
         {{5, 1, 0}, {5, 7, 0}, {3, 7, 0}, {3, 1, 0}}},
        {"polygon",
         with({{11, "0"}, {21, "0"}, {11, "1"}, {21, "0"}, {11, "0"}, {21, "1"}}),
         {{5, 1, 0}, {5, 3, 0}, {3, 1, 0}}},
        {"no boundary", underlay, {{5, 1, 0}}},
        {"OLE frame",
         {{0, "OLE2FRAME"},
          {100, "AcDbEntity"},
          {8, "0"},
          {100, "AcDbOle2Frame"},
          {10, "1"},
          {20, "4"},
          {30, "0"},
          {11, "3"},
          {21, "2"},
          {31, "0"}},
         {{1, 4, 0}, {3, 4, 0}, {3, 2, 0}, {1, 2, 0}}},
    };
    for (const Case& test : cases) {
        const auto points = outlinePoints(readText(dxftest::drawing(test.entity)));
        ASSERT_EQ(points.size(), test.expected.size()) << test.name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, test.expected[i].x, 1e-9) << test.name << " " << i;
            EXPECT_NEAR(points[i].y, test.expected[i].y, 1e-9) << test.name << " " << i;
        }
    }
}
