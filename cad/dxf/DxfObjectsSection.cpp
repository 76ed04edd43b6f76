// The OBJECTS section: of its objects, the model uses the styles of
// multileaders and the layouts.

#include "cad/dxf/DxfEntities.h"
#include "cad/dxf/DxfSections.h"

namespace cad::dxf {

void readObjectsSection(DxfReaderContext& c) {
    for (c.nextInSection(); !c.atEndOfSection(); c.nextInSection()) {
        if (c.group.code != 0)
            continue;
        if (c.name() == "MLEADERSTYLE")
            readMultileaderStyle(c);
        else if (c.name() == "LAYOUT")
            readLayout(c);
        else
            c.skipObject();
    }
}

} // namespace cad::dxf
