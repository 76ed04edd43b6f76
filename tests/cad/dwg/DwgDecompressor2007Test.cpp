// The decompression of release 2007 pages, over hand-built streams: literal
// runs with their bytes stored shuffled, and each form of copy.

#include "cad/dwg/DwgDecompressor2007.h"
#include "cad/ReadError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string decompressed(const std::string& in, std::size_t size) {
    std::vector<std::uint8_t> out(size, '.');
    const std::size_t written = cad::dwg::decompress2007Into(bytes(in), out);
    return std::string(out.begin(), out.begin() + std::ptrdiff_t(written));
}

// 32 bytes that decompress to "ABCDEFGH...": stored in groups of eight, the
// last group first.
const std::string kGroupOf32 = "YZ012345QRSTUVWXIJKLMNOPABCDEFGH";
const std::string kDecompressed32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

} // namespace

TEST(DwgDecompressor2007, UnshufflesLiteralRuns) {
    struct Case {
        const char* name;
        std::string in;
        std::string expected;
    };
    const Case cases[] = {
        // 0x20, two bytes skipped, then a count of 1 to 7 in the low bits.
        {"three bytes, reversed", "\x20\0\0\x03"s + "cba", "abc"},
        {"four bytes", "\x20\0\0\x04"s + "abcd", "abcd"},
        {"five bytes: the last, then four", "\x20\0\0\x05"s + "bcdea", "abcde"},
        {"seven bytes", "\x20\0\0\x07"s + "gcdefba", "abcdefg"},
        // An opcode below 0x10 counts 8 more.
        {"eight bytes", "\x00"s + "abcdefgh", "abcdefgh"},
        {"twelve bytes: the last four, then eight", "\x04"s + "efghijklabcd", "abcdefghijkl"},
        {"thirty-two bytes", "\x0F\x09"s + kGroupOf32, kDecompressed32},
        {"forty bytes", "\x0F\x11"s + kGroupOf32 + "abcdefgh", kDecompressed32 + "abcdefgh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decompressed(c.in, 64), c.expected) << c.name;
}

TEST(DwgDecompressor2007, CopiesEarlierOutput) {
    struct Case {
        const char* name;
        std::string in;
        std::string expected;
    };
    const auto eight = "\x00"s + "abcdefgh";
    const Case cases[] = {
        // 0x30 and above: the length in the high bits, the offset's low bits in
        // the low ones, the next byte's top five bits more of it.
        {"a short copy", eight + "\x47\x00"s, "abcdefghabcd"},
        {"an overlapping copy", eight + "\x60\x00"s, "abcdefghhhhhhh"},
        {"a copy then literals", eight + "\x47\x01" + "z", "abcdefghabcdz"},
        // 0x10 to 0x1F: lengths from 3, two bytes of offset.
        {"a copy of the second form", eight + "\x12\x03\x00"s, "abcdefghefghe"},
        // 0x20 to 0x2F with bit 3 clear: a 16-bit offset and a length byte.
        {"a copy of the third form", "\x00"s + "abcdefgh" + "\x24\x07\x00\x00"s, "abcdefghbcde"},
        // 0x00 to 0x0F after a copy: lengths from 0x13.
        {"a long copy after a copy", eight + "\x47\x00"s + "\xF0\x03\x00"s,
         "abcdefghabcd" + std::string("abcdabcdabcdabcdabc")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decompressed(c.in, 64), c.expected) << c.name;
}

TEST(DwgDecompressor2007, DamagedStreamsAreReadErrors) {
    struct Case {
        const char* name;
        std::string in;
        std::size_t size;
    };
    const auto eight = "\x00"s + "abcdefgh";
    const Case cases[] = {
        {"a copy from before the start", eight + "\x47\x08", 64},
        {"literals past the data", "\x05"s + "abc", 64},
        {"output past the page", eight + "\x47\x00"s, 10},
        {"an opcode cut off", eight + "\x12\x03", 64},
        {"a run of no bytes", "\x20\0\0\x08"s, 64},
        {"a long count that does not end", "\x0F\xFF\xFF\xFF"s, 64},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out(c.size);
        EXPECT_THROW(cad::dwg::decompress2007Into(bytes(c.in), out), cad::ReadError) << c.name;
    }
}
