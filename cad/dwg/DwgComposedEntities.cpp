// Readers of the DWG entities drawn through a block they compose:
// tolerances, meshes, underlays and OLE frames.

#include "cad/dwg/DwgEntities.h"

#include "cad/composed/MeshEdges.h"
#include "cad/composed/Tolerance.h"
#include "cad/composed/UnderlayFrame.h"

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

namespace {

// Counts come from the file: the reader's end stops a count that runs past
// the data, so nothing is reserved ahead.
std::uint32_t count(BitReader& r) {
    return std::uint32_t(std::max(r.bitLong(), 0));
}

} // namespace

void readMesh(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    auto& r = o.data;
    MeshCage mesh;
    r.bitShort(); // version
    r.bit();      // blend crease
    for (std::uint32_t i = 0, n = count(r); i < n; ++i)
        r.bitPoint3(); // the vertices of the subdivided mesh
    for (std::uint32_t i = 0, n = count(r); i < n; ++i)
        mesh.vertices.push_back(r.bitPoint3());
    for (std::uint32_t i = 0, n = count(r); i < n; ++i)
        mesh.faceList.push_back(r.bitLong());
    for (std::uint32_t i = 0, n = count(r); i < n; ++i) {
        const std::int64_t from = r.bitLong();
        mesh.edges.emplace_back(from, r.bitLong());
    }
    BlockSketch sketch = composedSketch(c, o, owner, "MESH");
    composeMesh(sketch, mesh);
}

void readUnderlay(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    auto& r = o.data;
    UnderlayFrame underlay;
    underlay.normal = r.bitPoint3();
    underlay.insertion = r.bitPoint3();
    underlay.rotation = r.bitDouble();
    underlay.scale = r.bitPoint3();
    r.rawChar(); // flags
    r.rawChar(); // contrast
    r.rawChar(); // fade
    for (std::uint32_t i = 0, n = count(r); i < n; ++i)
        underlay.boundary.push_back(r.rawPoint2());
    const std::string_view type = objectType(c.file, o.type).name;
    BlockSketch sketch = composedSketch(c, o, owner, type);
    composeUnderlay(sketch, underlay);
}

} // namespace cad::dwg
