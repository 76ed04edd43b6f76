// MULTILEADER entities and their MLEADERSTYLE objects. The entity's groups
// come in nested parts that reuse group codes: the context data between
// "CONTEXT_DATA{" (300) and "}" (301), in it each branch between "LEADER{"
// (302) and "}" (303), in that each line between "LEADER_LINE{" (304) and
// "}" (305); the entity's own values follow the context data.

#include "cad/dxf/DxfEntities.h"

#include "cad/dxf/DxfEntityCommon.h"
#include "cad/dxf/DxfSections.h"

#include <map>

namespace cad::dxf {

namespace {

// The nested part the next group belongs to. One code means different things in different parts:
// 41 is the dogleg length at Entity and the text height at Context.
enum class Part { Entity, Context, Branch, Line };

// Dispatches each group of one MULTILEADER by part_, and the opening and closing codes move it
// between parts. Arrowheads that the entity lists per line index are held in arrowheads_ and given
// to the lines only in finish(), after every group is read.
class MultileaderGroups {
public:
    MultileaderGroups(DxfReaderContext& c, Multileader& leader) : c_(c), m_(leader) {}

    // True for the groups that are the multileader's whatever their codes:
    // those of the context data, and after it the attribute definitions of
    // the block content (330), which before it name the owner.
    bool owns(int code) const {
        // Before the context data, a 330 names the owner and goes to the common groups. After 301
        // has set contextRead_, each 330 opens a label here. Every group inside a nested part
        // stays here, so a code the common groups also use is never mistaken for one of them.
        return part_ != Part::Entity || code == 300 || (code == 330 && contextRead_);
    }

    void take() {
        switch (part_) {
        case Part::Entity:
            entity();
            break;
        case Part::Context:
            context();
            break;
        case Part::Branch:
            branch();
            break;
        case Part::Line:
            line();
            break;
        }
    }

    // Gives the lines without an arrowhead of their own the one the entity
    // lists for their index.
    void finish() {
        // This runs after all groups because the entity's 94/345 pairs follow the context data
        // that holds the lines. A line's own 341 arrowhead takes precedence, since only lines
        // still at kNoBlock are filled in.
        for (MultileaderBranch& b : m_.branches)
            for (MultileaderLine& l : b.lines)
                if (l.arrowhead == kNoBlock)
                    if (auto it = arrowheads_.find(l.index); it != arrowheads_.end())
                        setArrowhead(it->second, l.arrowhead, l.arrowheadName);
    }

private:
    // A handle that names no block record gives kNoBlock and an empty name, so the index and name
    // stay consistent.
    void setArrowhead(std::uint64_t handle, BlockIndex& block, std::string& name) {
        block = c_.blockOfRecord(handle);
        name = block == kNoBlock ? ""
                                 : std::string(c_.drawing().text(c_.drawing().blocks[block].name));
    }
    // Colors in these groups are built from the whole integer value through Color::fromRawValue
    // rather than clamped to a color number.
    Color color() const { return Color::fromRawValue(std::uint32_t(c_.integer())); }

    void entity() {
        MultileaderLook& look = m_.look;
        switch (c_.group.code) {
        case 300:
            part_ = Part::Context;
            break;
        case 340:
            m_.style = c_.handle();
            break;
        case 90:
            m_.overrides = std::uint32_t(c_.integer());
            break;
        case 170:
            look.leaderType = std::uint8_t(c_.integer(0, 2));
            break;
        case 91:
            look.lineColor = color();
            break;
        case 341:
            look.linetype = lookupLinetype(c_.handle());
            break;
        case 171:
            look.lineweight = std::int16_t(c_.integer(-3, 211));
            break;
        case 291:
            look.dogleg = c_.flag();
            break;
        case 41:
            look.doglegLength = c_.real();
            break;
        case 342:
            setArrowhead(c_.handle(), look.arrowhead, look.arrowheadName);
            break;
        // Codes 94 and 345 come in pairs: the index from 94 is held until its 345 handle is
        // recorded. A 345 with no 94 before it maps index 0, and a repeated index keeps the last
        // handle.
        case 94:
            arrowheadIndex_ = std::uint32_t(c_.integer());
            break;
        case 345:
            arrowheads_[arrowheadIndex_] = c_.handle();
            break;
        // Each 330 after the context data opens a label, and the 302 that follows sets its text. A
        // 302 before any label is ignored.
        case 330:
            m_.labels.push_back({c_.handle(), {}});
            break;
        case 302:
            if (!m_.labels.empty())
                m_.labels.back().text = c_.text();
            break;
        default:
            break;
        }
    }

    void context() {
        switch (c_.group.code) {
        // Code 301 closes the context data; from here on, 330 groups are labels rather than the
        // owner.
        case 301:
            part_ = Part::Entity;
            contextRead_ = true;
            break;
        // Code 302 opens a branch; its groups go to this newest branch until 303 returns to
        // Context.
        case 302:
            m_.branches.emplace_back();
            part_ = Part::Branch;
            break;
        case 40:
            m_.scale = c_.real();
            break;
        case 41:
            m_.textHeight = c_.real();
            break;
        case 140:
            m_.arrowSize = c_.real();
            break;
        case 290:
            m_.hasText = c_.flag();
            break;
        // Text may arrive in several 304 groups, which are joined in order.
        case 304:
            m_.text += c_.text();
            break;
        case 340:
            // A handle that is not among the text styles gives kTextStyleStandard.
            m_.textStyle = lookup(c_.textStyleHandles, c_.handle(), kTextStyleStandard);
            break;
        case 43:
            m_.textWidth = c_.real();
            break;
        case 45:
            m_.lineSpacing = c_.real();
            break;
        case 90:
            m_.textColor = color();
            break;
        case 171:
            m_.attachment = std::uint8_t(c_.integer(1, 9));
            break;
        case 296:
            m_.hasBlock = c_.flag();
            break;
        case 341:
            m_.block = c_.blockOfRecord(c_.handle());
            break;
        case 46:
            m_.blockRotation = c_.real();
            break;
        case 93:
            m_.blockColor = color();
            break;
        default:
            // Any other code is tried as a coordinate, and || stops at the first match. For
            // example, 22 sets textLocation.y and 35 sets blockLocation.z. A code that matches
            // none is dropped.
            c_.coordinate(12, m_.textLocation) || c_.coordinate(13, m_.textDirection) ||
                c_.coordinate(14, m_.blockNormal) || c_.coordinate(15, m_.blockLocation) ||
                c_.coordinate(16, m_.blockScale);
            break;
        }
    }

