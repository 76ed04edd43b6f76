// Readers of the DXF entities drawn through a block they compose:
// tolerances, meshes, underlays and OLE frames.

#include "cad/dxf/DxfEntities.h"

#include "cad/composed/Tolerance.h"
#include "cad/dxf/DxfEntityCommon.h"

#include <optional>

namespace cad::dxf {

namespace {

// The composed block of the entity just read, referenced from the current
// block or model space; none for an entity of paper space.
std::optional<BlockSketch> composedSketch(DxfReaderContext& c, const EntityCommon& common,
                                          std::string_view type) {
    if (common.paperSpace && !c.builder.inBlock())
        return std::nullopt;
    const BlockIndex block =
        referComposedBlock(c.builder, c.builder.currentBlock(), type, common.props);
    return BlockSketch(c.builder, block);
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
    if (auto sketch = composedSketch(c, common, "TOLERANCE"))
        composeTolerance(*sketch, tolerance);
}

} // namespace cad::dxf
