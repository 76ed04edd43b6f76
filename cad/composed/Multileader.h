#pragma once
// Multileaders: leader lines (straight or spline) that end at a landing, with
// arrowheads, and a content of multi-line text or a block with attributes.
// Readers fill a Multileader from the entity and a MultileaderStyle from the
// style it names, in the terms the two formats share; composeMultileader
// draws it into a composed block. Points are in world coordinates.

#include "cad/composed/BlockSketch.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// Where the leader lines connect and how they are drawn: what a style gives
// and an entity may override.
struct MultileaderLook {
    std::uint8_t leaderType = 1; // 0 none, 1 straight, 2 spline
    Color lineColor = Color::byBlock();
    LinetypeIndex linetype = kLinetypeByBlock;
    std::int16_t lineweight = kLineweightByBlock;
    bool dogleg = true;
    double doglegLength = 0.36;
    BlockIndex arrowhead = kNoBlock; // kNoBlock: the closed filled arrow
    std::string arrowheadName;       // the block's name, for the arrows drawn from the origin
};

// The style: its look; entities copy the rest into their context data.
struct MultileaderStyle {
    MultileaderLook look;
};

// The bits of an entity's override flags, by what they override.
enum MultileaderOverride : std::uint32_t {
    kOverrideLeaderType = 1u << 0,
    kOverrideLineColor = 1u << 1,
    kOverrideLinetype = 1u << 2,
    kOverrideLineweight = 1u << 3,
    kOverrideDogleg = 1u << 6,
    kOverrideDoglegLength = 1u << 7,
    kOverrideArrowhead = 1u << 8,
};

// One leader line: its vertices from the arrow's tip towards the landing.
struct MultileaderLine {
    std::vector<Vec3> vertices;
    std::uint32_t index = 0;
    // Release 2010 and later: a colour of the line's own (by block: the look's).
    Color color = Color::byBlock();
    BlockIndex arrowhead = kNoBlock; // kNoBlock: the look's
    std::string arrowheadName;
};

// The lines that share one landing: the point they end at, and the dogleg
// that leads from it towards the content.
struct MultileaderBranch {
    Vec3 landing;
    Vec3 doglegDirection{1, 0, 0};
    double doglegLength = 0;
    bool horizontal = true; // attached to the content's side (not its top or bottom)
    std::vector<MultileaderLine> lines;
};

// The value of an attribute of the block content, by the handle of its
// definition in the block.
struct MultileaderLabel {
    std::uint64_t attdefHandle = 0;
    std::string text;
};

struct Multileader {
    std::uint32_t overrides = 0; // MultileaderOverride bits
    MultileaderLook look;        // the entity's own values
    std::uint64_t style = 0;     // the handle of its style

    // Context data: what the entity was last drawn with.
    double scale = 1;
    double textHeight = 0.18; // scaled
    double arrowSize = 0.18;  // scaled
    std::vector<MultileaderBranch> branches;
    // Text content
    bool hasText = false;
    std::string text;
    TextStyleIndex textStyle = kTextStyleStandard;
    Vec3 textLocation;
    Vec3 textDirection{1, 0, 0};
    double textWidth = 0;
    double lineSpacing = 1;
    std::uint8_t attachment = 1; // MTEXT attachment: 1 top left ... 9 bottom right
    Color textColor = Color::byBlock();
    // Block content
    bool hasBlock = false;
    BlockIndex block = kNoBlock;
    Vec3 blockNormal{0, 0, 1};
    Vec3 blockLocation;
    Vec3 blockScale{1, 1, 1};
    double blockRotation = 0;
    Color blockColor = Color::byBlock();
    std::vector<MultileaderLabel> labels;
};

// The look a multileader is drawn with: the style's, overridden where the
// entity's flags say (the entity's own where it names no style).
MultileaderLook effectiveLook(const Multileader& leader, const MultileaderStyle* style);

// Draws the multileader into the composed block of `sketch`.
void composeMultileader(BlockSketch& sketch, const Multileader& leader,
                        const MultileaderStyle* style);

} // namespace cad
