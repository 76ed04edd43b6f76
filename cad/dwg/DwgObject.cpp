#include "cad/dwg/DwgObject.h"

#include "cad/ReadError.h"
#include "cad/dwg/DwgObjectTypes.h"
#include "cad/dwg/DwgStringStream.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cad::dwg {

namespace {

// Lineweights by the index files store, in hundredths of a millimetre.
constexpr std::array<std::int16_t, 24> kLineweights = {0,  5,   9,   13,  15,  18,  20,  25,
                                                       30, 35,  40,  50,  53,  60,  70,  80,
                                                       90, 100, 106, 120, 140, 158, 200, 211};

// How a raw colour value names its colour, in its top byte.
enum ColorMethod : std::uint32_t {
    kByLayerMethod = 0xC0,
    kByBlockMethod = 0xC1,
    kRgbMethod = 0xC2,
    kColorNumberMethod = 0xC3,
};

} // namespace

std::int16_t lineweightFromIndex(unsigned index) {
    if (index < kLineweights.size())
        return kLineweights[index];
    if (index == 29)
        return -1; // by layer
    if (index == 30)
        return -2; // by block
    return -3;     // the default
}

StoredColor storedColor(std::uint32_t value) {
    StoredColor color;
    switch (value >> 24) {
    case kByLayerMethod:
        color.colorNumber = 256;
        break;
    case kByBlockMethod:
        color.colorNumber = 0;
        break;
    case kRgbMethod:
        color.rgb = value & 0xFFFFFF;
        break;
    case kColorNumberMethod:
        color.colorNumber = int(value & 0xFF);
        break;
    default:
        break;
    }
    return color;
}

CmcColor readCmcColor(DwgObject& o) {
    auto& r = o.data;
    CmcColor color;
    color.number = r.bitShort();
    if (!r.release().since(Release::R2004))
        return color;
    const StoredColor stored = storedColor(std::uint32_t(r.bitLong()));
    const unsigned names = r.rawChar();
    if (names & 1)
        o.text(); // colour name
    if (names & 2)
        o.text(); // colour book name
    color.rgb = stored.rgb;
    if (stored.colorNumber >= 0)
        color.number = color.number < 0 ? -stored.colorNumber : stored.colorNumber;
    return color;
}

namespace {

// Extended data: blocks of a size, an application handle and that many bytes,
// up to a size of 0.
void skipExtendedData(BitReader& r) {
    while (true) {
        const auto size = std::uint16_t(r.bitShort());
        if (size == 0)
            return;
        r.handle();
        r.skipBytes(r.count(size, 8));
    }
}

// What the common data says about the handles that follow it.
struct HandleLayout {
    std::uint32_t reactors = 0;
    bool extensionDictionary = true;
    bool links = false; // previous and next entity (R13 to 2000)
    bool colorBook = false;
    bool material = false;
    bool plotStyle = false;
    unsigned visualStyles = 0; // full, face and edge visual styles (2010)
};

// The reactor count and, from release 2004, whether an extension dictionary
// follows; from release 2013 a flag for binary data kept elsewhere.
void readOwnership(BitReader& r, HandleLayout& layout) {
    layout.reactors = std::uint32_t(r.bitLong());
    if (r.release().since(Release::R2004))
        layout.extensionDictionary = !r.bit();
    if (r.release().since(Release::R2013))
        r.bit();
}

// Colours of release 2004 and later: a colour number whose high bits say what
// follows: a raw colour value, a colour book entry (in the handles), a
// transparency.
enum ColorFlags : unsigned { kRgbFollows = 0x8000, kBookFollows = 0x4000, kAlphaFollows = 0x2000 };

void readEntityColor(BitReader& r, EntityCommon& c, HandleLayout& layout) {
    if (!r.release().since(Release::R2004)) {
        c.colorNumber = r.bitShort();
        return;
    }
    const unsigned value = std::uint16_t(r.bitShort());
    c.colorNumber = std::int16_t(value & 0x1FF);
    if (value & kRgbFollows) {
        const StoredColor stored = storedColor(std::uint32_t(r.bitLong()));
        c.rgb = stored.rgb;
        if (stored.colorNumber >= 0)
            c.colorNumber = std::int16_t(stored.colorNumber);
    }
    if (value & kAlphaFollows)
        r.bitLong();
    layout.colorBook = (value & kBookFollows) != 0;
}

void readEntityCommon(BitReader& r, EntityCommon& c, HandleLayout& layout) {
    const Release release = r.release();
    c.mode = EntityMode(r.bits2());
    readOwnership(r, layout);
    bool byLayerLinetype = true;
    if (!release.since(Release::R2000))
        byLayerLinetype = r.bit();
    if (!release.since(Release::R2004))
        layout.links = !r.bit();
    readEntityColor(r, c, layout);
    c.linetypeScale = r.bitDouble();
    if (release.since(Release::R2000)) {
        c.linetypeFlags = r.bits2();
        layout.plotStyle = r.bits2() == 3;
    } else {
        c.linetypeFlags = byLayerLinetype ? 0 : 3;
    }
    if (release.since(Release::R2007)) {
        layout.material = r.bits2() == 3;
        r.rawChar(); // shadow flags
    }
    if (release.since(Release::R2010))
        for (int i = 0; i < 3; ++i)
            layout.visualStyles += r.bit() ? 1 : 0;
    c.invisible = (r.bitShort() & 1) != 0;
    if (release.since(Release::R2000))
        c.lineweight = lineweightFromIndex(r.rawChar());
}

// The handles every object starts with: owner, reactors, extension dictionary.
void readOwnerHandles(DwgObject& o, bool hasOwner, const HandleLayout& layout) {
    auto& h = o.handles;
    if (hasOwner)
        o.owner = h.handle().resolve(o.handle);
    for (std::size_t i = 0, n = h.count(layout.reactors, 8); i < n; ++i)
        h.handle();
    if (layout.extensionDictionary)
        h.handle();
}

void readEntityHandles(DwgObject& o, const HandleLayout& layout) {
    auto& h = o.handles;
    auto& c = o.common;
    const bool r2000 = h.release().since(Release::R2000);
    readOwnerHandles(o, c.mode == EntityMode::Owned, layout);
    auto readLayerAndLinetype = [&] {
        c.layer = h.handle().resolve(o.handle);
        if (c.linetypeFlags == 3)
            c.linetype = h.handle().resolve(o.handle);
    };
    if (!r2000)
        readLayerAndLinetype();
    if (layout.links) {
        h.handle(); // previous entity
        h.handle(); // next entity
    }
    if (layout.colorBook)
        h.handle();
    if (r2000)
        readLayerAndLinetype();
    if (layout.material)
        h.handle();
    if (layout.plotStyle)
        h.handle();
    for (unsigned i = 0; i < layout.visualStyles; ++i)
        h.handle();
}

} // namespace

