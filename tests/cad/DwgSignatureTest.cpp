#include "cad/DwgSignature.h"

#include <gtest/gtest.h>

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
