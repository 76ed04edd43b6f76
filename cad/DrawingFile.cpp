#include "cad/DrawingFile.h"

#include "cad/DwgSignature.h"
#include "cad/FileKind.h"
#include "cad/ReadError.h"
#include "cad/dwg/DwgReader.h"
#include "cad/dxf/DxfReader.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace cad {

DrawingFileKind sniffDrawingFile(const std::string& path) {
    requireRegularFile(path);
    std::array<std::uint8_t, kDwgSignatureSize> start{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(start.data()), start.size());
    const auto read = std::span(start).first(std::size_t(file.gcount()));
    return startsLikeDwg(read) ? DrawingFileKind::Dwg : DrawingFileKind::Dxf;
}

namespace {

Drawing readByKind(const std::string& path) {
    switch (sniffDrawingFile(path)) {
    case DrawingFileKind::Dwg:
        return readDwgFile(path);
    case DrawingFileKind::Dxf:
        break;
    }
    return readDxfFile(path);
}

} // namespace

Drawing readDrawingFile(const std::string& path) {
    Drawing drawing = readByKind(path);
    drawing.folder = std::filesystem::path(path).parent_path().string();
    return drawing;
}

} // namespace cad
