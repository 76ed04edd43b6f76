// Readers of the DWG block references: INSERT and MINSERT, with the ATTRIB
// entities they own, and tables, which are block references too.

#include "cad/dwg/DwgEntities.h"

#include "cad/Ocs.h"
#include "cad/ReadError.h"
#include "cad/composed/TableCells.h"

#include <algorithm>

namespace cad::dwg {

namespace {

// R2000 files store common scales in fewer bits: 3 all 1, 1 x 1 and y, z
// defaulting to it, 2 x given and y, z equal to it, 0 x given, y and z
// defaulting to it.
Vec3 readScale(BitReader& r, bool r2000) {
    if (!r2000)
        return r.bitPoint3();
    switch (r.bits2()) {
    case 3:
        return {1, 1, 1};
    case 1: {
        const double y = r.defaultDouble(1.0);
        return {1, y, r.defaultDouble(1.0)};
    }
    case 2: {
        const double x = r.rawDouble();
        return {x, x, x};
    }
    default: {
        const double x = r.rawDouble();
        const double y = r.defaultDouble(x);
        return {x, y, r.defaultDouble(x)};
    }
    }
}

// The attributes the insert owns, stored one after another.
void readAttribs(DwgReaderContext& c, const DwgObject& insertObject, Insert& insert) {
    auto it = c.children.find(insertObject.handle);
    if (it == c.children.end())
        return;
    for (const std::size_t index : it->second) {
        const auto& entry = c.objects[index];
        if (entry.type != kAttrib)
            continue;
        try {
            DwgObject attribObject = c.read(entry);
            const auto attrib = readOwnedAttrib(c, attribObject);
            if (insert.attribs.count == 0)
                insert.attribs.first = attrib;
            insert.attribs.count = attrib - insert.attribs.first + 1;
        } catch (const ReadError&) {
            // An unreadable attribute is left out; the insert stays.
            c.unread(entry.type);
        }
    }
}

// The fields INSERT and MINSERT share; a MINSERT's grid follows them.
struct InsertFields {
    Vec3 normal;
    bool hasAttribs = false;
};

InsertFields readInsertFields(DwgReaderContext& c, DwgObject& o, Insert& insert) {
    auto& r = o.data;
    insert.insertion = r.bitPoint3();
    insert.scale = readScale(r, c.since(Release::R2000));
    insert.rotation = r.bitDouble();
    InsertFields fields;
    fields.normal = r.bitPoint3();
    fields.hasAttribs = r.bit();
    return fields;
}

// The block the insert names (its first own handle), and its attributes.
void finishInsert(DwgReaderContext& c, DwgObject& o, BlockIndex owner, Insert& insert,
                  const InsertFields& fields) {
    const auto block = o.handles.handle().resolve(o.handle);
    insert.blockName = DwgReaderContext::lookup(c.blockNames, block, kEmptyString);
    if (fields.hasAttribs)
        readAttribs(c, o, insert);
    addEntity(c, o, owner, insert, Coordinates::Object, fields.normal);
}

// Where a table's block is missing: its grid and the texts of its cells, as
// far as they are plain text cells.
void readTableCells(DwgObject& o, const InsertFields& fields, TableCells& table) {
    constexpr std::int32_t kMostRowsOrColumns = 5000;
    auto& r = o.data;
    r.bitShort(); // flags of the table's value
    table.direction = r.bitPoint3();
    table.normal = fields.normal;
    const auto columns = std::uint32_t(std::clamp(r.bitLong(), 0, kMostRowsOrColumns));
    const auto rows = std::uint32_t(std::clamp(r.bitLong(), 0, kMostRowsOrColumns));
    for (std::uint32_t i = 0; i < columns; ++i)
        table.columnWidths.push_back(r.bitDouble());
    for (std::uint32_t i = 0; i < rows; ++i)
        table.rowHeights.push_back(r.bitDouble());
    try {
        for (std::uint32_t i = 0; i < columns * rows; ++i) {
            const int type = r.bitShort();
            r.rawChar();   // flags
            r.bit();       // merged
            r.bit();       // fitted to its content
            r.bitLong();   // merged width
            r.bitLong();   // merged height
            r.bitDouble(); // rotation
            if (type != 1)
                break; // a block cell: its fields are not needed
            table.texts.push_back(o.text());
            if (r.bit())
                break; // overrides and a value follow: the texts stop here
        }
    } catch (const ReadError&) {
        // The grid stays; the texts read so far too.
    }
}

void readTableInsert(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    Insert insert;
    const auto fields = readInsertFields(c, o, insert);
    if (c.since(Release::R2004))
        o.data.bitLong(); // objects owned
    const auto block = o.handles.handle().resolve(o.handle);
    insert.blockName = DwgReaderContext::lookup(c.blockNames, block, kEmptyString);
    if (insert.blockName != kEmptyString) {
        insert.typeName = c.builder.intern("ACAD_TABLE");
        addEntity(c, o, owner, insert, Coordinates::Object, fields.normal);
        return;
    }
    TableCells table;
    table.insertion =
        Ocs::fromNormal(normalized(fields.normal, {0, 0, 1})).toWorld(insert.insertion);
    readTableCells(o, fields, table);
    BlockSketch sketch = composedSketch(c, o, owner, "ACAD_TABLE");
    composeTable(sketch, table);
}

} // namespace

void readTable(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    // From release 2010 a table keeps its content in another form; it is drawn
    // from its graphics where it has them.
    if (c.since(Release::R2010)) {
        if (!readProxyGraphics(c, o, owner, "ACAD_TABLE") && owner == kNoBlock)
            c.builder.skip("ACAD_TABLE");
        return;
    }
    readTableInsert(c, o, owner);
}

void readInsert(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    Insert insert;
    const auto fields = readInsertFields(c, o, insert);
    finishInsert(c, o, owner, insert, fields);
}

void readMInsert(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    Insert insert;
    const auto fields = readInsertFields(c, o, insert);
    auto& r = o.data;
    insert.columns = std::uint16_t(std::max<int>(1, r.bitShort()));
    insert.rows = std::uint16_t(std::max<int>(1, r.bitShort()));
    insert.columnSpacing = r.bitDouble();
    insert.rowSpacing = r.bitDouble();
    finishInsert(c, o, owner, insert, fields);
}

} // namespace cad::dwg
