// The OBJECTS section: of its objects, the model uses the styles of
// multileaders, the layouts and the files of raster pictures.

#include "cad/dxf/DxfEntities.h"
#include "cad/dxf/DxfSections.h"

namespace cad::dxf {

namespace {

// IMAGEDEF: the picture's file (group 1) by the object's handle.
void readImageDefinition(DxfReaderContext& c) {
    std::uint64_t handle = 0;
    StringId file = kEmptyString;
    while (c.nextInObject()) {
        if (c.group.code == 5)
            handle = c.handle();
        else if (c.group.code == 1)
            file = c.internText();
    }
    if (handle != 0 && file != kEmptyString)
        c.drawing().imageFiles[handle] = file;
}

} // namespace

void readObjectsSection(DxfReaderContext& c) {
    for (c.nextInSection(); !c.atEndOfSection(); c.nextInSection()) {
        if (c.group.code != 0)
            continue;
        if (c.name() == "MLEADERSTYLE")
            readMultileaderStyle(c);
        else if (c.name() == "LAYOUT")
            readLayout(c);
        else if (c.name() == "IMAGEDEF")
            readImageDefinition(c);
        else
            c.skipObject();
    }
}

} // namespace cad::dxf
