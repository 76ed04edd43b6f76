// Fuzz entry point of the DXF reader: any bytes either read into a consistent
// model or give a ReadError, and the same one whether the groups are scanned on
// the reader's thread or ahead of it on another.

#include "cad/ReadError.h"
#include "cad/dxf/DxfReader.h"
#include "tests/cad/ModelFingerprint.h"
#include "tests/fuzz/ModelFuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string readingOf(std::span<const std::uint8_t> bytes, cad::dxf::DxfScanAhead scanAhead) {
    try {
        const cad::Drawing drawing = cad::readDxf(bytes, scanAhead);
        checkFuzzedModel(drawing);
        return modelFingerprint(drawing);
    } catch (const cad::ReadError& e) {
        return e.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (readingOf(bytes, cad::dxf::DxfScanAhead::Never) !=
        readingOf(bytes, cad::dxf::DxfScanAhead::Always)) {
        std::fprintf(stderr, "scanning ahead read the data differently\n");
        std::abort();
    }
    return 0;
}
