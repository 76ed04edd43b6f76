#include "cad/dwg/DwgExtendedData.h"

#include "cad/ReadError.h"

#include <string>

namespace cad::dwg {

namespace {

// Handles in extended data take eight bytes, the highest first.
std::uint64_t handleOfEightBytes(BitReader& r) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | r.rawChar();
    return value;
}

std::string_view readString(BitReader& r, TextDecoder& decoder, std::string& raw,
                            std::u16string& units) {
    if (r.release().since(Release::R2007)) {
        units.resize(r.count(r.rawShort(), 16));
        for (char16_t& unit : units)
            unit = char16_t(r.rawShort());
        return decoder.decodeUtf16(units);
    }
    const std::size_t length = r.rawChar();
    r.rawShort(); // code page: the drawing's is the one texts are decoded in
    const auto bytes = r.rawBytes(length);
    raw.assign(bytes.begin(), bytes.end());
    return decoder.decode(raw);
}

// The items of one application's block, until its end or an item of a code
// files do not use.
void readBlock(BitReader& r, TextDecoder& decoder,
               const std::function<void(const XDataItem&)>& take) {
    std::string raw;
    std::u16string units;
    while (r.bitsLeft() >= 8) {
        XDataItem item{.code = 1000 + r.rawChar()};
        switch (item.code) {
        case 1000:
            item.text = readString(r, decoder, raw, units);
            break;
        case 1002:
            r.rawChar();
            break;
        case 1003:
        case 1005:
            item.handle = handleOfEightBytes(r);
            break;
        case 1004:
            r.skipBytes(r.rawChar());
            break;
        case 1010:
        case 1011:
        case 1012:
        case 1013:
            r.skipBytes(3 * 8);
            break;
        case 1040:
        case 1041:
        case 1042:
            item.real = r.rawDouble();
            break;
        case 1070:
            item.integer = std::int16_t(r.rawShort());
            break;
        case 1071:
            item.integer = std::int32_t(r.rawLong());
            break;
        default:
            return;
        }
        take(item);
    }
}

} // namespace

void readExtendedData(const DwgObject& object, TextDecoder& decoder,
                      const std::function<void(const XDataItem&)>& take) {
    BitReader r = object.extendedData();
    while (true) {
        const auto size = std::uint16_t(r.bitShort());
        if (size == 0)
            return;
        r.handle(); // the application
        const auto bytes = r.rawBytes(size);
        BitReader block(bytes, 0, r.codings());
        try {
            readBlock(block, decoder, take);
        } catch (const ReadError&) {
            // An item that runs past its block ends it.
        }
    }
}

} // namespace cad::dwg
