#pragma once
// The object types of DWG files in one table: the fixed type codes every file
// shares, and the types a file's classes define by name. A row says what DXF
// files call the type, whether it is an entity, and which reader puts it into
// the model.

#include "cad/Tables.h"
#include "cad/dwg/DwgFile.h"

#include <string_view>

namespace cad::dwg {

class DwgReaderContext;
struct DwgObject;
using EntityReader = void (*)(DwgReaderContext&, DwgObject&, BlockIndex owner);

// The fixed type codes the reader meets by number.
enum ObjectCode : int {
    kText = 0x01,
    kAttrib = 0x02,
    kAttDef = 0x03,
    kBlock = 0x04,
    kEndBlock = 0x05,
    kSeqEnd = 0x06,
    kInsert = 0x07,
    kMInsert = 0x08,
    kVertex2D = 0x0A,
    kVertex3D = 0x0B,
    kVertexMesh = 0x0C,
    kVertexPface = 0x0D,
    kVertexPfaceFace = 0x0E,
    kPolyline2D = 0x0F,
    kPolyline3D = 0x10,
    kArc = 0x11,
    kCircle = 0x12,
    kLine = 0x13,
    kDimensionOrdinate = 0x14,
    kDimensionDiameter = 0x1A,
    kPoint = 0x1B,
    kFace3D = 0x1C,
    kPolylinePface = 0x1D,
    kPolylineMesh = 0x1E,
    kSolid = 0x1F,
    kTrace = 0x20,
    kEllipse = 0x23,
    kSpline = 0x24,
    kRay = 0x28,
    kXLine = 0x29,
    kMText = 0x2C,
    kLeader = 0x2D,
    kMLine = 0x2F,
    kBlockControl = 0x30,
    kBlockHeader = 0x31,
    kLayer = 0x33,
    kStyle = 0x35,
    kLinetype = 0x39,
    kViewport = 0x41,
    kDimStyle = 0x45,
    kMLineStyle = 0x49,
    kLwPolyline = 0x4D,
    kHatch = 0x4E,
    kProxyEntity = 0x1F2,
    kProxyObject = 0x1F3,
    kFirstClass = 500,
};

struct ObjectType {
    int code = 0; // 0 for types that only classes define
    std::string_view name;
    bool entity = false;
    EntityReader reader = nullptr; // nullptr where the model does not keep the type
};

// The type of the objects of code `code` in `file`: the row of a fixed code, or
// the row of the name a class gives the code (with the class's word on whether
// it is an entity). A class without a row keeps its name and has no reader; an
// unknown code is "UNKNOWN", not an entity.
ObjectType objectType(const DwgFile& file, int code);

} // namespace cad::dwg
