// Readers of the DXF entities drawn through a block they compose:
// tolerances, tables without their block, meshes, underlays and OLE frames.

#include "cad/dxf/DxfEntities.h"

#include "cad/composed/TableCells.h"
#include "cad/composed/Tolerance.h"
#include "cad/dxf/DxfEntityCommon.h"

#include <cmath>
#include <string>
#include <vector>

namespace cad::dxf {

namespace {

// The composed block of the entity just read, referenced from where it belongs.
BlockSketch composedSketch(DxfReaderContext& c, const EntityCommon& common, std::string_view type) {
    return BlockSketch(c.builder,
                       referComposedBlock(c.builder, ownerOf(c, common), type, common.props));
}

// An ACAD_TABLE's groups: its block reference (2, 10), its direction (11),
// the row heights (141) and column widths (142), then each cell from its type
// (171) with its text (1 with chunks in 2; from release 2007 also 302 with
// chunks in 303) and a text height (140).
struct TableGroups {
    std::string blockName;
    TableCells cells;
    std::vector<std::string> valueTexts; // 302/303, for cells without 1/2

    bool inCells() const { return !cells.texts.empty(); }
    void take(DxfReaderContext& c);
    // Each cell's text, from 1/2 where it has them, else from 302/303.
    void chooseTexts();
};

void TableGroups::take(DxfReaderContext& c) {
    const int code = c.group.code;
    if (code == 171) {
        cells.texts.emplace_back();
        valueTexts.emplace_back();
        return;
    }
    if (!inCells()) {
        if (c.coordinate(10, cells.insertion) || c.coordinate(11, cells.direction))
            return;
        if (code == 2 && blockName.empty())
            blockName = c.name();
        else if (code == 141)
            cells.rowHeights.push_back(c.real());
        else if (code == 142)
            cells.columnWidths.push_back(c.real());
        return;
    }
    if (code == 1 || code == 2)
        cells.texts.back() += c.text();
    else if (code == 302 || code == 303)
        valueTexts.back() += c.text();
    else if (code == 140 && cells.textHeight == 0)
        cells.textHeight = c.real();
}

void TableGroups::chooseTexts() {
    for (std::size_t i = 0; i < cells.texts.size(); ++i)
        if (cells.texts[i].empty())
            cells.texts[i] = std::move(valueTexts[i]);
}

} // namespace

void readTolerance(DxfReaderContext& c) {
    EntityCommon common;
    Tolerance tolerance;
    DimStyleIndex style = 0;
    readEntityGroups(c, common, [&] {
        if (c.coordinate(10, tolerance.insertion) || c.coordinate(11, tolerance.direction))
            return;
        if (c.group.code == 1)
            tolerance.text += c.text();
        else if (c.group.code == 3)
            style = c.builder.dimStyle(c.text());
    });
    tolerance.normal = common.normal;
    takeSizes(tolerance, c.drawing().dimStyles[style]);
    auto sketch = composedSketch(c, common, "TOLERANCE");
    composeTolerance(sketch, tolerance);
}

void readTable(DxfReaderContext& c) {
    EntityCommon common;
    TableGroups table;
    readEntityGroups(c, common, [&] { table.take(c); });
    if (!table.blockName.empty() && c.builder.blockHasEntities(table.blockName)) {
        Insert insert;
        insert.typeName = c.builder.intern("ACAD_TABLE");
        insert.blockName = c.builder.intern(table.blockName);
        insert.insertion = table.cells.insertion;
        insert.rotation = std::atan2(table.cells.direction.y, table.cells.direction.x);
        addEntity(c, insert, common, Coordinates::Object);
        return;
    }
    table.chooseTexts();
    table.cells.normal = common.normal;
    auto sketch = composedSketch(c, common, "ACAD_TABLE");
    composeTable(sketch, table.cells);
}

} // namespace cad::dxf
