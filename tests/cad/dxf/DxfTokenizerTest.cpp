/*
 * Tests the DXF group tokenizer by feeding it bytes built with the dxftest helpers and calling
 * next until it returns false. Each test checks group codes, value text and line positions, the
 * typed reads real, integer and string, pushBack, and the text of the ReadError raised for
 * malformed input. The suite is parameterised over DxfScanAhead, so every case runs once with
 * Never and once with Always and must give identical results. Two helpers either collect every
 * group or return the message of the first fault.
 */
#include "DxfBuilder.h"

#include "cad/ReadError.h"
#include "cad/dxf/DxfTokenizer.h"

#include <gtest/gtest.h>

using cad::dxf::DxfGroup;
using cad::dxf::DxfScanAhead;
using cad::dxf::DxfTokenizer;

namespace {

// One group as the tests compare it, holding its own std::string copy of the text so it stays
// valid after the tokenizer moves on.
struct Token {
    int code;
    std::string text;
    std::size_t position;
};

// Reads groups until next returns false; any ReadError passes straight through to the calling
// test.
std::vector<Token> tokens(const std::string& data, DxfScanAhead scanAhead) {
    DxfTokenizer tokenizer(dxftest::bytes(data), scanAhead);
    std::vector<Token> out;
    DxfGroup g;
    while (tokenizer.next(g))
        out.push_back({g.code, std::string(g.text), g.position});
    return out;
}

// Returns the what() text of the first ReadError, or an empty string when the whole input
// tokenizes without one.
std::string failure(const std::string& data, DxfScanAhead scanAhead) {
    try {
        DxfTokenizer tokenizer(dxftest::bytes(data), scanAhead);
        DxfGroup g;
        while (tokenizer.next(g)) {
        }
    } catch (const cad::ReadError& e) {
        return e.what();
    }
    return "";
}

// Every test runs with the groups scanned on the reader's thread and ahead on
// a thread of their own: the reader must see the same groups, values and faults.
class DxfGroups : public testing::TestWithParam<DxfScanAhead> {};

} // namespace

TEST_P(DxfGroups, SplitsTextGroupsWhateverTheLineEnds) {
    struct Case {
        const char* name;
        std::string data;
    };
    const Case cases[] = {
        {"LF", "  0\nSECTION\n  2\nENTITIES\n"},
        {"CRLF", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"},
        {"no final line end", "0\nSECTION\n2\nENTITIES"},
        {"blanks around codes", "\t 0  \nSECTION\n 2\t\nENTITIES\n\n\n"},
    };
    for (const auto& c : cases) {
        const auto t = tokens(c.data, GetParam());
        ASSERT_EQ(t.size(), 2u) << c.name;
        EXPECT_EQ(t[0].code, 0) << c.name;
        EXPECT_EQ(t[0].text, "SECTION") << c.name;
        EXPECT_EQ(t[0].position, 1u) << c.name;
        EXPECT_EQ(t[1].code, 2) << c.name;
        EXPECT_EQ(t[1].text, "ENTITIES") << c.name;
        EXPECT_EQ(t[1].position, 3u) << c.name;
    }
}

TEST_P(DxfGroups, KeepsBlanksInsideTextValues) {
    // Only the line end is stripped from a value line; its leading and trailing spaces stay,
    // unlike on code lines.
    const auto t = tokens("  1\n  two words  \r\n", GetParam());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "  two words  ");
}

