// The Reed-Solomon coding of release 2007 files: damage up to half the check
// bytes of a block is put right, for both codes; more is refused where the
// code tells (with 16 check bytes; 4 check bytes can mistake three damaged
// bytes for another block).

#include "cad/dwg/DwgReedSolomon.h"
#include "cad/ReadError.h"
#include "tests/cad/dwg/ReedSolomonEncoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using cad::dwg::ReedSolomonCode;

namespace {

std::vector<std::uint8_t> sampleData(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    std::mt19937 random(7);
    for (auto& byte : data)
        byte = std::uint8_t(random());
    return data;
}

} // namespace

TEST(DwgReedSolomon, CorrectsWhatTheCheckBytesAllowAndRefusesMore) {
    struct Case {
        const char* name;
        ReedSolomonCode code;
        std::size_t damagedBytes; // in each block
        bool readable;
    };
    using cad::dwg::kPageCode;
    using cad::dwg::kSystemCode;
    const Case cases[] = {
        {"a clean system page", kSystemCode, 0, true},
        {"one byte of a system page", kSystemCode, 1, true},
        {"eight bytes of a system page", kSystemCode, 8, true},
        {"nine bytes of a system page", kSystemCode, 9, false},
        {"a clean data page", kPageCode, 0, true},
        {"two bytes of a data page", kPageCode, 2, true},
    };
    for (const auto& c : cases) {
        const dwgtest::ReedSolomonEncoder encoder(c.code.fieldPolynomial, c.code.dataSize);
        const auto data = sampleData(3 * c.code.dataSize);
        std::size_t blocks = 0;
        auto coded = encoder.encode(data, blocks);
        ASSERT_EQ(blocks, 3u);
        // Damage bytes spread over each block: check bytes and data alike.
        for (std::size_t b = 0; b < blocks; ++b)
            for (std::size_t k = 0; k < c.damagedBytes; ++k)
                coded[(k * 29 + b * 7) % 255 * blocks + b] ^= std::uint8_t(0x5A + k);
        std::size_t corrected = 0;
        if (c.readable) {
            EXPECT_EQ(cad::dwg::decodeReedSolomon(coded, blocks, c.code, corrected), data)
                << c.name;
            EXPECT_EQ(corrected, 3 * c.damagedBytes) << c.name;
        } else {
            EXPECT_THROW(cad::dwg::decodeReedSolomon(coded, blocks, c.code, corrected),
                         cad::ReadError)
                << c.name;
        }
    }
}

TEST(DwgReedSolomon, DataShorterThanItsBlocksIsAReadError) {
    std::size_t corrected = 0;
    const std::vector<std::uint8_t> coded(2 * 255 + 100, 0);
    EXPECT_THROW(cad::dwg::decodeReedSolomon(coded, 3, cad::dwg::kPageCode, corrected),
                 cad::ReadError);
    EXPECT_EQ(cad::dwg::decodeReedSolomon(coded, 2, cad::dwg::kPageCode, corrected).size(),
              2 * cad::dwg::kPageCode.dataSize);
}
