#include "cad/dwg/DwgStringStream.h"

namespace cad::dwg {

std::optional<BitReader> splitStringStream(BitReader& data, std::size_t dataEnd) {
    if (dataEnd == 0 || dataEnd > data.bitPosition() + data.bitsLeft())
        data.fail("a record's data ends outside it");
    BitReader r = data;
    std::size_t end = dataEnd - 1;
    r.seekBit(end);
    if (!r.bit()) {
        data.limitTo(end);
        return std::nullopt;
    }
    auto sizeBefore = [&r, &end] {
        if (end < 16)
            r.fail("the texts of a record have no size");
        end -= 16;
        r.seekBit(end);
        return std::size_t(r.rawShort());
    };
    std::size_t size = sizeBefore();
    if (size & 0x8000)
        size = (size & 0x7FFF) | (sizeBefore() << 15);
    if (size > end || end - size < data.bitPosition())
        r.fail("the texts of a record lie outside its data");
    r.seekBit(end - size);
    r.limitTo(end);
    data.limitTo(end - size);
    return r;
}

} // namespace cad::dwg
