#include "cad/composed/BlockSketch.h"

#include "cad/Ocs.h"
#include "cad/PoolGrowth.h"

namespace cad {

EntityProps byBlockProps() {
    EntityProps props;
    props.color = Color::byBlock();
    props.linetype = kLinetypeByBlock;
    props.lineweight = kLineweightByBlock;
    return props;
}

BlockIndex referComposedBlock(DrawingBuilder& builder, BlockIndex owner, std::string_view typeName,
                              const EntityProps& props) {
    const BlockIndex block = builder.composedBlock(typeName);
    Insert insert;
    insert.props = props;
    insert.props.extrusion = kDefaultExtrusion;
    insert.typeName = builder.intern(typeName);
    insert.blockName = builder.drawing().blocks[block].name;
    insert.block = block;
    builder.addTo(owner, std::move(insert));
    return block;
}

template <class T> void BlockSketch::add(T entity, const Vec3& normal) {
    entity.props = props;
    entity.props.extrusion = builder_.extrusion(normal);
    builder_.addTo(block_, std::move(entity));
}

void BlockSketch::point(const Vec3& position) {
    add(Point{{}, position, 0}, {0, 0, 1});
}

void BlockSketch::line(const Vec3& a, const Vec3& b) {
    add(Line{{}, a, b}, {0, 0, 1});
}

void BlockSketch::polyline(std::span<const Vec3> points, bool closed) {
    Polyline p;
    p.kind = PolylineKind::Polyline3D;
    p.closed = closed;
    for (const Vec3& point : points)
        appendToRange(drawing().polyVertices, p.vertices, PolyVertex{point});
    add(std::move(p), {0, 0, 1});
}

void BlockSketch::polyline(std::span<const PolyVertex> vertices, bool closed, const Vec3& normal,
                           double elevation, double constantWidth) {
    LwPolyline p;
    p.closed = closed;
    p.elevation = elevation;
    p.constantWidth = constantWidth;
    for (const PolyVertex& vertex : vertices)
        appendToRange(drawing().polyVertices, p.vertices, vertex);
    add(std::move(p), normal);
}

void BlockSketch::circle(const Vec3& center, double radius, const Vec3& normal) {
    Circle c;
    c.center = Ocs::fromNormal(normal).fromWorld(center);
    c.radius = radius;
    add(std::move(c), normal);
}

void BlockSketch::arc(const Vec3& center, double radius, double startAngle, double endAngle,
                      const Vec3& normal) {
    Arc a;
    a.center = Ocs::fromNormal(normal).fromWorld(center);
    a.radius = radius;
    a.startAngle = startAngle;
    a.endAngle = endAngle;
    add(std::move(a), normal);
}

void BlockSketch::fitSpline(std::span<const Vec3> points) {
    Spline s;
    for (const Vec3& point : points)
        appendToRange(drawing().points3, s.fitPoints, point);
    add(std::move(s), {0, 0, 1});
}

void BlockSketch::filled(std::span<const Vec3> outline) {
    if (outline.size() < 3)
        return;
    if (outline.size() <= 4) {
        // A solid lists its corners in the order 1, 2, 4, 3.
        Solid solid;
        const bool quad = outline.size() == 4;
        solid.corners = {outline[0], outline[1], quad ? outline[3] : outline[2], outline[2]};
        add(std::move(solid), {0, 0, 1});
        return;
    }
    Hatch hatch;
    hatch.solid = true;
    hatch.patternName = builder_.intern("SOLID");
    hatch.elevation = outline[0].z;
    HatchEdge edge;
    edge.type = HatchEdgeType::Polyline;
    edge.closed = true;
    for (const Vec3& p : outline)
        appendToRange(drawing().polyVertices, edge.vertices, PolyVertex{p});
    HatchPath path;
    path.flags = 1 | 2; // external, polyline
    appendToRange(drawing().hatchEdges, path.edges, edge);
    appendToRange(drawing().hatchPaths, hatch.paths, path);
    add(std::move(hatch), {0, 0, 1});
}

void BlockSketch::text(TextData data, const Vec3& normal) {
    Text t;
    t.text = data;
    add(std::move(t), normal);
}

void BlockSketch::mtext(MText text) {
    add(std::move(text), {0, 0, 1});
}

void BlockSketch::insert(Insert reference, const Vec3& normal) {
    add(std::move(reference), normal);
}

} // namespace cad
