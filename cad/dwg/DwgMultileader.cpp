// MULTILEADER entities and their MLEADERSTYLE objects. An entity stores its
// branches and lines first, then the context data it was last drawn with,
// then its own values; the handles it names follow in the same order.

#include "cad/dwg/DwgEntities.h"

#include <map>

namespace cad::dwg {

namespace {

class MultileaderFields {
public:
    MultileaderFields(DwgReaderContext& c, DwgObject& o, Multileader& leader)
        : c_(c), o_(o), r_(o.data), m_(leader) {}

    void read() {
        if (c_.since(Release::R2010))
            r_.bitShort(); // class version
        // Each branch takes at least a few dozen bits.
        m_.branches.resize(r_.count(r_.bitLong(), 32));
        for (MultileaderBranch& branch : m_.branches)
            readBranch(branch);
        readContext();
        readOwnValues();
    }

private:
    BlockIndex blockOf(std::uint64_t handle) const {
        return DwgReaderContext::lookup(c_.blocks, handle, kNoBlock);
    }
    std::uint64_t nextHandle() { return o_.handles.handle().resolve(o_.handle); }
    void setArrowhead(std::uint64_t handle, BlockIndex& block, std::string& name) {
        block = blockOf(handle);
        const Drawing& d = c_.builder.drawing();
        name = block == kNoBlock ? "" : std::string(d.text(d.blocks[block].name));
    }
    void skipBreaks() {
        for (std::size_t i = 0, n = r_.count(r_.bitLong(), 6); i < n; ++i) {
            r_.bitPoint3();
            r_.bitPoint3();
        }
    }

    void readBranch(MultileaderBranch& branch) {
        const bool hasLanding = r_.bit(), hasDogleg = r_.bit();
        if (hasLanding)
            branch.landing = r_.bitPoint3();
        if (hasDogleg)
            branch.doglegDirection = r_.bitPoint3();
        skipBreaks();
        r_.bitLong(); // branch index
        branch.doglegLength = r_.bitDouble();
        branch.lines.resize(r_.count(r_.bitLong(), 8));
        for (MultileaderLine& line : branch.lines)
            readLine(line);
        if (c_.since(Release::R2010))
            branch.horizontal = r_.bitShort() == 0;
    }

    void readLine(MultileaderLine& line) {
        line.vertices.resize(r_.count(r_.bitLong(), 6));
        for (Vec3& vertex : line.vertices)
            vertex = r_.bitPoint3();
        skipBreaks();
        line.index = std::uint32_t(r_.bitLong());
        if (!c_.since(Release::R2010))
            return;
        r_.bitShort(); // type
        line.color = readCmcColor(o_).color();
        nextHandle();   // linetype
        r_.bitLong();   // lineweight
        r_.bitDouble(); // arrow size
        setArrowhead(nextHandle(), line.arrowhead, line.arrowheadName);
        r_.bitLong(); // flags
    }

    void readContext() {
        m_.scale = r_.bitDouble();
        r_.bitPoint3(); // content base point
        m_.textHeight = r_.bitDouble();
        m_.arrowSize = r_.bitDouble();
        r_.bitDouble(); // landing gap
        for (int i = 0; i < 4; ++i)
            r_.bitShort(); // attachments left and right, angle type, alignment
        m_.hasText = r_.bit();
        if (m_.hasText)
            readTextContent();
        else if ((m_.hasBlock = r_.bit()))
            readBlockContent();
        r_.bitPoint3(); // the plane's origin, x and y axes
        r_.bitPoint3();
        r_.bitPoint3();
        r_.bit(); // normal reversed
        if (c_.since(Release::R2010)) {
            r_.bitShort(); // top and bottom attachments
            r_.bitShort();
        }
    }

    void readTextContent() {
        m_.text = o_.text();
        r_.bitPoint3(); // normal
        m_.textStyle = DwgReaderContext::lookup(c_.textStyles, nextHandle(), kTextStyleStandard);
        m_.textLocation = r_.bitPoint3();
        m_.textDirection = r_.bitPoint3();
        r_.bitDouble(); // rotation
        m_.textWidth = r_.bitDouble();
        r_.bitDouble(); // defined height
        m_.lineSpacing = r_.bitDouble();
        r_.bitShort(); // line spacing style
        m_.textColor = readCmcColor(o_).color();
        m_.attachment = std::uint8_t(std::clamp<int>(r_.bitShort(), 1, 9));
        r_.bitShort();    // flow direction
        readCmcColor(o_); // background colour
        r_.bitDouble();   // background scale
        r_.bitLong();     // background transparency
        r_.bit();         // background fill
        r_.bit();         // background mask fill
        r_.bitShort();    // column type
        r_.bit();         // automatic height
        r_.bitDouble();   // column width
        r_.bitDouble();   // column gutter
        r_.bit();         // column flow reversed
        for (std::size_t i = 0, n = r_.count(r_.bitLong(), 2); i < n; ++i)
            r_.bitDouble(); // column sizes
        r_.bit();           // word break
        r_.bit();
    }