std::vector<std::uint8_t> DwgObject::graphics() const {
    if (graphicsSize_ == 0)
        return {};
    // The graphics lie before the handles, inside the data's limit.
    BitReader r = data;
    r.seekBit(graphicsBit_);
    return r.rawBytes(graphicsSize_);
}

std::string DwgObject::text() {
    if (textsEnd_ == 0)
        return data.text();
    if (!textsFound_) {
        texts_ = splitStringStream(data, textsEnd_);
        textsFound_ = true;
    }
    return texts_ ? texts_->text() : std::string();
}

namespace {

// The record after its type: handle, extended data, picture, the bounds of the
// three streams, and the common part.
void readCommonPart(const DwgFile& file, DwgObject& o, std::size_t size, std::uint64_t handleBits) {
    auto& r = o.data;
    const Release release = r.release();
    o.entity = objectType(file, o.type).entity;
    std::uint64_t dataEnd = 0; // the bit where the handles start
    if (release.since(Release::R2010)) {
        if (handleBits > size * 8)
            r.fail("an object's handles are larger than its record");
        dataEnd = size * 8 - handleBits;
    } else if (release.since(Release::R2000)) {
        dataEnd = r.rawLong();
    }
    o.handle = r.handle().value;
    o.setExtendedData(r.bitPosition());
    skipExtendedData(r);
    if (o.entity && r.bit()) { // the entity's graphics
        const std::uint64_t graphicsSize =
            release.since(Release::R2010) ? r.bitLongLong() : std::uint64_t(r.rawLong());
        const std::size_t bytes =
            r.count(std::int64_t(std::min<std::uint64_t>(graphicsSize, INT64_MAX)), 8);
        o.setGraphics(r.bitPosition(), bytes);
        r.skipBytes(bytes);
    }
    if (!release.since(Release::R2000))
        dataEnd = r.rawLong();
    if (dataEnd > size * 8 || dataEnd < r.bitPosition())
        r.fail("an object names its handles outside its record");
    o.handles = r;
    o.handles.seekBit(std::size_t(dataEnd));
    if (release.since(Release::R2007))
        o.setTextsEnd(std::size_t(dataEnd));
    r.limitTo(std::size_t(dataEnd));

    HandleLayout layout;
    if (o.entity) {
        readEntityCommon(r, o.common, layout);
        readEntityHandles(o, layout);
    } else {
        readOwnership(r, layout);
        readOwnerHandles(o, true, layout);
    }
}

} // namespace

DwgObject readObject(const DwgFile& file, std::span<const std::uint8_t> bytes, std::size_t offset,
                     const FileCodings& codings) {
    if (offset >= bytes.size())
        throw ReadError("an object lies outside the file (at byte " + std::to_string(offset) + ")");
    BitReader sizeReader(bytes.subspan(offset), offset);
    const std::size_t size = sizeReader.count(std::int64_t(sizeReader.modularShort()), 8);
    // From release 2010 the record states the size of its handles in bits.
    const std::uint64_t handleBits =
        codings.release.since(Release::R2010) ? sizeReader.modularChar() : std::uint64_t(0);
    const std::size_t start = offset + sizeReader.bitPosition() / 8;
    if (size > bytes.size() - start)
        sizeReader.fail("an object's record runs past the objects");
    DwgObject o;
    // The reader may look at the bytes after the record to read faster; its
    // limit keeps the values it reads inside the record.
    o.data = BitReader(bytes.subspan(start), start, codings);
    o.data.limitTo(size * 8);
    o.type = o.data.objectType();
    try {
        readCommonPart(file, o, size, handleBits);
    } catch (const ReadError& error) {
        throw ObjectReadError(error.what(), o.type);
    }
    return o;
}

} // namespace cad::dwg
