#pragma once
// Readers of the DWG entities the model keeps. Each reads the fields of one
// entity type, in the order files store them, and adds the entity to `owner`.

#include "cad/dwg/DwgObjectTypes.h"
#include "cad/dwg/DwgReaderContext.h"

namespace cad::dwg {

void readLine(DwgReaderContext&, DwgObject&, BlockIndex);
void readCircle(DwgReaderContext&, DwgObject&, BlockIndex);
void readArc(DwgReaderContext&, DwgObject&, BlockIndex);
void readPoint(DwgReaderContext&, DwgObject&, BlockIndex);
void readEllipse(DwgReaderContext&, DwgObject&, BlockIndex);
void readRay(DwgReaderContext&, DwgObject&, BlockIndex);
void readXLine(DwgReaderContext&, DwgObject&, BlockIndex);
void readSolid(DwgReaderContext&, DwgObject&, BlockIndex);
void readTrace(DwgReaderContext&, DwgObject&, BlockIndex);
void readFace3D(DwgReaderContext&, DwgObject&, BlockIndex);
void readImage(DwgReaderContext&, DwgObject&, BlockIndex);
void readWipeout(DwgReaderContext&, DwgObject&, BlockIndex);
void readText(DwgReaderContext&, DwgObject&, BlockIndex);
void readAttrib(DwgReaderContext&, DwgObject&, BlockIndex);
void readAttDef(DwgReaderContext&, DwgObject&, BlockIndex);
void readMText(DwgReaderContext&, DwgObject&, BlockIndex);
void readInsert(DwgReaderContext&, DwgObject&, BlockIndex);
void readMInsert(DwgReaderContext&, DwgObject&, BlockIndex);
void readPolyline2D(DwgReaderContext&, DwgObject&, BlockIndex);
void readPolyline3D(DwgReaderContext&, DwgObject&, BlockIndex);
void readPolylinePface(DwgReaderContext&, DwgObject&, BlockIndex);
void readPolylineMesh(DwgReaderContext&, DwgObject&, BlockIndex);
void readLwPolyline(DwgReaderContext&, DwgObject&, BlockIndex);
void readSpline(DwgReaderContext&, DwgObject&, BlockIndex);
void readHelix(DwgReaderContext&, DwgObject&, BlockIndex);
void readLeader(DwgReaderContext&, DwgObject&, BlockIndex);
void readMLine(DwgReaderContext&, DwgObject&, BlockIndex);
void readHatch(DwgReaderContext&, DwgObject&, BlockIndex);
void readMultileader(DwgReaderContext&, DwgObject&, BlockIndex);
void readTolerance(DwgReaderContext&, DwgObject&, BlockIndex);
// The block an entity composes, referenced from `owner` with the entity's
// properties and type name.
BlockSketch composedSketch(DwgReaderContext& c, const DwgObject& o, BlockIndex owner,
                           std::string_view type);
// The style of multileaders: what readMultileader() takes where an entity
// does not override it.
void readMultileaderStyle(DwgReaderContext& c, DwgObject& o);
// ACAD_TABLE: through its block, or from its cells where the block is missing.
void readTable(DwgReaderContext&, DwgObject&, BlockIndex);
// MESH: the edges of its cage.
void readMesh(DwgReaderContext&, DwgObject&, BlockIndex);
// PDFUNDERLAY, DWFUNDERLAY, DGNUNDERLAY: their clip boundary.
void readUnderlay(DwgReaderContext&, DwgObject&, BlockIndex);
// Every dimension type (0x14 to 0x1A).
void readDimension(DwgReaderContext&, DwgObject&, BlockIndex);
// The dimension types of classes: ARC_DIMENSION, LARGE_RADIAL_DIMENSION.
void readClassDimension(DwgReaderContext&, DwgObject&, BlockIndex);

// The fields of a LWPOLYLINE after its common part, its vertices appended to
// `pool`; returns the normal of its plane. Proxy graphics use the same coding.
Vec3 readLwPolylineFields(BitReader& r, std::vector<PolyVertex>& pool, LwPolyline& polyline);

// Draws an entity of a type without a reader from the graphics its object
// carries, through a composed block; false when it carries none.
bool readProxyGraphics(DwgReaderContext& c, DwgObject& object, BlockIndex owner,
                       std::string_view typeName);

// An attribute owned by an INSERT: stored apart and named by the insert.
std::uint32_t readOwnedAttrib(DwgReaderContext& c, DwgObject& object);

} // namespace cad::dwg
