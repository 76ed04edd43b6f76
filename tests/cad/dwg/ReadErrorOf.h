#pragma once

#include "cad/ReadError.h"
#include "cad/dwg/DwgReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dwgtest {

// The message the DWG reader gives for `bytes`, or "" where it reads them.
inline std::string readErrorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        cad::readDwg(bytes);
    } catch (const cad::ReadError& e) {
        return e.what();
    }
    return "";
}

} // namespace dwgtest
