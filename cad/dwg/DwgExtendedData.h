#pragma once
// The extended data of a DWG object, item by item. Each application's block
// holds items of a byte code (the group code less 1000) and a value in raw
// bytes: a string (0: before release 2007 a byte length, a code page and the
// bytes; from 2007 a length and that many UTF-16 units), a brace of a list
// (2: one byte), a layer or entity handle (3, 5: eight bytes, the highest
// first), a binary chunk (4: a byte length and the bytes), a point (10 to 13:
// three reals), a real (40 to 42), a short (70) or a long (71).

#include "cad/MTextColumnXData.h"
#include "cad/TextDecoder.h"
#include "cad/dwg/DwgObject.h"

#include <functional>

namespace cad::dwg {

// Passes each item of the object's extended data to `take`, its strings in
// UTF-8 through `decoder` (valid during the call). An item of a code files do
// not use, or one that runs past its block, ends that block; the blocks after
// it are read.
void readExtendedData(const DwgObject& object, TextDecoder& decoder,
                      const std::function<void(const XDataItem&)>& take);

} // namespace cad::dwg
