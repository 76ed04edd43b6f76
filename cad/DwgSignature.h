#pragma once
// The one test of whether a file is a DWG drawing, for every reader and chooser.

#include <cstddef>
#include <cstdint>
#include <span>

namespace cad {

// How many of a file's first bytes the test looks at.
inline constexpr std::size_t kDwgSignatureSize = 11;

// True when a file starts as DWG drawings do: "AC" and a version string of four
// digits or dots ("AC1015", "AC2.10"), or "AC" and a zero among the bytes that
// follow the version string in every drawing of R13 and later. The second form
// keeps a drawing whose version string is damaged a DWG drawing: DXF files,
// text or binary, never hold a zero byte there.
bool startsLikeDwg(std::span<const std::uint8_t> start);

} // namespace cad
