#include "cad/composed/Multileader.h"

#include "cad/Names.h"
#include "cad/Ocs.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace cad {

namespace {

// Arrowheads whose lines start at their tip; the others' start where the
// arrow ends, an arrow size behind the tip.
bool lineStartsAtTip(std::string_view arrowheadName) {
    std::string name = upperName(arrowheadName);
    if (name.starts_with('_'))
        name.erase(0, 1);
    return name == "ARCHTICK" || name == "OBLIQUE" || name == "DOTSMALL" || name == "SMALL" ||
           name == "INTEGRAL" || name == "NONE";
}

// The vertices a leader line runs through: its own, then its branch's
// landing and dogleg.
std::vector<Vec3> lineVertices(const MultileaderBranch& branch, const MultileaderLine& line,
                               bool dogleg) {
    std::vector<Vec3> vertices = line.vertices;
    if (!branch.horizontal) {
        vertices.push_back(branch.landing);
        return vertices;
    }
    if (dogleg)
        vertices.push_back(branch.landing);
    const Vec3 direction = normalized(branch.doglegDirection);
    vertices.push_back(add(branch.landing, scaled(direction, branch.doglegLength)));
    return vertices;
}

void drawArrowhead(BlockSketch& sketch, BlockIndex block, const Vec3& tip, const Vec3& along,
                   double size) {
    if (block != kNoBlock) {
        // Arrowhead blocks point along their x axis' negative side, tip at the origin.
        Insert arrow;
        arrow.block = block;
        arrow.blockName = sketch.drawing().blocks[block].name;
        arrow.insertion = tip;
        arrow.scale = {size, size, size};
        arrow.rotation = std::atan2(along.y, along.x) + std::numbers::pi;
        sketch.insert(arrow);
        return;
    }
    // The closed filled arrow: as long as the size, a third of it wide.
    const Vec3 base = add(tip, scaled(along, size));
    const Vec3 side = scaled(normalized(cross({0, 0, 1}, along), {0, 1, 0}), size / 6);
    const std::array<Vec3, 3> outline = {tip, add(base, side), subtract(base, side)};
    sketch.filled(outline);
}

void drawLeaderLine(BlockSketch& sketch, const Multileader& leader, const MultileaderLook& look,
                    const MultileaderBranch& branch, const MultileaderLine& line) {
    const bool spline = look.leaderType == 2;
    std::vector<Vec3> vertices = lineVertices(branch, line, look.dogleg && !spline);
    if (vertices.size() < 2)
        return;
    const EntityProps saved = sketch.props;
    sketch.props.color = line.color.isByBlock() ? look.lineColor : line.color;
    sketch.props.linetype = look.linetype;
    sketch.props.lineweight = look.lineweight;

    const Vec3 along = normalized(subtract(vertices[1], vertices[0]));
    const bool ownArrowhead = line.arrowhead != kNoBlock;
    const BlockIndex arrowhead = ownArrowhead ? line.arrowhead : look.arrowhead;
    const std::string& arrowheadName = ownArrowhead ? line.arrowheadName : look.arrowheadName;
    drawArrowhead(sketch, arrowhead, vertices[0], along, leader.arrowSize);
    if (!lineStartsAtTip(arrowheadName))
        vertices[0] = add(vertices[0], scaled(along, leader.arrowSize));
    if (spline)
        sketch.fitSpline(vertices);
    else
        sketch.polyline(vertices, false);
    sketch.props = saved;
}

void drawTextContent(BlockSketch& sketch, const Multileader& leader) {
    MText text;
    text.insertion = leader.textLocation;
    text.direction = leader.textDirection;
    text.height = leader.textHeight;
    text.rectWidth = leader.textWidth * leader.scale;
    text.lineSpacingFactor = leader.lineSpacing;
    text.style = leader.textStyle;
    text.content = sketch.builder().intern(leader.text);
    text.attachment = leader.attachment;
    const EntityProps saved = sketch.props;
    sketch.props.color = leader.textColor;
    sketch.mtext(text);
    sketch.props = saved;
}

// The attribute an attribute definition of the content block becomes where
// the block is placed: its points moved, scaled and turned with the block.
Attrib placedAttrib(const Multileader& leader, const Block& block, const AttDef& definition,
                    std::string_view text, DrawingBuilder& builder) {
    const double c = std::cos(leader.blockRotation), s = std::sin(leader.blockRotation);
    auto place = [&](const Vec3& p) {
        const double x = (p.x - block.base.x) * leader.blockScale.x;
        const double y = (p.y - block.base.y) * leader.blockScale.y;
        return Vec3{leader.blockLocation.x + x * c - y * s, leader.blockLocation.y + x * s + y * c,
                    leader.blockLocation.z + (p.z - block.base.z) * leader.blockScale.z};
    };
    Attrib attrib;
    attrib.text = definition.text;
    attrib.text.insertion = place(definition.text.insertion);
    attrib.text.alignmentPoint = place(definition.text.alignmentPoint);
    attrib.text.height *= std::abs(leader.blockScale.y);
    if (leader.blockScale.y != 0)
        attrib.text.widthFactor *= std::abs(leader.blockScale.x / leader.blockScale.y);
    attrib.text.rotation += leader.blockRotation;
    attrib.text.content = builder.intern(text);
    attrib.tag = definition.tag;
    attrib.flags = definition.flags;
    return attrib;
}

void drawBlockContent(BlockSketch& sketch, const Multileader& leader) {
    if (leader.block == kNoBlock)
        return;
    Drawing& drawing = sketch.drawing();
    Insert insert;
    insert.block = leader.block;
    insert.blockName = drawing.blocks[leader.block].name;
    insert.insertion = Ocs::fromNormal(leader.blockNormal).fromWorld(leader.blockLocation);
    insert.scale = leader.blockScale;
    insert.rotation = leader.blockRotation;
    for (const MultileaderLabel& label : leader.labels)
        for (const AttDef& definition : drawing.store<AttDef>())
            if (definition.props.handle == label.attdefHandle) {
                Attrib attrib = placedAttrib(leader, drawing.blocks[leader.block], definition,
                                             label.text, sketch.builder());
                attrib.props = definition.props;
                const auto index = sketch.builder().addOwned(std::move(attrib));
                if (insert.attribs.count == 0)
                    insert.attribs.first = index;
                insert.attribs.count = index - insert.attribs.first + 1;
                break;
            }
    const EntityProps saved = sketch.props;
    sketch.props.color = leader.blockColor;
    sketch.insert(insert, leader.blockNormal);
    sketch.props = saved;
}

} // namespace

