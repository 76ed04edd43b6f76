#include "cad/dxf/DxfValueText.h"

#include <charconv>
#include <cmath>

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

} // namespace

std::string_view trimDxfBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool parseDxfReal(std::string_view text, double& value) {
    return parseWhole(withoutPlus(trimDxfBlanks(text)), value) && std::isfinite(value);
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
