// The TABLES section: layers, linetypes, text styles, dimension styles and the
// names of block records.

#include "cad/Names.h"
#include "cad/PoolGrowth.h"
#include "cad/dxf/DxfSections.h"

#include <cstdlib>

namespace cad::dxf {

namespace {

// Reads the groups of one table entry: its name (group 2) into `name`, its
// handle (group 5, 105 for dimension styles) into `handle`, the rest through
// field().
template <class F>
void readEntry(DxfReaderContext& c, std::string& name, std::uint64_t& handle, F&& field) {
    while (c.nextInObject()) {
        if (c.group.code == 2)
            name = c.text();
        else if (c.group.code == 5 || c.group.code == 105)
            handle = c.handle();
        else
            field();
    }
}
template <class F> void readEntry(DxfReaderContext& c, std::string& name, F&& field) {
    std::uint64_t handle = 0;
    readEntry(c, name, handle, std::forward<F>(field));
}

void readLayer(DxfReaderContext& c) {
    Layer layer;
    std::string name;
    std::uint64_t handle = 0;
    readEntry(c, name, handle, [&] {
        switch (c.group.code) {
        case 62: {
            // A negative colour number marks a layer that is off.
            const auto number = c.integer(-1000, 1000);
            layer.on = number >= 0;
            layer.color = Color::fromIndex(std::uint8_t(std::llabs(number) % 256));
            if (layer.color.index() == 0)
                layer.color = Color::fromIndex(7);
            break;
        }
        case 420:
            layer.color = Color::fromRgbValue(std::uint32_t(c.integer()));
            break;
        case 6:
            layer.linetype = c.builder.linetype(c.text());
            break;
        case 370:
            layer.lineweight = std::int16_t(c.integer(-3, 211));
            break;
        case 70: {
            const auto flags = c.integer();
            layer.frozen = (flags & 1) != 0;
            layer.locked = (flags & 4) != 0;
            break;
        }
        case 290:
            layer.plotted = c.flag();
            break;
        default:
            break;
        }
    });
    if (name.empty())
        return;
    const LayerIndex index = c.builder.defineLayer(name, layer);
    if (handle != 0)
        c.layerHandles[handle] = index;
}

// The text style of a linetype's text, named by a handle before the styles are
// read.
struct PendingShapeStyle {
    LinetypeIndex linetype;
    std::size_t shape;
    std::uint64_t styleHandle;
};

enum ShapeFlags : unsigned { kAbsoluteRotation = 1, kTextElement = 2, kShapeElement = 4 };

// The groups of a text or shape element (after the 74 flags of its dash).
void readShapeGroup(DxfReaderContext& c, LinetypeShape& shape, std::uint64_t& styleHandle) {
    switch (c.group.code) {
    case 75:
        shape.shapeNumber = std::uint16_t(c.integer(0, 65535));
        break;
    case 340:
        styleHandle = c.handle();
        break;
    case 46:
        shape.scale = c.real();
        break;
    case 50:
        shape.rotation = c.angle(); // degrees, as angles in these files are
        break;
    case 44:
        shape.offset.x = c.real();
        break;
    case 45:
        shape.offset.y = c.real();
        break;
    case 9:
        shape.text = c.internText();
        break;
    default:
        break;
    }
}

void readLinetype(DxfReaderContext& c, std::vector<PendingShapeStyle>& pendingStyles) {
    Linetype linetype;
    std::string name;
    std::uint64_t handle = 0;
    auto& reals = c.drawing().reals;
    std::vector<std::uint64_t> styleHandles;
    readEntry(c, name, handle, [&] {
        switch (c.group.code) {
        case 3:
            linetype.description = c.internText();
            break;
        case 40:
            linetype.patternLength = c.real();
            break;
        case 49:
            appendToRange(reals, linetype.dashes, c.real());
            break;
        case 74: {
            const auto flags = unsigned(c.integer(0, 7));
            if (linetype.dashes.count == 0 || !(flags & (kTextElement | kShapeElement)))
                break;
            LinetypeShape& shape = linetype.shapes.emplace_back();
            shape.element = linetype.dashes.count - 1;
            shape.isText = (flags & kTextElement) != 0;
            shape.absoluteRotation = (flags & kAbsoluteRotation) != 0;
            styleHandles.push_back(0);
            break;
        }
        default:
            if (!linetype.shapes.empty())
                readShapeGroup(c, linetype.shapes.back(), styleHandles.back());
            break;
        }
    });
    if (name.empty())
        return;
    const LinetypeIndex index = c.builder.defineLinetype(name, linetype);
    c.linetypeHandles[handle] = index;
    for (std::size_t i = 0; i < styleHandles.size(); ++i)
        pendingStyles.push_back({index, i, styleHandles[i]});
}

void readTextStyle(DxfReaderContext& c) {
    TextStyle style;
    std::string name;
    std::uint64_t handle = 0;
    bool shapeFile = false;
    readEntry(c, name, handle, [&] {
        switch (c.group.code) {
        case 3:
            style.fontFile = c.internText();
            break;
        case 4:
            style.bigFontFile = c.internText();
            break;
        case 40:
            style.fixedHeight = c.real();
            break;
        case 41:
            style.widthFactor = c.real();
            break;
        case 50:
            style.oblique = c.angle();
            break;
        case 70:
            shapeFile = (c.integer() & 1) != 0;
            break;
        case 71: {
            const auto flags = c.integer();
            style.backward = (flags & 2) != 0;
            style.upsideDown = (flags & 4) != 0;
            break;
        }
        case 1000:
            // The TrueType family name, in the style's extended data.
            if (style.fontFamily == kEmptyString)
                style.fontFamily = c.internText();
            break;
        default:
            break;
        }
    });
    // Shape files loaded for linetypes are styles without a name.
    if (!name.empty() && !shapeFile)
        c.textStyleHandles[handle] = c.builder.defineTextStyle(name, style);
}

void readDimStyle(DxfReaderContext& c) {
    DimStyle style;
    std::string name;
    readEntry(c, name, [&] {
        switch (c.group.code) {
        case 40:
            style.scale = c.real();
            break;
        case 41:
            style.arrowSize = c.real();
            break;
        case 140:
            style.textHeight = c.real();
            break;
        case 147:
            style.gap = c.real();
            break;
        case 340:
            if (auto it = c.textStyleHandles.find(c.handle()); it != c.textStyleHandles.end())
                style.textStyle = it->second;
            break;
        default:
            break;
        }
    });
    if (!name.empty())
        c.builder.defineDimStyle(name, style);
}

// The first viewport named "*Active" is the model-space view the drawing was
// last seen in; it stands before the header's view.
void readViewport(DxfReaderContext& c) {
    std::string name;
    Vec2 centre;
    Vec3 direction{0, 0, 1};
    double height = 0, aspect = 0;
    readEntry(c, name, [&] {
        switch (c.group.code) {
        case 12:
            centre.x = c.real();
            break;
        case 22:
            centre.y = c.real();
            break;
        case 16:
            direction.x = c.real();
            break;
        case 26:
            direction.y = c.real();
            break;
        case 36:
            direction.z = c.real();
            break;
        case 40:
            height = c.real();
            break;
        case 41:
            aspect = c.real();
            break;
        default:
            break;
        }
    });
    Header& header = c.drawing().header;
    if (header.savedViewFromViewport || !sameName(name, "*Active"))
        return;
    header.savedViewFromViewport = true;
    header.savedViewCentre = centre;
    header.savedViewHeight = height;
    header.savedViewAspect = aspect;
    header.savedViewIsPlan = direction.x == 0 && direction.y == 0 && direction.z > 0;
}

// A block record names the block that entities and objects refer to by its
// handle.
void readBlockRecord(DxfReaderContext& c) {
    std::string name;
    std::uint64_t handle = 0;
    readEntry(c, name, handle, [] {});
    if (!name.empty() && handle != 0)
        c.blockRecordNames[handle] = name;
}

} // namespace

void readTablesSection(DxfReaderContext& c) {
    std::vector<PendingShapeStyle> pendingStyles;
    for (c.nextInSection(); !c.atEndOfSection(); c.nextInSection()) {
        if (c.group.code != 0)
            continue;
        const std::string_view type = c.name();
        if (type == "LAYER")
            readLayer(c);
        else if (type == "LTYPE")
            readLinetype(c, pendingStyles);
        else if (type == "STYLE")
            readTextStyle(c);
        else if (type == "DIMSTYLE")
            readDimStyle(c);
        else if (type == "BLOCK_RECORD")
            readBlockRecord(c);
        else if (type == "VPORT")
            readViewport(c);
        else
            c.skipObject(); // TABLE, ENDTAB and the tables the model does not use
    }
    for (const PendingShapeStyle& p : pendingStyles) {
        auto& shapes = c.drawing().linetypes[p.linetype].shapes;
        const auto style = c.textStyleHandles.find(p.styleHandle);
        if (p.shape < shapes.size() && style != c.textStyleHandles.end())
            shapes[p.shape].style = style->second;
    }
}

void skipSection(DxfReaderContext& c) {
    for (c.nextInSection(); !c.atEndOfSection(); c.nextInSection()) {
    }
}

} // namespace cad::dxf
