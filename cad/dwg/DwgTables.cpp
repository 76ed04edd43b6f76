#include "cad/dwg/DwgTables.h"

#include "cad/Names.h"
#include "cad/PoolGrowth.h"
#include "cad/dwg/DwgEntities.h"

#include <cstdlib>

namespace cad::dwg {

namespace {

// What every table entry starts with: its name and its external-reference
// flags, of which release 2007 and later keep only the index.
std::string readEntryName(DwgObject& o) {
    auto& r = o.data;
    std::string name = o.text();
    const bool flagBits = !r.release().since(Release::R2007);
    if (flagBits)
        r.bit();  // referenced by the drawing
    r.bitShort(); // external reference index
    if (flagBits)
        r.bit(); // depends on an external reference
    return name;
}

enum ShapeFlags : unsigned { kAbsoluteRotation = 1, kTextElement = 2, kShapeElement = 4 };

// A linetype text from the entry's strings area: at `offset`, up to a zero, in
// UTF-16 from release 2007 on, in the drawing's code page before.
std::string linetypeText(DwgReaderContext& c, std::span<const std::uint8_t> area,
                         std::size_t offset) {
    if (c.since(Release::R2007)) {
        std::u16string units;
        for (std::size_t i = offset; i + 1 < area.size(); i += 2) {
            const char16_t unit = char16_t(area[i] | (area[i + 1] << 8));
            if (unit == 0)
                break;
            units += unit;
        }
        return std::string(c.decoder.decodeUtf16(units));
    }
    std::string bytes;
    for (std::size_t i = offset; i < area.size() && area[i] != 0; ++i)
        bytes += char(area[i]);
    return std::string(c.decoder.decode(bytes));
}

void readLinetype(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    const std::string name = readEntryName(o);
    Linetype linetype;
    linetype.description = c.internText(o);
    linetype.patternLength = r.bitDouble();
    r.rawChar(); // alignment
    const unsigned dashes = r.rawChar();
    auto& reals = c.builder.drawing().reals;
    std::vector<std::uint16_t> textOffsets; // of the text shapes, in the strings area
    for (unsigned i = 0; i < dashes; ++i) {
        appendToRange(reals, linetype.dashes, r.bitDouble());
        LinetypeShape shape;
        shape.element = i;
        const auto code = std::uint16_t(r.bitShort());
        shape.offset = r.rawPoint2();
        shape.scale = r.bitDouble();
        shape.rotation = r.bitDouble();
        const auto flags = unsigned(std::uint16_t(r.bitShort()));
        if (!(flags & (kTextElement | kShapeElement)))
            continue;
        shape.isText = (flags & kTextElement) != 0;
        shape.absoluteRotation = (flags & kAbsoluteRotation) != 0;
        shape.shapeNumber = shape.isText ? 0 : code;
        if (shape.isText)
            textOffsets.push_back(code);
        linetype.shapes.push_back(shape);
    }
    // The texts lie in an area of 256 bytes after the dashes, of 512 from
    // release 2007 on; nothing after it is needed where there are no texts.
    if (!textOffsets.empty()) {
        const std::vector<std::uint8_t> area = r.rawBytes(c.since(Release::R2007) ? 512 : 256);
        std::size_t next = 0;
        for (LinetypeShape& shape : linetype.shapes)
            if (shape.isText)
                shape.text = c.builder.intern(linetypeText(c, area, textOffsets[next++]));
    }
    if (name.empty())
        return;
    const LinetypeIndex index = c.builder.defineLinetype(name, linetype);
    c.linetypes[o.handle] = index;
    // Each dash names the style of its text or shape; where the names cannot be
    // read, the texts keep the standard style.
    try {
        auto& h = o.handles;
        h.handle(); // external reference block
        for (unsigned i = 0; i < dashes; ++i) {
            const std::uint64_t style = h.handle().resolve(o.handle);
            for (std::size_t s = 0; s < linetype.shapes.size(); ++s)
                if (linetype.shapes[s].element == i)
                    c.linetypeShapeStyles.push_back({index, s, style});
        }
    } catch (const ReadError&) {
    }
}

enum LayerFlags : unsigned { kFrozen = 1, kOff = 2, kLocked = 8, kPlotted = 16 };

void readLayer(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    const std::string name = readEntryName(o);
    Layer layer;
    if (c.since(Release::R2000)) {
        const unsigned flags = std::uint16_t(r.bitShort());
        layer.frozen = (flags & kFrozen) != 0;
        layer.on = !(flags & kOff);
        layer.locked = (flags & kLocked) != 0;
        layer.plotted = (flags & kPlotted) != 0;
        layer.lineweight = lineweightFromIndex((flags >> 5) & 31);
    } else {
        layer.frozen = r.bit();
        r.bit(); // writers leave this "on" bit clear for layers that are on
        r.bit(); // frozen in new viewports
        layer.locked = r.bit();
    }
    // A negative colour number marks a layer that is off.
    const CmcColor color = readCmcColor(o);
    layer.on = layer.on && color.number >= 0;
    layer.color = Color::fromIndex(std::uint8_t(std::abs(color.number) % 256));
    if (layer.color.index() == 0)
        layer.color = Color::fromIndex(7);
    if (color.rgb != kNoRgb)
        layer.color = Color::fromRgbValue(color.rgb);
    auto& h = o.handles;
    h.handle(); // external reference block
    if (c.since(Release::R2000))
        h.handle(); // plot style
    if (c.since(Release::R2007))
        h.handle(); // material
    layer.linetype =
        DwgReaderContext::lookup(c.linetypes, h.handle().resolve(o.handle), kLinetypeContinuous);
    if (!name.empty())
        c.layers[o.handle] = c.builder.defineLayer(name, layer);
}

void readTextStyle(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    const std::string name = readEntryName(o);
    TextStyle style;
    r.bit(); // vertical
    const bool shapeFile = r.bit();
    style.fixedHeight = r.bitDouble();
    style.widthFactor = r.bitDouble();
    style.oblique = r.bitDouble();
    const unsigned generation = r.rawChar();
    style.backward = (generation & 2) != 0;
    style.upsideDown = (generation & 4) != 0;
    r.bitDouble(); // last height used
    style.fontFile = c.internText(o);
    style.bigFontFile = c.internText(o);
    // Shape files loaded for linetypes are styles without a name.
    if (!name.empty() && !shapeFile)
        c.textStyles[o.handle] = c.builder.defineTextStyle(name, style);
}

enum BlockFlags : std::uint16_t { kAnonymous = 1, kHasAttributes = 2, kXref = 4, kOverlay = 8 };

void readBlockHeader(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    const std::string name = readEntryName(o);
    Block block;
    for (const auto flag : {kAnonymous, kHasAttributes, kXref, kOverlay})
        if (r.bit())
            block.flags |= flag;
    if (c.since(Release::R2000))
        r.bit(); // loaded
    if (c.since(Release::R2004) && !(block.flags & (kXref | kOverlay)))
        r.bitLong(); // entities owned
    block.base = r.bitPoint3();
    block.xrefPath = c.internText(o);
    if (name.empty())
        return;
    if (sameName(name, "*Model_Space"))
        c.modelSpaceBlock = o.handle;
    // Every layout has a paper-space block of the same name; the second and
    // later ones get a number, as in DXF files.
    std::string unique = name;
    for (int n = 0; c.builder.drawing().findBlock(unique) != kNoBlock; ++n)
        unique = name + std::to_string(n);
    c.blocks[o.handle] = c.builder.block(unique, block);
    c.blockNames[o.handle] = c.builder.intern(unique);
}

// The control object of the block headers names, after its entries, the block
// headers of model space and of the paper space that entities marked as paper
// space belong to.
void readBlockControl(DwgReaderContext& c, DwgObject& o) {
    auto& h = o.handles;
    for (std::size_t i = 0, n = h.count(o.data.bitLong(), 8); i < n; ++i)
        h.handle();
    h.handle(); // model space
    c.paperSpaceBlock = h.handle().resolve(o.handle);
}

// The arrow size and overall scale of a dimension style, which leaders use.
// Before release 2000 flags and counts come first; from then on two texts,
// which release 2007 keeps in the stream of texts.
void readDimStyle(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    const std::string name = readEntryName(o);
    if (c.since(Release::R2000)) {
        o.text(); // suffix of measurements
        o.text(); // suffix of alternative measurements
    } else {
        r.skipBits(11); // flags
        r.skipBytes(2); // decimal places and zeros of alternative units
        r.skipBits(2);  // suppressed extension lines
        r.skipBytes(3); // tolerance, text and fit placement
        r.bit();        // cursor places the text
        r.skipBytes(4); // zero suppression and text placement
        for (int i = 0; i < 6; ++i)
            r.bitShort(); // units and decimal places
    }
    DimStyle style;
    style.scale = r.bitDouble();
    style.arrowSize = r.bitDouble();
    for (int i = 0; i < 7; ++i)
        r.bitDouble(); // extension and dimension line sizes, rounding, tolerances
    if (c.since(Release::R2000)) {
        if (c.since(Release::R2007)) {
            r.bitDouble(); // fixed extension line length
            r.bitDouble(); // jog angle
            r.bitShort();  // text fill
            readCmcColor(o);
        }
        r.skipBits(6); // tolerances, limits, text inside and outside, extension lines
        for (int i = 0; i < 3; ++i)
            r.bitShort(); // text vertical placement, zero suppression
        if (c.since(Release::R2007))
            r.bitShort(); // arc symbol
    }
    style.textHeight = r.bitDouble();
    for (int i = 0; i < 6; ++i)
        r.bitDouble(); // centre mark, tick size, alternate units, text offsets
    style.gap = r.bitDouble();
    o.handles.handle(); // external reference
    style.textStyle = DwgReaderContext::lookup(c.textStyles, o.handles.handle().resolve(o.handle),
                                               kTextStyleStandard);
    if (!name.empty())
        c.dimStyles[o.handle] = c.builder.defineDimStyle(name, style);
}

void readMLineStyle(DwgReaderContext& c, DwgObject& o) {
    c.mlineStyles[o.handle] = c.internText(o);
}

// The first viewport named "*Active" is the model-space view the drawing was
// last seen in. Files store its height and width; the view direction tells
// whether it looks straight down.
void readViewport(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    const std::string name = readEntryName(o);
    Header& header = c.builder.drawing().header;
    if (header.savedViewFromViewport || !sameName(name, "*Active"))
        return;
    const double height = r.bitDouble();
    const double width = r.bitDouble();
    const Vec2 centre = r.rawPoint2();
    r.bitPoint3(); // target
    const Vec3 direction = r.bitPoint3();
    header.savedViewFromViewport = true;
    header.savedViewCentre = centre;
    header.savedViewHeight = height;
    header.savedViewAspect = height > 0 ? width / height : 0;
    header.savedViewIsPlan = direction.x == 0 && direction.y == 0 && direction.z > 0;
}

// IMAGEDEF: the file of a raster picture, by the object's handle.
void readImageDefinition(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    r.bitLong();   // version
    r.rawPoint2(); // size in pixels
    const std::string file = o.text();
    if (!file.empty())
        c.builder.drawing().imageFiles[o.handle] = c.builder.intern(file);
}

// Objects of classes that entities refer to, read in the last pass.
using ClassObjectReader = void (*)(DwgReaderContext&, DwgObject&);

ClassObjectReader classObjectReader(const DwgFile& file, int type) {
    if (type < kFirstClass)
        return nullptr;
    const std::string_view name = objectType(file, type).name;
    if (name == "MLEADERSTYLE")
        return readMultileaderStyle;
    if (name == "IMAGEDEF")
        return readImageDefinition;
    return nullptr;
}

} // namespace

void resolveLinetypeStyles(DwgReaderContext& c) {
    for (const auto& pending : c.linetypeShapeStyles) {
        auto& shapes = c.builder.drawing().linetypes[pending.linetype].shapes;
        if (pending.shape < shapes.size())
            shapes[pending.shape].style =
                DwgReaderContext::lookup(c.textStyles, pending.style, kTextStyleStandard);
    }
}

bool tableEntryInPass(const DwgFile& file, int type, int pass) {
    if (pass == 0)
        return type == kLinetype;
    if (pass == 1)
        return type == kLayer || type == kStyle || type == kBlockHeader || type == kMLineStyle ||
               type == kBlockControl || type == kViewport;
    return type == kDimStyle || classObjectReader(file, type) != nullptr;
}

bool readTableEntry(DwgReaderContext& c, DwgObject& object) {
    switch (object.type) {
    case kLinetype:
        readLinetype(c, object);
        return true;
    case kLayer:
        readLayer(c, object);
        return true;
    case kStyle:
        readTextStyle(c, object);
        return true;
    case kViewport:
        readViewport(c, object);
        return true;
    case kBlockHeader:
        readBlockHeader(c, object);
        return true;
    case kBlockControl:
        readBlockControl(c, object);
        return true;
    case kDimStyle:
        readDimStyle(c, object);
        return true;
    case kMLineStyle:
        readMLineStyle(c, object);
        return true;
    default:
        const ClassObjectReader reader = classObjectReader(c.file, object.type);
        if (!reader)
            return false;
        reader(c, object);
        return true;
    }
}

} // namespace cad::dwg
