/*
 * Maps an object record's type code to its name, to whether it is an entity, and to the function
 * that reads its own fields. One constant list holds the types with fixed codes and, with code 0,
 * the types that exist only as classes a file declares. Two lookup tables are built from that list
 * on first use, one by code and one by name. objectType tries the code table first; failing that,
 * it finds the file's class for the code and takes the reader of the listed type with the class's
 * name.
 */
#include "cad/dwg/DwgObjectTypes.h"

#include "cad/dwg/DwgEntities.h"
#include "cad/dwg/DwgLayouts.h"

#include <array>
#include <unordered_map>

namespace cad::dwg {

namespace {

// These fill each entry's third field; readCommonPart uses it to decide whether the common entity
// part and any graphics are read.
constexpr bool kEntity = true, kObject = false;

// Every type a file may hold, by fixed code; then the types that only classes
// define, by name.
constexpr ObjectType kTypes[] = {
    {kText, "TEXT", kEntity, readText},
    {kAttrib, "ATTRIB", kEntity, readAttrib},
    {kAttDef, "ATTDEF", kEntity, readAttDef},
    {kBlock, "BLOCK", kEntity},
    {kEndBlock, "ENDBLK", kEntity},
    {kSeqEnd, "SEQEND", kEntity},
    {kInsert, "INSERT", kEntity, readInsert},
    {kMInsert, "INSERT", kEntity, readMInsert},
    {kVertex2D, "VERTEX", kEntity},
    {kVertex3D, "VERTEX", kEntity},
    {kVertexMesh, "VERTEX", kEntity},
    {kVertexPface, "VERTEX", kEntity},
    {kVertexPfaceFace, "VERTEX", kEntity},
    {kPolyline2D, "POLYLINE", kEntity, readPolyline2D},
    {kPolyline3D, "POLYLINE", kEntity, readPolyline3D},
    {kArc, "ARC", kEntity, readArc},
    {kCircle, "CIRCLE", kEntity, readCircle},
    {kLine, "LINE", kEntity, readLine},
    {kDimensionOrdinate, "DIMENSION", kEntity, readDimension},
    {0x15, "DIMENSION", kEntity, readDimension}, // linear
    {0x16, "DIMENSION", kEntity, readDimension}, // aligned
    {0x17, "DIMENSION", kEntity, readDimension}, // angular through three points
    {0x18, "DIMENSION", kEntity, readDimension}, // angular between two lines
    {0x19, "DIMENSION", kEntity, readDimension}, // radius
    {kDimensionDiameter, "DIMENSION", kEntity, readDimension},
    {kPoint, "POINT", kEntity, readPoint},
    {kFace3D, "3DFACE", kEntity, readFace3D},
    {kPolylinePface, "POLYLINE", kEntity, readPolylinePface},
    {kPolylineMesh, "POLYLINE", kEntity, readPolylineMesh},
    {kSolid, "SOLID", kEntity, readSolid},
    {kTrace, "TRACE", kEntity, readTrace},
    {0x21, "SHAPE", kEntity},
    {0x22, "VIEWPORT", kEntity, readViewport},
    {kEllipse, "ELLIPSE", kEntity, readEllipse},
    {kSpline, "SPLINE", kEntity, readSpline},
    {0x25, "REGION", kEntity},
    {0x26, "3DSOLID", kEntity},
    {0x27, "BODY", kEntity},
    {kRay, "RAY", kEntity, readRay},
    {kXLine, "XLINE", kEntity, readXLine},
    {0x2A, "DICTIONARY", kObject},
    {0x2B, "OLEFRAME", kEntity},
    {kMText, "MTEXT", kEntity, readMText},
    {kLeader, "LEADER", kEntity, readLeader},
    {0x2E, "TOLERANCE", kEntity, readTolerance},
    {kMLine, "MLINE", kEntity, readMLine},
    {kBlockControl, "BLOCK_CONTROL", kObject},
    {kBlockHeader, "BLOCK_RECORD", kObject},
    {0x32, "LAYER_CONTROL", kObject},
    {kLayer, "LAYER", kObject},
    {0x34, "STYLE_CONTROL", kObject},
    {kStyle, "STYLE", kObject},
    {0x38, "LTYPE_CONTROL", kObject},
    {kLinetype, "LTYPE", kObject},
    {0x3C, "VIEW_CONTROL", kObject},
    {0x3D, "VIEW", kObject},
    {0x3E, "UCS_CONTROL", kObject},
    {0x3F, "UCS", kObject},
    {0x40, "VPORT_CONTROL", kObject},
    {0x41, "VPORT", kObject},
    {0x42, "APPID_CONTROL", kObject},
    {0x43, "APPID", kObject},
    {0x44, "DIMSTYLE_CONTROL", kObject},
    {kDimStyle, "DIMSTYLE", kObject},
    {0x46, "VP_ENT_HDR_CONTROL", kObject},
    {0x47, "VP_ENT_HDR", kObject},
    {0x48, "GROUP", kObject},
    {kMLineStyle, "MLINESTYLE", kObject},
    {0x4A, "OLE2FRAME", kEntity},
    {0x4B, "DUMMY", kObject},
    {0x4C, "LONG_TRANSACTION", kObject},
    {kLwPolyline, "LWPOLYLINE", kEntity, readLwPolyline},
    {kHatch, "HATCH", kEntity, readHatch},
    {0x4F, "XRECORD", kObject},
    {0x50, "ACDBPLACEHOLDER", kObject},
    {0x51, "VBA_PROJECT", kObject},
    {0x52, "LAYOUT", kObject},
    {kProxyEntity, "ACAD_PROXY_ENTITY", kEntity},
    {kProxyObject, "ACAD_PROXY_OBJECT", kObject},
    {0, "IMAGE", kEntity, readImage},
    {0, "WIPEOUT", kEntity, readWipeout},
    {0, "HELIX", kEntity, readHelix},
    {0, "MULTILEADER", kEntity, readMultileader},
    {0, "ARC_DIMENSION", kEntity, readClassDimension},
    {0, "ACAD_TABLE", kEntity, readTable},
    {0, "MESH", kEntity, readMesh},
    {0, "PDFUNDERLAY", kEntity, readUnderlay},
    {0, "DWFUNDERLAY", kEntity, readUnderlay},
    {0, "DGNUNDERLAY", kEntity, readUnderlay},
    {0, "LARGE_RADIAL_DIMENSION", kEntity, readClassDimension},
};

// A null result covers codes of 0 or less, codes from kFirstClass on, and gaps the list leaves
// unfilled; objectType then turns to the file's classes.
const ObjectType* fixedType(int code) {
    static const auto byCode = [] {
        // Sized by kFirstClass, so every fixed code in kTypes has to lie below it;
        // value-initialisation leaves each unfilled slot null.
        std::array<const ObjectType*, kFirstClass> table{};
        // Entries of code 0, the class-only types, are skipped, so slot 0 stays null.
        for (const auto& type : kTypes)
            if (type.code > 0)
                table[std::size_t(type.code)] = &type;
        return table;
    }();
    // The range check comes first, so the array is never indexed outside its bounds, even for
    // negative or class codes.
    return code > 0 && code < kFirstClass ? byCode[std::size_t(code)] : nullptr;
}

const ObjectType* typeNamed(std::string_view name) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const ObjectType*> table;
        // emplace keeps the first entry of a repeated name, so INSERT finds readInsert rather than
        // readMInsert; the DIMENSION and VERTEX entries agree on their readers, so only INSERT's
        // choice matters.
        for (const auto& type : kTypes)
            table.emplace(type.name, &type);
        return table;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

} // namespace

ObjectType objectType(const DwgFile& file, int code) {
    if (const auto* fixed = fixedType(code))
        return *fixed;
    // Codes that are not fixed are resolved through the classes the file declares, keyed by the
    // same code.
    auto it = file.classes.find(code);
    // A code no class declares reads as an object named UNKNOWN with no reader.
    if (it == file.classes.end())
        return {code, "UNKNOWN", false, nullptr};
    const DwgClass& c = it->second;
    const auto* named = typeNamed(c.dxfName);
    // The entity flag comes from the class, not from the list; the reader comes from the list only
    // where the class's DXF name matches a listed name. For example, a class named MULTILEADER
    // gets readMultileader.
    return {code, c.dxfName, c.entity, named ? named->reader : nullptr};
}

} // namespace cad::dwg
