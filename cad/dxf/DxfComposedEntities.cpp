// Readers of the DXF entities drawn through a block they compose:
// tolerances, tables without their block, meshes, underlays and OLE frames.

#include "cad/dxf/DxfEntities.h"

#include "cad/composed/MeshEdges.h"
#include "cad/composed/TableCells.h"
#include "cad/composed/Tolerance.h"
#include "cad/composed/UnderlayFrame.h"
#include "cad/dxf/DxfEntityCommon.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace cad::dxf {

namespace {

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

namespace {

// A MESH's groups: its vertices (10) after their count (92), then the face
// list (90 values after its size in 93) and the edges (pairs of 90 values
// after their count in 94).
class MeshGroups {
public:
    void take(DxfReaderContext& c) {
        switch (c.group.code) {
        case 10:
            mesh_.vertices.emplace_back();
            c.coordinate(10, mesh_.vertices.back());
            break;
        case 20:
        case 30:
            if (!mesh_.vertices.empty())
                c.coordinate(10, mesh_.vertices.back());
            break;
        case 93:
            list_ = List::Faces;
            break;
        case 94:
            list_ = List::Edges;
            break;
        case 95:
            list_ = List::None;
            break;
        case 90:
            takeListValue(c.integer());
            break;
        default:
            break;
        }
    }
    const MeshCage& mesh() const { return mesh_; }

private:
    void takeListValue(std::int64_t value) {
        if (list_ == List::Faces) {
            mesh_.faceList.push_back(value);
        } else if (list_ == List::Edges) {
            if (edgeStart_) {
                mesh_.edges.emplace_back(*edgeStart_, value);
                edgeStart_.reset();
            } else {
                edgeStart_ = value;
            }
        }
    }

    enum class List { None, Faces, Edges };
    MeshCage mesh_;
    List list_ = List::None;
    std::optional<std::int64_t> edgeStart_;
};

} // namespace

void readMesh(DxfReaderContext& c) {
    EntityCommon common;
    MeshGroups mesh;
    readEntityGroups(c, common, [&] { mesh.take(c); });
    auto sketch = composedSketch(c, common, "MESH");
    composeMesh(sketch, mesh.mesh());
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

void readUnderlay(DxfReaderContext& c) {
    const std::string type(c.name());
    EntityCommon common;
    UnderlayFrame underlay;
    readEntityGroups(c, common, [&] {
        if (c.coordinate(10, underlay.insertion))
            return;
        switch (c.group.code) {
        case 11:
            underlay.boundary.push_back({c.real(), 0});
            break;
        case 21:
            if (!underlay.boundary.empty())
                underlay.boundary.back().y = c.real();
            break;
        case 41:
            underlay.scale.x = c.real();
            break;
        case 42:
            underlay.scale.y = c.real();
            break;
        case 50:
            underlay.rotation = c.angle();
            break;
        default:
            break;
        }
    });
    underlay.normal = common.normal;
    auto sketch = composedSketch(c, common, type);
    composeUnderlay(sketch, underlay);
}

void readOleFrame(DxfReaderContext& c) {
    EntityCommon common;
    Vec3 upperLeft, lowerRight;
    readEntityGroups(c, common,
                     [&] { c.coordinate(10, upperLeft) || c.coordinate(11, lowerRight); });
    auto sketch = composedSketch(c, common, "OLE2FRAME");
    composeOleFrame(sketch, upperLeft, lowerRight);
}

} // namespace cad::dxf
