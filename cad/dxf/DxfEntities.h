#pragma once
// Readers of the DXF entity types the model keeps. Each is called with the
// entity's 0 group just read and reads the entity's groups (and, for POLYLINE
// and INSERT, the VERTEX / ATTRIB entities and the SEQEND that follow).

#include "cad/dxf/DxfReaderContext.h"

#include <string_view>

namespace cad::dxf {

using DxfEntityReader = void (*)(DxfReaderContext&);

// The reader of an entity type name, or nullptr for a type the model does not keep.
DxfEntityReader findDxfEntityReader(std::string_view type);

void readLine(DxfReaderContext& c);
void readXLine(DxfReaderContext& c);
void readRay(DxfReaderContext& c);
void readPoint(DxfReaderContext& c);
void readCircle(DxfReaderContext& c);
void readArc(DxfReaderContext& c);
void readEllipse(DxfReaderContext& c);
void readSolid(DxfReaderContext& c);
void readTrace(DxfReaderContext& c);
void readFace3D(DxfReaderContext& c);
void readViewport(DxfReaderContext& c);
// A LAYOUT object: the layout it names joins the drawing.
void readLayout(DxfReaderContext& c);
void readWipeout(DxfReaderContext& c);
void readImage(DxfReaderContext& c);

void readLwPolyline(DxfReaderContext& c);
void readPolyline(DxfReaderContext& c);
void readSpline(DxfReaderContext& c);
void readHelix(DxfReaderContext& c);
void readLeader(DxfReaderContext& c);
void readMLine(DxfReaderContext& c);

void readText(DxfReaderContext& c);
void readMText(DxfReaderContext& c);
void readAttrib(DxfReaderContext& c);
void readAttDef(DxfReaderContext& c);
// Reads an ATTRIB that follows an INSERT and stores it apart; returns its index.
std::uint32_t readOwnedAttrib(DxfReaderContext& c);

void readInsert(DxfReaderContext& c);
void readDimension(DxfReaderContext& c);

void readHatch(DxfReaderContext& c);

void readTolerance(DxfReaderContext& c);
// ACAD_TABLE: through its block, or from its cells where the block is missing.
void readTable(DxfReaderContext& c);
// MESH: the edges of its cage.
void readMesh(DxfReaderContext& c);
// PDFUNDERLAY, DWFUNDERLAY, DGNUNDERLAY: their clip boundary.
void readUnderlay(DxfReaderContext& c);
// OLE2FRAME: its rectangle.
void readOleFrame(DxfReaderContext& c);

// A MULTILEADER: referenced now, drawn by composeMultileaders() once the
// styles are known.
void readMultileader(DxfReaderContext& c);
// An MLEADERSTYLE object.
void readMultileaderStyle(DxfReaderContext& c);
// Draws the multileaders read into their blocks.
void composeMultileaders(DxfReaderContext& c);

// An entity of a type without a reader: drawn from its proxy graphics where
// it has them, else counted as skipped.
void readOtherEntity(DxfReaderContext& c);

} // namespace cad::dxf
