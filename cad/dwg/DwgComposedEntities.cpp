// Readers of the DWG entities drawn through a block they compose:
// tolerances, meshes, underlays and OLE frames.

#include "cad/dwg/DwgEntities.h"

#include "cad/composed/Tolerance.h"

namespace cad::dwg {

BlockSketch composedSketch(DwgReaderContext& c, const DwgObject& o, BlockIndex owner,
                           std::string_view type) {
    return BlockSketch(c.builder, referComposedBlock(c.builder, owner, type, c.props(o)));
}

void readTolerance(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    auto& r = o.data;
    Tolerance tolerance;
    std::optional<std::pair<double, double>> ownSizes;
    if (!c.since(Release::R2000)) {
        r.bitShort();
        const double height = r.bitDouble();
        ownSizes = {height, r.bitDouble()};
    }
    tolerance.insertion = r.bitPoint3();
    tolerance.direction = r.bitPoint3();
    tolerance.normal = r.bitPoint3();
    tolerance.text = o.text();
    const auto style = o.handles.handle().resolve(o.handle);
    takeSizes(tolerance,
              c.builder.drawing()
                  .dimStyles[DwgReaderContext::lookup(c.dimStyles, style, DimStyleIndex(0))]);
    if (ownSizes) {
        tolerance.textHeight = ownSizes->first;
        tolerance.gap = ownSizes->second;
    }
    BlockSketch sketch = composedSketch(c, o, owner, "TOLERANCE");
    composeTolerance(sketch, tolerance);
}

} // namespace cad::dwg
