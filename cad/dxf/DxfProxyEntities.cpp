// Entities of types the reader does not keep: drawn from the proxy graphics
// the program that wrote them stored with them, or counted as skipped.

#include "cad/dxf/DxfEntities.h"

#include "cad/ReadError.h"
#include "cad/dwg/DwgProxyGraphics.h"
#include "cad/dxf/DxfEntityCommon.h"

#include <string>
#include <vector>

namespace cad::dxf {

namespace {

// The coding of the polylines inside proxy graphics follows the release.
dwg::Release releaseOf(const std::string& version) {
    try {
        return dwg::releaseOfVersion(version);
    } catch (const ReadError&) {
        return dwg::Release::R2000;
    }
}

// Proxy graphics: a size (group 92, or 160 from release 2010) followed by the
// bytes in binary chunks (group 310).
class GraphicsGroups {
public:
    // Takes the group if it belongs to the graphics.
    void take(DxfReaderContext& c) {
        const int code = c.group.code;
        if (state_ == State::Before && (code == 92 || code == 160)) {
            state_ = State::SizeRead;
        } else if (code == 310 && (state_ == State::SizeRead || state_ == State::Bytes)) {
            c.tokens.appendBytes(c.group, bytes_);
            state_ = State::Bytes;
        } else if (state_ == State::Bytes) {
            state_ = State::After;
        } else if (state_ == State::SizeRead) {
            state_ = State::Before;
        }
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    enum class State { Before, SizeRead, Bytes, After };
    State state_ = State::Before;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

void readOtherEntity(DxfReaderContext& c) {
    const std::string type(c.name());
    EntityCommon common;
    GraphicsGroups graphics;
    readEntityGroups(c, common, [&] { graphics.take(c); });
    // Vertices and sequence ends without their polyline or insert carry nothing.
    if (type == "VERTEX" || type == "SEQEND")
        return;
    if (!dwg::isProxyGraphics(graphics.bytes())) {
        if (!common.paperSpace) // only model space counts what it leaves out
            c.builder.skip(type);
        return;
    }
    BlockSketch sketch = composedSketch(c, common, type);
    dwg::drawProxyGraphics(graphics.bytes(), sketch,
                           {releaseOf(c.drawing().header.version), &c.decoder});
}

} // namespace cad::dxf
