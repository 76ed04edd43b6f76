#include "cad/DwgSignature.h"
#include "cad/DrawingFile.h"
#include "cad/ReadError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(DwgSignature, TellsDwgDrawingsFromEverythingElse) {
    struct Case {
        const char* name;
        std::string start;
        bool dwg;
    };
    const Case cases[] = {
        {"release 2000", std::string("AC1015\0\0\0\0\0\x06", 12), true},
        {"release 2.10", "AC2.10", true},
        {"a damaged version string", std::string("AC1?X5\0\0\0\0\0", 11), true},
        {"a version string alone, damaged", "AC1?X5", false},
        {"a text DXF", "  0\nSECTION\n", false},
        {"a text DXF without indent", "0\r\nSECTION", false},
        {"a binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), false},
        {"text that starts with AC", "ACME drawing list", false},
        {"too short", "AC10", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.start.data());
        EXPECT_EQ(cad::startsLikeDwg({bytes, c.start.size()}), c.dwg) << c.name;
    }
}

// A DWG drawing whose version string is damaged is a damaged DWG drawing for
// the reader every caller uses, not a DXF file.
TEST(DwgSignature, ADamagedVersionStringLeavesTheFileADamagedDwg) {
    const auto path = std::filesystem::temp_directory_path() / "tessvane-damaged-version.dwg";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string start("AC1?X5\0\0\0\0\0\x06\0", 13);
        out << start << std::string(200, '\x11');
    }
    EXPECT_EQ(cad::sniffDrawingFile(path.string()), cad::DrawingFileKind::Dwg);
    try {
        cad::readDrawingFile(path.string());
        ADD_FAILURE() << "a damaged drawing was read";
    } catch (const cad::ReadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  path.string() + ": the file is damaged: its version string names no DWG release");
    }
    std::filesystem::remove(path);
}
