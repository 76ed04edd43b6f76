#pragma once
// Entities of types the model does not keep as such (multileaders, tolerances,
// meshes, the frames of underlays, proxy graphics) are drawn through a block
// of simpler entities that the reader composes. An insert at the origin
// references the block with the entity's properties and the file's type name;
// the block's entities are by block unless the entity says otherwise, so that
// they take the entity's layer, colour, linetype and lineweight.

#include "cad/DrawingBuilder.h"

#include <span>
#include <string_view>

namespace cad {

// Layer "0", colour, linetype and lineweight by block.
EntityProps byBlockProps();

// Adds to `owner` (kNoBlock: model space) the insert at the origin that draws
// a composed block, with the entity's properties and type name; returns the
// new block, still empty.
BlockIndex referComposedBlock(DrawingBuilder& builder, BlockIndex owner, std::string_view typeName,
                              const EntityProps& props);

// Adds entities to a composed block. Points are in world coordinates (the
// block's coordinates, since its insert stands at the origin) unless a
// comment says otherwise.
class BlockSketch {
public:
    BlockSketch(DrawingBuilder& builder, BlockIndex block) : builder_(builder), block_(block) {}

    DrawingBuilder& builder() { return builder_; }
    Drawing& drawing() { return builder_.drawing(); }

    // The properties the next entities get.
    EntityProps props = byBlockProps();

    void point(const Vec3& position);
    void line(const Vec3& a, const Vec3& b);
    void polyline(std::span<const Vec3> points, bool closed);
    // A polyline with bulges in the plane of `normal`: its vertices in the
    // plane's own coordinates, at height `elevation`.
    void polyline(std::span<const PolyVertex> vertices, bool closed, const Vec3& normal,
                  double elevation, double constantWidth = 0);
    void circle(const Vec3& center, double radius, const Vec3& normal = {0, 0, 1});
    // Angles counter-clockwise about `normal`, from the x axis of its plane.
    void arc(const Vec3& center, double radius, double startAngle, double endAngle,
             const Vec3& normal = {0, 0, 1});
    // A curve through the points.
    void fitSpline(std::span<const Vec3> points);
    // The polygon filled (in the plane of its first three points' normal as
    // far as a flat view is concerned).
    void filled(std::span<const Vec3> outline);
    // A single-line text whose points are in the plane of `normal`.
    void text(TextData data, const Vec3& normal = {0, 0, 1});
    void mtext(MText text);
    // A block reference whose insertion point is in the plane of `normal`.
    void insert(Insert reference, const Vec3& normal = {0, 0, 1});

private:
    template <class T> void add(T entity, const Vec3& normal);

    DrawingBuilder& builder_;
    BlockIndex block_;
};

} // namespace cad