TEST_P(DxfGroups, ParsesNumbersOfTextAndBinaryForms) {
    // The same groups are written in both text and binary form, and binary() must report which
    // form was detected.
    const dxftest::Groups groups = {{10, "1.5"}, {20, "-2e3"}, {70, "42"},       {90, "-70000"},
                                    {290, "1"},  {1, "ab"},    {310, "\x01\x02"}};
    for (const bool binaryForm : {false, true}) {
        const std::string data = binaryForm ? dxftest::binary(groups) : dxftest::text(groups);
        DxfTokenizer t(dxftest::bytes(data), GetParam());
        EXPECT_EQ(t.binary(), binaryForm);
        DxfGroup g;
        ASSERT_TRUE(t.next(g));
        EXPECT_DOUBLE_EQ(t.real(g), 1.5);
        ASSERT_TRUE(t.next(g));
        EXPECT_DOUBLE_EQ(t.real(g), -2000);
        ASSERT_TRUE(t.next(g));
        EXPECT_EQ(t.integer(g), 42);
        ASSERT_TRUE(t.next(g));
        EXPECT_EQ(t.integer(g), -70000);
        ASSERT_TRUE(t.next(g));
        EXPECT_EQ(t.integer(g), 1);
        ASSERT_TRUE(t.next(g));
        EXPECT_EQ(t.string(g), "ab");
        ASSERT_TRUE(t.next(g));
        // Only the code of the 310 group is checked here.
        EXPECT_EQ(g.code, 310);
        EXPECT_FALSE(t.next(g));
    }
}

TEST_P(DxfGroups, ReadsOneByteGroupCodesOfOldBinaryFiles) {
    const dxftest::Groups groups = {{0, "SECTION"}, {2, "ENTITIES"}, {1071, "7"}, {0, "EOF"}};
    // False as the second argument builds the old binary form; code 1071 must still come back
    // whole.
    const auto data = dxftest::binary(groups, false);
    DxfTokenizer t(dxftest::bytes(data), GetParam());
    DxfGroup g;
    std::vector<int> codes;
    while (t.next(g))
        codes.push_back(g.code);
    EXPECT_EQ(codes, (std::vector<int>{0, 2, 1071, 0}));
}

TEST_P(DxfGroups, ReadsAGroupAgainAfterPushBack) {
    const std::string data = "0\nLINE\n8\nWALLS\n";
    DxfTokenizer t(dxftest::bytes(data), GetParam());
    DxfGroup g;
    ASSERT_TRUE(t.next(g));
    ASSERT_TRUE(t.next(g));
    // The last group returned (8, WALLS) is handed out again by the next call, after which the
    // input is at its end.
    t.pushBack();
    DxfGroup again;
    ASSERT_TRUE(t.next(again));
    EXPECT_EQ(again.code, 8);
    EXPECT_EQ(again.text, "WALLS");
    EXPECT_FALSE(t.next(g));
}

TEST_P(DxfGroups, NamesTheLineOrOffsetOfMalformedGroups) {
    // Binary cases put the malformed bytes right after the sentinel, and each message names byte
    // offset 22 for them.
    const std::string binaryHead(cad::dxf::kBinaryDxfSentinel);
    struct Case {
        const char* name;
        std::string data;
        std::string message;
    };
    const Case cases[] = {
        {"code that is no number", "0\nSECTION\nX1\nfoo\n",
         "line 3: a group code was expected, found 'X1'"},
        {"code out of range", "0\nSECTION\n5000\nfoo\n", "line 3: a group code was expected"},
        {"missing value", "0\nSECTION\n2\n",
         "line 3: the file ends before the value of group code 2"},
        {"blank line for a code", "0\nSECTION\n\n2\nX\n", "line 3: a group code was expected"},
        {"truncated binary real", binaryHead + std::string("\x0a\x00\x01\x02", 4),
         "byte offset 22: the file ends inside a value"},
        {"unterminated binary text", binaryHead + std::string("\x00\x00SECT", 6),
         "byte offset 22: the file ends inside a text value"},
        {"truncated binary chunk", binaryHead + std::string("\x36\x01\x09\x01", 4),
         "byte offset 22: the file ends inside a binary value"},
    };
    // A substring match is used because messages may carry more text after the part under test.
    for (const auto& c : cases)
        EXPECT_NE(failure(c.data, GetParam()).find(c.message), std::string::npos)
            << c.name << ": " << failure(c.data, GetParam());
}

