#pragma once
// Readers of the DXF sections the model uses. Each is called after the
// section's name group and reads up to and including its ENDSEC.

#include "cad/dxf/DxfReaderContext.h"

namespace cad::dxf {

void readHeaderSection(DxfReaderContext& c);
void readTablesSection(DxfReaderContext& c);
void readBlocksSection(DxfReaderContext& c);
void readEntitiesSection(DxfReaderContext& c);
// The objects the model uses: styles of entities, definitions of images, layouts.
void readObjectsSection(DxfReaderContext& c);
// Skips a section the model does not use.
void skipSection(DxfReaderContext& c);

} // namespace cad::dxf
