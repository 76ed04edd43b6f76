#pragma once
// Paper space in DWG files: the VIEWPORT entities that show model space on a
// sheet, and the LAYOUT objects that name each sheet's block and paper.

#include "cad/dwg/DwgReaderContext.h"

namespace cad::dwg {

void readViewport(DwgReaderContext& c, DwgObject& object, BlockIndex owner);

// Reads the layouts of the file, after its block headers; model space's own
// layout is left out.
void readLayouts(DwgReaderContext& c);

} // namespace cad::dwg