TEST_P(DxfGroups, RejectsValuesThatAreNoNumbers) {
    struct Case {
        std::string value;
        bool real;
        bool valid;
    };
    // Real cases use code 40 and integer cases code 70. 1e400 overflows a double, 7.0 is accepted
    // as a whole integer but 7.5 is not, and the 20-digit value exceeds the int64 range.
    const Case cases[] = {
        {" 12.5 ", true, true},
        {"+3", true, true},
        {"1e400", true, false},
        {"nan", true, false},
        {"abc", true, false},
        {"", true, false},
        {"7", false, true},
        {"7.0", false, true},
        {"7.5", false, false},
        {"0x10", false, false},
        {"99999999999999999999", false, false},
        // Flags as a Python writer spells its booleans.
        {"True", false, true},
        {"False", false, true},
        {"True", true, false},
    };
    for (const auto& c : cases) {
        const std::string data = std::string(c.real ? "40" : "70") + "\n" + c.value + "\n";
        DxfTokenizer t(dxftest::bytes(data), GetParam());
        DxfGroup g;
        ASSERT_TRUE(t.next(g));
        bool ok = true;
        try {
            // The void casts give both branches of the conditional the same type.
            c.real ? void(t.real(g)) : void(t.integer(g));
        } catch (const cad::ReadError& e) {
            ok = false;
            EXPECT_NE(std::string(e.what()).find("line 1: group code"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(ok, c.valid) << "'" << c.value << "'";
    }
}

// More groups than the scan keeps ahead of the reader, then a fault: every group
// before it comes in order with its line, and the fault names its own line.
TEST_P(DxfGroups, ManyGroupsComeInOrderBeforeTheFaultThatEndsThem) {
    constexpr int kGroups = 200'000;
    std::string data;
    for (int i = 0; i < kGroups; ++i)
        data += (i % 2 ? " 10\n" : " 70\n") + std::to_string(i) + "\n";
    data += "X\nfoo\n";
    DxfTokenizer t(dxftest::bytes(data), GetParam());
    DxfGroup g;
    int read = 0;
    try {
        for (; t.next(g); ++read) {
            ASSERT_EQ(g.code, read % 2 ? 10 : 70);
            ASSERT_EQ(g.position, std::size_t(2 * read + 1));
            ASSERT_EQ(read % 2 ? std::int64_t(t.real(g)) : t.integer(g), read);
        }
        // Reached only if next returns false without throwing.
        ADD_FAILURE() << "the fault was not met";
    } catch (const cad::ReadError& e) {
        EXPECT_EQ(std::string(e.what()), "line " + std::to_string(2 * kGroups + 1) +
                                             ": a group code was expected, found 'X'");
    }
    // Every group before the fault must have been delivered.
    EXPECT_EQ(read, kGroups);
}

// A reader that stops early (a fault of its own, the end of the drawing) leaves
// the scan behind it, wherever the scan is.
TEST_P(DxfGroups, AReaderMayStopAnywhere) {
    std::string data;
    for (int i = 0; i < 100'000; ++i)
        data += " 10\n1.5\n";
    // Stop counts fall just below and at 1024 and 8192, as well as at 0 and far into the input.
    // Each tokenizer is destroyed with groups still unread, and the test passes if that finishes.
    for (const int stopAfter : {0, 1, 1023, 1024, 8191, 8192, 70'000}) {
        DxfTokenizer t(dxftest::bytes(data), GetParam());
        DxfGroup g;
        for (int i = 0; i < stopAfter; ++i)
            ASSERT_TRUE(t.next(g));
    }
}

// The two runs are named Here for Never and Ahead for Always.
INSTANTIATE_TEST_SUITE_P(ScannedHereOrAhead, DxfGroups,
                         testing::Values(DxfScanAhead::Never, DxfScanAhead::Always),
                         [](const testing::TestParamInfo<DxfScanAhead>& info) {
                             return info.param == DxfScanAhead::Always ? "Ahead" : "Here";
                         });