    void branch() {
        // branch() is reached only after a 302 has added a branch, so back() exists.
        MultileaderBranch& b = m_.branches.back();
        switch (c_.group.code) {
        case 303:
            part_ = Part::Context;
            break;
        case 304:
            b.lines.emplace_back();
            part_ = Part::Line;
            break;
        case 40:
            b.doglegLength = c_.real();
            break;
        case 271:
            // Any nonzero value counts as not horizontal.
            b.horizontal = c_.integer() == 0;
            break;
        default:
            c_.coordinate(10, b.landing) || c_.coordinate(11, b.doglegDirection);
            break;
        }
    }

    void line() {
        // line() is reached only after a 304 has added a line to the newest branch.
        MultileaderLine& l = m_.branches.back().lines.back();
        switch (c_.group.code) {
        case 305:
            part_ = Part::Branch;
            break;
        // Code 10 starts a new vertex with its x value, and the 20 and 30 that follow fill that
        // vertex's y and z.
        case 10:
            l.vertices.emplace_back();
            l.vertices.back().x = c_.real();
            break;
        case 20:
        case 30:
            // A 20 or 30 before any 10 is dropped rather than starting a vertex.
            if (!l.vertices.empty())
                c_.coordinate(10, l.vertices.back());
            break;
        case 91:
            l.index = std::uint32_t(c_.integer());
            break;
        case 92:
            l.color = color();
            break;
        case 341:
            setArrowhead(c_.handle(), l.arrowhead, l.arrowheadName);
            break;
        default:
            break;
        }
    }

    LinetypeIndex lookupLinetype(std::uint64_t handle) const {
        return lookup(c_.linetypeHandles, handle, kLinetypeByBlock);
    }
    // Gives the fallback for any handle the table does not list, including 0.
    template <class Index>
    static Index lookup(const std::unordered_map<std::uint64_t, Index>& table, std::uint64_t handle,
                        Index fallback) {
        auto it = table.find(handle);
        return it == table.end() ? fallback : it->second;
    }

    DxfReaderContext& c_;
    Multileader& m_;
    Part part_ = Part::Entity;
    bool contextRead_ = false;
    std::uint32_t arrowheadIndex_ = 0;
    // Maps a line index to an arrowhead block-record handle, built from the entity's 94/345 pairs.
    std::map<std::uint32_t, std::uint64_t> arrowheads_;
};

} // namespace

// Reads one MULTILEADER and queues it. Its block is referred to now but filled only in
// composeMultileaders, once the styles are known.
void readMultileader(DxfReaderContext& c) {
    EntityCommon common;
    PendingMultileader pending;
    MultileaderGroups groups(c, pending.leader);
    while (c.nextInObject())
        if (groups.owns(c.group.code) || !readCommonGroup(c, common))
            groups.take();
    groups.finish();
    pending.block = referComposedBlock(c.builder, ownerOf(c, common), "MULTILEADER", common.props);
    c.multileaders.push_back(std::move(pending));
}

// The style uses its own codes: 173 for the leader type and 92 for the lineweight. An unknown
// linetype handle leaves the look's default rather than kLinetypeByBlock. A style with no group 5
// is stored under handle 0.
void readMultileaderStyle(DxfReaderContext& c) {
    std::uint64_t handle = 0;
    MultileaderLook look;
    while (c.nextInObject()) {
        switch (c.group.code) {
        case 5:
            handle = c.handle();
            break;
        case 173:
            look.leaderType = std::uint8_t(c.integer(0, 2));
            break;
        case 91:
            look.lineColor = Color::fromRawValue(std::uint32_t(c.integer()));
            break;
        case 340:
            if (auto it = c.linetypeHandles.find(c.handle()); it != c.linetypeHandles.end())
                look.linetype = it->second;
            break;
        case 92:
            look.lineweight = std::int16_t(c.integer(-3, 211));
            break;
        case 291:
            look.dogleg = c.flag();
            break;
        case 43:
            look.doglegLength = c.real();
            break;
        case 341:
            look.arrowhead = c.blockOfRecord(c.handle());
            if (look.arrowhead != kNoBlock)
                look.arrowheadName = c.drawing().text(c.drawing().blocks[look.arrowhead].name);
            break;
        default:
            break;
        }
    }
    // A later style with the same handle replaces the earlier look.
    c.multileaderStyles[handle].look = look;
}

// Draws each queued multileader into its block, passing no style when its 340 handle names none
// that was read. The queue is then emptied, so a second call draws nothing.
void composeMultileaders(DxfReaderContext& c) {
    for (const PendingMultileader& pending : c.multileaders) {
        auto style = c.multileaderStyles.find(pending.leader.style);
        BlockSketch sketch(c.builder, pending.block);
        composeMultileader(sketch, pending.leader,
                           style == c.multileaderStyles.end() ? nullptr : &style->second);
    }
    c.multileaders.clear();
}

} // namespace cad::dxf
