#include "cad/dxf/DxfValueText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace cad::dxf {

namespace {

template <class T> bool parseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// from_chars does not take a leading plus sign, which some writers put.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// Plain decimals such as "-1234.567890", in which nearly every writer puts
// coordinates, read without the general parser: when their digits, taken as
// a whole number, are exact in a double (up to 2^53) and there are at most 22
// after the point, that number divided by the power of ten (exact too) is the
// correctly rounded value, the very one from_chars finds. Anything else (an
// exponent, more digits, a stray sign or letter) is left to from_chars.
bool parsePlainDecimal(std::string_view text, double& value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxDigits = 19; // 10^19 - 1 still fits 64 bits
    constexpr int kMaxAfterPoint = int(std::size(kPowersOfTen)) - 1;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative;
    std::uint64_t whole = 0;
    int digits = 0, afterPoint = 0;
    bool point = false;
    for (; p != end; ++p) {
        const unsigned digit = unsigned(*p) - '0';
        if (digit <= 9) {
            whole = whole * 10 + digit;
            ++digits;
            afterPoint += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > kMaxDigits || afterPoint > kMaxAfterPoint ||
        whole > (std::uint64_t(1) << 53))
        return false;
    const double magnitude = double(whole) / kPowersOfTen[afterPoint];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

std::string_view trimDxfBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool parseDxfReal(std::string_view text, double& value) {
    text = withoutPlus(trimDxfBlanks(text));
    return parsePlainDecimal(text, value) || (parseWhole(text, value) && std::isfinite(value));
}

bool parseDxfInteger(std::string_view text, std::int64_t& value) {
    text = trimDxfBlanks(text);
    if (parseWhole(withoutPlus(text), value))
        return true;
    // Flags as some writers' booleans: a file of a library that spells them so
    // still opens.
    if (text == "True" || text == "False") {
        value = text == "True" ? 1 : 0;
        return true;
    }
    return false;
}

} // namespace cad::dxf
