#pragma once
// What the parts of the DWG reader share while reading one file: the file's
// directory, the objects by handle, the builder of the drawing, and the table
// entries found so far by handle.

#include "cad/DrawingBuilder.h"
#include "cad/MTextColumnSets.h"
#include "cad/TextDecoder.h"
#include "cad/composed/Multileader.h"
#include "cad/dwg/DwgFile.h"
#include "cad/dwg/DwgObject.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace cad::dwg {

// One object as the first pass found it.
struct ObjectEntry {
    std::size_t offset = 0;
    std::uint64_t handle = 0;
    int type = 0;
    bool entity = false;
    EntityMode mode = EntityMode::ModelSpace;
    std::uint64_t owner = 0;
};

class DwgReaderContext {
public:
    // Reads the directory of the file `bytes` holds, for a drawing into `drawing`.
    DwgReaderContext(std::span<const std::uint8_t> bytes, Drawing& drawing);

    std::span<const std::uint8_t> bytes; // the objects' bytes
    TextDecoder decoder;
    DwgFile file;
    DrawingBuilder builder;

    std::vector<ObjectEntry> objects;
    // The entities each entity owns (vertices, attributes), in handle order.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> children;

    std::unordered_map<std::uint64_t, LayerIndex> layers;
    std::unordered_map<std::uint64_t, LinetypeIndex> linetypes;
    std::unordered_map<std::uint64_t, TextStyleIndex> textStyles;
    std::unordered_map<std::uint64_t, BlockIndex> blocks;
    std::unordered_map<std::uint64_t, StringId> blockNames;
    std::unordered_map<std::uint64_t, StringId> mlineStyles;
    std::unordered_map<std::uint64_t, DimStyleIndex> dimStyles;
    std::unordered_map<std::uint64_t, MultileaderStyle> multileaderStyles;
    std::uint64_t modelSpaceBlock = 0;
    // The block header of the paper space that entities marked so belong to.
    std::uint64_t paperSpaceBlock = 0;
    // The text styles of complex linetypes' texts, by handle until the styles
    // are read: linetype, shape and style handle.
    struct PendingShapeStyle {
        LinetypeIndex linetype;
        std::size_t shape;
        std::uint64_t style;
    };
    std::vector<PendingShapeStyle> linetypeShapeStyles;
    // The column sets of MTEXT entities (releases 2007 to 2013) read so far.
    MTextColumnSets mtextColumnSets;

    // True where the file is of release `first` or later.
    bool since(Release first) const { return file.release.since(first); }
    FileCodings codings() { return {file.release, &decoder}; }
    DwgObject read(const ObjectEntry& entry) {
        return readObject(file, bytes, entry.offset, codings());
    }
    // The object's next text, in the drawing's string pool.
    StringId internText(DwgObject& o) { return builder.intern(o.text()); }

    // The properties of an entity from its common data.
    EntityProps props(const DwgObject& object);
    // Counts an object of type `type` that could not be read.
    void unread(int type);
    // The table entry a handle names, or `fallback`.
    template <class Index>
    static Index lookup(const std::unordered_map<std::uint64_t, Index>& table, std::uint64_t handle,
                        Index fallback) {
        auto it = table.find(handle);
        return it == table.end() ? fallback : it->second;
    }
};

// Where an entity's points lie: in its own coordinate system, whose normal is
// given, or in world coordinates.
enum class Coordinates { Object, World };

// Adds an entity with the properties of its object to `owner` (a block, or
// kNoBlock for model space).
template <class T>
void addEntity(DwgReaderContext& c, const DwgObject& object, BlockIndex owner, T& entity,
               Coordinates coordinates, const Vec3& normal = {0, 0, 1}) {
    entity.props = c.props(object);
    if (coordinates == Coordinates::Object)
        entity.props.extrusion = c.builder.extrusion(normal);
    c.builder.addTo(owner, std::move(entity));
}

} // namespace cad::dwg