    void readBlockContent() {
        m_.block = blockOf(nextHandle());
        m_.blockNormal = r_.bitPoint3();
        m_.blockLocation = r_.bitPoint3();
        m_.blockScale = r_.bitPoint3();
        m_.blockRotation = r_.bitDouble();
        m_.blockColor = readCmcColor(o_).color();
        for (int i = 0; i < 16; ++i)
            r_.bitDouble(); // transform
    }

    void readOwnValues() {
        MultileaderLook& look = m_.look;
        m_.style = nextHandle();
        m_.overrides = std::uint32_t(r_.bitLong());
        look.leaderType = std::uint8_t(std::clamp<int>(r_.bitShort(), 0, 2));
        look.lineColor = readCmcColor(o_).color();
        look.linetype = DwgReaderContext::lookup(c_.linetypes, nextHandle(), kLinetypeByBlock);
        look.lineweight = std::int16_t(std::clamp(r_.bitLong(), -3, 211));
        r_.bit(); // landing
        look.dogleg = r_.bit();
        look.doglegLength = r_.bitDouble();
        setArrowhead(nextHandle(), look.arrowhead, look.arrowheadName);
        r_.bitDouble(); // arrow size
        r_.bitShort();  // content type
        nextHandle();   // text style
        for (int i = 0; i < 4; ++i)
            r_.bitShort(); // attachments left and right, angle type, alignment
        readCmcColor(o_);  // text colour
        r_.bit();          // text frame
        nextHandle();      // block
        readCmcColor(o_);  // block colour
        r_.bitPoint3();    // block scale
        r_.bitDouble();    // block rotation
        r_.bitShort();     // block connection
        r_.bit();          // annotative
        if (!c_.since(Release::R2010))
            readArrowheadsAndLabels();
    }

    // Before release 2010: arrowheads by line index, and the values of the
    // block content's attributes.
    void readArrowheadsAndLabels() {
        std::vector<std::uint64_t> arrowheads(r_.count(r_.bitLong(), 1));
        for (auto& handle : arrowheads) {
            r_.bit(); // default
            handle = nextHandle();
        }
        for (MultileaderBranch& branch : m_.branches)
            for (MultileaderLine& line : branch.lines)
                if (line.index < arrowheads.size())
                    setArrowhead(arrowheads[line.index], line.arrowhead, line.arrowheadName);
        m_.labels.resize(r_.count(r_.bitLong(), 4));
        for (MultileaderLabel& label : m_.labels) {
            label.attdefHandle = nextHandle();
            label.text = o_.text();
            r_.bitShort();  // index
            r_.bitDouble(); // width
        }
    }

    DwgReaderContext& c_;
    DwgObject& o_;
    BitReader& r_;
    Multileader& m_;
};

} // namespace

void readMultileader(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    Multileader leader;
    MultileaderFields(c, o, leader).read();
    auto style = c.multileaderStyles.find(leader.style);
    BlockSketch sketch = composedSketch(c, o, owner, "MULTILEADER");
    composeMultileader(sketch, leader,
                       style == c.multileaderStyles.end() ? nullptr : &style->second);
}

void readMultileaderStyle(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    MultileaderLook look;
    if (c.since(Release::R2010))
        r.bitShort(); // class version
    r.bitShort();     // content type
    r.bitShort();     // drawing orders of multileaders and leaders
    r.bitShort();
    r.bitLong();   // most points
    r.bitDouble(); // angle constraints of the first two segments
    r.bitDouble();
    look.leaderType = std::uint8_t(std::clamp<int>(r.bitShort(), 0, 2));
    look.lineColor = readCmcColor(o).color();
    auto nextHandle = [&] { return o.handles.handle().resolve(o.handle); };
    look.linetype = DwgReaderContext::lookup(c.linetypes, nextHandle(), kLinetypeByBlock);
    look.lineweight = std::int16_t(std::clamp(r.bitLong(), -3, 211));
    r.bit();       // landing
    r.bitDouble(); // landing gap
    look.dogleg = r.bit();
    look.doglegLength = r.bitDouble();
    o.text(); // description
    look.arrowhead = DwgReaderContext::lookup(c.blocks, nextHandle(), kNoBlock);
    if (look.arrowhead != kNoBlock) {
        const Drawing& d = c.builder.drawing();
        look.arrowheadName = d.text(d.blocks[look.arrowhead].name);
    }
    c.multileaderStyles[o.handle].look = look;
}

} // namespace cad::dwg
