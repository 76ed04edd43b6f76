// Readers of the DWG text entities: TEXT, ATTRIB, ATTDEF and MTEXT.

#include "cad/dwg/DwgEntities.h"

#include "cad/PoolGrowth.h"
#include "cad/dwg/DwgExtendedData.h"

#include <algorithm>
#include <string>

namespace cad::dwg {

namespace {

// R2000 files leave out the fields whose bit is set in a leading flag byte.
enum TextDataFlags : unsigned {
    kNoElevation = 0x01,
    kNoAlignmentPoint = 0x02,
    kNoOblique = 0x04,
    kNoRotation = 0x08,
    kNoWidthFactor = 0x10,
    kNoGeneration = 0x20,
    kNoHAlign = 0x40,
    kNoVAlign = 0x80,
};

void setGeneration(TextData& text, int generation) {
    text.backward = (generation & 2) != 0;
    text.upsideDown = (generation & 4) != 0;
}

void setAlignment(TextData& text, int h, int v) {
    text.hAlign = TextHAlign(std::clamp(h, 0, 5));
    text.vAlign = TextVAlign(std::clamp(v, 0, 3));
}

void readTextDataR2000(DwgReaderContext& c, DwgObject& o, TextData& text, Vec3& normal) {
    auto& r = o.data;
    const unsigned flags = r.rawChar();
    const double elevation = (flags & kNoElevation) ? 0 : r.rawDouble();
    const Vec2 insertion = r.rawPoint2();
    Vec2 alignment = insertion;
    if (!(flags & kNoAlignmentPoint)) {
        alignment.x = r.defaultDouble(insertion.x);
        alignment.y = r.defaultDouble(insertion.y);
    }
    text.insertion = {insertion.x, insertion.y, elevation};
    text.alignmentPoint = {alignment.x, alignment.y, elevation};
    normal = r.extrusion();
    r.thickness();
    if (!(flags & kNoOblique))
        text.oblique = r.rawDouble();
    if (!(flags & kNoRotation))
        text.rotation = r.rawDouble();
    text.height = r.rawDouble();
    if (!(flags & kNoWidthFactor))
        text.widthFactor = r.rawDouble();
    text.content = c.internText(o);
    if (!(flags & kNoGeneration))
        setGeneration(text, r.bitShort());
    const int h = (flags & kNoHAlign) ? 0 : r.bitShort();
    const int v = (flags & kNoVAlign) ? 0 : r.bitShort();
    setAlignment(text, h, v);
}

void readTextDataR13(DwgReaderContext& c, DwgObject& o, TextData& text, Vec3& normal) {
    auto& r = o.data;
    const double elevation = r.bitDouble();
    const Vec2 insertion = r.rawPoint2();
    const Vec2 alignment = r.rawPoint2();
    text.insertion = {insertion.x, insertion.y, elevation};
    text.alignmentPoint = {alignment.x, alignment.y, elevation};
    normal = r.bitPoint3();
    r.bitDouble(); // thickness
    text.oblique = r.bitDouble();
    text.rotation = r.bitDouble();
    text.height = r.bitDouble();
    text.widthFactor = r.bitDouble();
    text.content = c.internText(o);
    setGeneration(text, r.bitShort());
    const int h = r.bitShort();
    setAlignment(text, h, r.bitShort());
}

// The fields of single-line text, then (after the common handles) its style.
Vec3 readTextData(DwgReaderContext& c, DwgObject& o, TextData& text) {
    Vec3 normal{0, 0, 1};
    if (c.since(Release::R2000))
        readTextDataR2000(c, o, text, normal);
    else
        readTextDataR13(c, o, text, normal);
    return normal;
}

void readStyleHandle(DwgReaderContext& c, DwgObject& o, TextStyleIndex& style) {
    style = DwgReaderContext::lookup(c.textStyles, o.handles.handle().resolve(o.handle),
                                     kTextStyleStandard);
}

// An attribute's text, then its tag, field length and flags.
// Release 2018 says whether an attribute is of one line or of several, whose
// text then comes from an MTEXT the attribute names, and the size of the data
// of its annotation scales.
void skipAttributeKind(BitReader& r) {
    enum AttributeKind : unsigned { kSingleLine = 1 };
    if (r.rawChar() <= kSingleLine)
        return;
    if (r.bitShort() > 1) {
        r.rawChar();
        r.bitShort();
    }
}

template <class T> Vec3 readAttributeData(DwgReaderContext& c, DwgObject& o, T& attribute) {
    auto& r = o.data;
    const Vec3 normal = readTextData(c, o, attribute.text);
    if (c.since(Release::R2010))
        r.rawChar(); // version
    if (c.since(Release::R2018))
        skipAttributeKind(r);
    attribute.tag = c.internText(o);
    r.bitShort(); // field length
    attribute.flags = r.rawChar();
    if (c.since(Release::R2007))
        r.bit(); // position locked
    if constexpr (requires { attribute.prompt; }) {
        if (c.since(Release::R2010))
            r.rawChar(); // version of the definition
        attribute.prompt = c.internText(o);
    }
    readStyleHandle(c, o, attribute.text.style);
    return normal;
}

} // namespace

void readText(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    Text text;
    const Vec3 normal = readTextData(c, o, text.text);
    readStyleHandle(c, o, text.text.style);
    addEntity(c, o, owner, text, Coordinates::Object, normal);
}

void readAttrib(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    Attrib attrib;
    const Vec3 normal = readAttributeData(c, o, attrib);
    addEntity(c, o, owner, attrib, Coordinates::Object, normal);
}

void readAttDef(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    AttDef attdef;
    const Vec3 normal = readAttributeData(c, o, attdef);
    addEntity(c, o, owner, attdef, Coordinates::Object, normal);
}

std::uint32_t readOwnedAttrib(DwgReaderContext& c, DwgObject& o) {
    Attrib attrib;
    const Vec3 normal = readAttributeData(c, o, attrib);
    attrib.props = c.props(o);
    attrib.props.extrusion = c.builder.extrusion(normal);
    return c.builder.addOwned(std::move(attrib));
}

namespace {

// From release 2004: the fill behind the text, its margin and colour stored
// where it fills with the colour (from release 2018 also where it draws a
// frame).
void readBackground(DwgObject& o, MTextBackground& background) {
    enum BackgroundFlags : std::uint32_t { kFillColor = 0x01, kFrame = 0x10 };
    auto& r = o.data;
    const auto flags = std::uint32_t(r.bitLong());
    background.fill = MTextBackground::fillOf(flags);
    const bool frame = r.release().since(Release::R2018) && (flags & kFrame);
    if (!(flags & kFillColor) && !frame)
        return;
    background.scale = r.bitDouble();
    background.color = readCmcColor(o).color();
    r.bitLong(); // transparency
}

// From release 2018, where the text is not annotative (an annotative text
// keeps them with each of its scales): a copy of the text's frame, then its
// columns, with each column's height where the columns flow into heights set
// by hand.
void readColumns(BitReader& r, std::vector<double>& reals, MTextColumns& columns) {
    enum ColumnType { kNoColumns = 0, kDynamic = 2 };
    const bool notAnnotative = r.bit();
    if (!notAnnotative)
        return;
    r.bitShort();  // version
    r.bit();       // default
    r.bitLong();   // attachment
    r.bitPoint3(); // direction
    r.bitPoint3(); // insertion
    for (int i = 0; i < 4; ++i)
        r.bitDouble(); // the rectangle's and the extents' width and height
    const int type = r.bitShort();
    if (type == kNoColumns)
        return;
    columns.type = std::uint8_t(std::clamp(type, 0, 2));
    const std::int32_t count = r.bitLong();
    columns.count = std::uint16_t(std::clamp<std::int32_t>(count, 0, kMaxMTextColumns));
    columns.width = r.bitDouble();
    columns.gutter = r.bitDouble();
    const bool autoHeight = r.bit();
    columns.flowReversed = r.bit();
    if (autoHeight || type != kDynamic)
        return;
    for (std::size_t i = 0, n = r.count(count, 2); i < n; ++i) {
        const double height = r.bitDouble();
        if (i < kMaxMTextColumns)
            appendToRange(reals, columns.heights, height);
    }
}

} // namespace

void readMText(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    auto& r = o.data;
    MText mtext;
    mtext.insertion = r.bitPoint3();
    r.bitPoint3(); // extrusion: the direction below is in world coordinates
    mtext.direction = r.bitPoint3();
    mtext.rectWidth = r.bitDouble();
    if (c.since(Release::R2007))
        mtext.columns.height = r.bitDouble(); // the rectangle's, which columns share
    mtext.height = r.bitDouble();
    mtext.attachment = std::uint8_t(std::clamp<int>(r.bitShort(), 1, 9));
    mtext.drawingDirection = std::uint8_t(std::clamp<int>(r.bitShort(), 1, 5));
    r.bitDouble(); // height of the text's extents
    r.bitDouble(); // width of the text's extents
    const std::string content = o.text();
    if (c.since(Release::R2000)) {
        mtext.lineSpacingStyle = std::uint8_t(std::clamp<int>(r.bitShort(), 1, 2));
        mtext.lineSpacingFactor = r.bitDouble();
        r.bit(); // a flag the format leaves undocumented
    }
    if (c.since(Release::R2004))
        readBackground(o, mtext.background);
    if (c.since(Release::R2018))
        readColumns(r, c.builder.drawing().reals, mtext.columns);
    readStyleHandle(c, o, mtext.style);
    // Releases 2007 to 2013 keep the columns in the extended data.
    MTextColumnXData columns(c.builder.drawing(), mtext);
    readExtendedData(o, c.decoder, [&columns](const XDataItem& item) { columns.take(item); });
    if (c.mtextColumnSets.join(c.builder, o.handle, content))
        return; // drawn, and counted, with the column set it belongs to
    mtext.content = c.builder.intern(content);
    c.mtextColumnSets.add(c.builder, columns.continuations(),
                          [&] { addEntity(c, o, owner, mtext, Coordinates::World); });
}

} // namespace cad::dwg
