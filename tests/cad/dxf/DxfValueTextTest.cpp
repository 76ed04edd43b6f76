// Real numbers as text files write them: every spelling reads to the correctly
// rounded double, bit for bit what the standard library's parser gives, and
// what is not a finite number is refused.

#include "cad/dxf/DxfValueText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace cad::dxf {
namespace {

// The standard library's reading of a number without blanks or plus sign.
double exactly(const std::string& text) {
    double value = NAN;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(DxfRealText, DecimalsOfEveryLengthReadCorrectlyRounded) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> magnitude(-12, 12);
    std::uniform_int_distribution<int> decimals(0, 24);
    for (int i = 0; i < 200'000; ++i) {
        const double v =
            std::copysign(std::pow(10.0, magnitude(random)), double(random() % 2) - 0.5);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals(random), v);
        double read = 0;
        ASSERT_TRUE(parseDxfReal(text, read)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(exactly(text)))
            << text;
    }
}

TEST(DxfRealText, ReadsEverySpellingAndRefusesWhatIsNoFiniteNumber) {
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"1234.567890", true, 1234.56789},
        {"  -0.500000\r", true, -0.5},
        {"+2.25", true, 2.25},
        {"7", true, 7},
        {"5.", true, 5},
        {".5", true, 0.5},
        {"-0.0", true, -0.0},
        {"1.5e3", true, 1500},
        {"-2E-2", true, -0.02},
        {"9007199254740993", true, 9007199254740992.0}, // 2^53 + 1 rounds to even
        {"0.1000000000000000055511151231257827", true, 0.1},
        {"123456789012345678901234567890", true, 1.2345678901234568e29},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1.5.2", false, 0},
        {"--1", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"1e400", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(parseDxfReal(c.text, value), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
        }
    }
}

} // namespace
} // namespace cad::dxf
