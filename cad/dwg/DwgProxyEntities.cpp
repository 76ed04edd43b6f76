// Entities of classes the reader does not know, drawn from their graphics.

#include "cad/dwg/DwgEntities.h"
#include "cad/dwg/DwgProxyGraphics.h"

namespace cad::dwg {

bool readProxyGraphics(DwgReaderContext& c, DwgObject& object, BlockIndex owner,
                       std::string_view typeName) {
    const std::vector<std::uint8_t> graphics = object.graphics();
    if (!isProxyGraphics(graphics))
        return false;
    BlockSketch sketch = composedSketch(c, object, owner, typeName);
    drawProxyGraphics(graphics, sketch, {c.file.release, &c.decoder});
    return true;
}

} // namespace cad::dwg
