#pragma once
// How values are written in text DXF files: numbers between blanks, with the
// spellings some writers use (a plus sign, integers as "True" and "False").

#include <cstdint>
#include <string_view>

namespace cad::dxf {

// The text without the blanks (and the carriage return) around it.
std::string_view trimDxfBlanks(std::string_view text);

// A finite real number; false when the text is not one.
bool parseDxfReal(std::string_view text, double& value);

// An integer written as one (not "1.0"); false when the text is not one.
bool parseDxfInteger(std::string_view text, std::int64_t& value);

} // namespace cad::dxf
