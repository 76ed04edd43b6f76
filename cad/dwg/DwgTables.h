#pragma once
// Readers of the DWG table entries the model keeps: linetypes, layers, text
// styles, dimension styles, block headers and multiline styles. Each one defines its entry in
// the drawing and remembers the entry's index by the object's handle. The block headers'
// control object names the paper space.

#include "cad/dwg/DwgReaderContext.h"

namespace cad::dwg {

// Reads the table entry or style `object` when its type is one the model
// keeps; true if it was.
bool readTableEntry(DwgReaderContext& c, DwgObject& object);

// The order tables are read in: linetypes before the layers that name them,
// the styles of dimensions and multileaders after the text styles, blocks and
// linetypes they name.
inline constexpr int kTablePasses = 3;
bool tableEntryInPass(const DwgFile& file, int type, int pass);

// Gives the texts of complex linetypes their styles, once every table is read.
void resolveLinetypeStyles(DwgReaderContext& c);

} // namespace cad::dwg
