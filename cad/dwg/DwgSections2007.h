#pragma once
// The container of release 2007 files: a header behind Reed-Solomon coding
// that locates the page map and the section map, both pages of the system's,
// and sections whose pages are Reed-Solomon coded and compressed. What it
// gives are the whole sections by name, as for release 2004.

#include "cad/dwg/DwgSections2004.h"

namespace cad::dwg {

// Reads the sections named in `wanted`. Throws ReadError when the container is
// damaged beyond what its coding corrects or a wanted section is missing.
SectionData readSections2007(std::span<const std::uint8_t> bytes,
                             const std::vector<std::string>& wanted);

} // namespace cad::dwg