MultileaderLook effectiveLook(const Multileader& leader, const MultileaderStyle* style) {
    if (!style)
        return leader.look;
    MultileaderLook look = style->look;
    const MultileaderLook& own = leader.look;
    auto overridden = [&](std::uint32_t bit) { return (leader.overrides & bit) != 0; };
    if (overridden(kOverrideLeaderType))
        look.leaderType = own.leaderType;
    if (overridden(kOverrideLineColor))
        look.lineColor = own.lineColor;
    if (overridden(kOverrideLinetype))
        look.linetype = own.linetype;
    if (overridden(kOverrideLineweight))
        look.lineweight = own.lineweight;
    if (overridden(kOverrideDogleg))
        look.dogleg = own.dogleg;
    if (overridden(kOverrideDoglegLength))
        look.doglegLength = own.doglegLength;
    if (overridden(kOverrideArrowhead)) {
        look.arrowhead = own.arrowhead;
        look.arrowheadName = own.arrowheadName;
    }
    return look;
}

void composeMultileader(BlockSketch& sketch, const Multileader& leader,
                        const MultileaderStyle* style) {
    // A multileader scaled to nothing draws nothing.
    if (!(std::abs(leader.scale) > 1e-9))
        return;
    const MultileaderLook look = effectiveLook(leader, style);
    if (leader.hasText)
        drawTextContent(sketch, leader);
    else if (leader.hasBlock)
        drawBlockContent(sketch, leader);
    if (look.leaderType == 0)
        return;
    for (const MultileaderBranch& branch : leader.branches)
        for (const MultileaderLine& line : branch.lines)
            drawLeaderLine(sketch, leader, look, branch, line);
}

} // namespace cad
