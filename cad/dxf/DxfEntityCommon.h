#pragma once
// The groups every DXF entity may have, and how an entity read from them joins
// the drawing.

#include "cad/dxf/DxfReaderContext.h"

namespace cad::dxf {

struct EntityCommon {
    EntityProps props;
    Vec3 normal{0, 0, 1};
    bool paperSpace = false;
    bool embeddedObject = false; // groups after an embedded object's marker are not the entity's
};

// Takes the group in c.group when it is a common property; true if it was.
bool readCommonGroup(DxfReaderContext& c, EntityCommon& common);

// Reads the groups of the current entity: common properties into `common`, the
// others through field().
template <class F> void readEntityGroups(DxfReaderContext& c, EntityCommon& common, F&& field) {
    while (c.nextInObject())
        if (!readCommonGroup(c, common))
            field();
}

// Where an entity goes: in its own coordinate system or in world coordinates.
enum class Coordinates { Object, World };

// The block an entity read now joins: the current block, model space
// (kNoBlock) or, outside blocks and marked so, paper space.
inline BlockIndex ownerOf(DxfReaderContext& c, const EntityCommon& common) {
    return common.paperSpace && !c.builder.inBlock() ? c.builder.paperSpace()
                                                     : c.builder.currentBlock();
}

// The block an entity just read composes, referenced from where the entity
// belongs with its properties and type name.
inline BlockSketch composedSketch(DxfReaderContext& c, const EntityCommon& common,
                                  std::string_view type) {
    return BlockSketch(c.builder,
                       referComposedBlock(c.builder, ownerOf(c, common), type, common.props));
}

// Sets the entity's extrusion and adds it where it belongs (ownerOf).
template <class T>
void addEntity(DxfReaderContext& c, T& entity, EntityCommon& common, Coordinates coordinates) {
    if (coordinates == Coordinates::Object)
        common.props.extrusion = c.builder.extrusion(common.normal);
    entity.props = common.props;
    c.builder.addTo(ownerOf(c, common), std::move(entity));
}

} // namespace cad::dxf
