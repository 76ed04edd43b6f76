#pragma once
// One object record of a DWG file, split into the three streams its fields are
// read from: its data, its texts (a stream of their own at the end of the data
// from release 2007 on, the data itself before) and its handles. The common
// part every object starts with (type, handle, owner, and for entities the
// properties every entity has) is read here; each type's reader reads the rest.

#include "cad/Color.h"
#include "cad/ReadError.h"
#include "cad/dwg/DwgBitReader.h"
#include "cad/dwg/DwgFile.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cad::dwg {

// Where an entity belongs, as its common data says.
enum class EntityMode : std::uint8_t { Owned = 0, PaperSpace = 1, ModelSpace = 2 };

inline constexpr std::uint32_t kNoRgb = 0xFFFFFFFF;

struct EntityCommon {
    EntityMode mode = EntityMode::ModelSpace;
    std::int16_t colorNumber = 256;
    std::uint32_t rgb = kNoRgb; // a true colour (2004 and later), 0xRRGGBB
    double linetypeScale = 1;
    bool invisible = false;
    std::int16_t lineweight = -1; // as the model stores it
    std::uint64_t layer = 0;
    std::uint64_t linetype = 0; // 0: by layer, or the flags below
    unsigned linetypeFlags = 0; // 0 by layer, 1 by block, 2 continuous, 3 `linetype`
};

struct DwgObject {
    int type = 0;
    std::uint64_t handle = 0;
    bool entity = false;
    std::uint64_t owner = 0; // 0 where the record names none
    EntityCommon common;     // entities only
    BitReader data;
    BitReader handles;

    // The next text, in UTF-8: from the object's stream of texts from release
    // 2007 on (an object without one has empty texts), from its data before.
    std::string text();

    // The entity's graphics, as a program that defines its class stored them
    // for programs that do not know it (see DwgProxyGraphics.h); empty when
    // the entity has none.
    std::vector<std::uint8_t> graphics() const;
    void setGraphics(std::size_t bit, std::size_t size) {
        graphicsBit_ = bit;
        graphicsSize_ = size;
    }

    // The object's extended data: blocks of a size, an application handle
    // and that many bytes, up to a size of 0 (see DwgExtendedData.h).
    BitReader extendedData() const {
        BitReader r = data;
        r.seekBit(extendedDataBit_);
        return r;
    }
    void setExtendedData(std::size_t bit) { extendedDataBit_ = bit; }

    // From release 2007: where the object's data ends, the stream of texts
    // included; the stream is found when the first text is read.
    void setTextsEnd(std::size_t dataEnd) { textsEnd_ = dataEnd; }

private:
    std::size_t extendedDataBit_ = 0;
    std::size_t graphicsBit_ = 0;
    std::size_t graphicsSize_ = 0;
    std::size_t textsEnd_ = 0; // 0 before release 2007
    bool textsFound_ = false;
    std::optional<BitReader> texts_;
};

// Reads the common part of the object whose record starts at `offset` of
// `bytes`. Throws ObjectReadError once the record's type is known, ReadError
// before.
DwgObject readObject(const DwgFile& file, std::span<const std::uint8_t> bytes, std::size_t offset,
                     const FileCodings& codings);

// The failure to read an object whose type is known.
class ObjectReadError : public ReadError {
public:
    ObjectReadError(const std::string& message, int objectType)
        : ReadError(message), type(objectType) {}
    int type;
};

// The lineweight of an index as files store it, in hundredths of a
// millimetre or one of the model's by-layer, by-block and default values.
std::int16_t lineweightFromIndex(unsigned index);

// A colour of release 2004 and later as files store it in a long: a true colour
// or a colour number (256 by layer, 0 by block), told apart by the top byte.
struct StoredColor {
    std::uint32_t rgb = kNoRgb;
    int colorNumber = -1; // -1 where the value names none
};
StoredColor storedColor(std::uint32_t value);

// A colour field of an object (CMC): a colour number; from release 2004 a
// stored colour value follows, which decides where it names a colour
// (writers leave the number 0 then), and the colour's names.
struct CmcColor {
    int number = 7;
    std::uint32_t rgb = kNoRgb;
    Color color() const {
        return rgb != kNoRgb ? Color::fromRgbValue(rgb) : Color::fromColorNumber(std::abs(number));
    }
};
CmcColor readCmcColor(DwgObject& o);

} // namespace cad::dwg
