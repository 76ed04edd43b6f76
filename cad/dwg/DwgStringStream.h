#pragma once
// From release 2007 on, a record's texts lie in a stream of their own at the
// end of its data: the data's last bit says whether there are any, the 16 bits
// before it their size in bits (with 15 more high bits in the 16 before those
// where its top bit is set), and the texts themselves before that.

#include "cad/dwg/DwgBitReader.h"

#include <cstddef>
#include <optional>

namespace cad::dwg {

// The stream of texts of the record whose data `data` reads and whose data ends
// at bit `dataEnd`; `data` is limited to the bits before it. Empty where the
// record holds no texts. Throws ReadError where the sizes lie outside the data.
std::optional<BitReader> splitStringStream(BitReader& data, std::size_t dataEnd);

} // namespace cad::dwg
