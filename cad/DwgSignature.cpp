#include "cad/DwgSignature.h"

#include <algorithm>

namespace cad {

namespace {

bool versionCharacter(std::uint8_t c) {
    return (c >= '0' && c <= '9') || c == '.';
}

} // namespace

bool startsLikeDwg(std::span<const std::uint8_t> start) {
    if (start.size() < 6 || start[0] != 'A' || start[1] != 'C')
        return false;
    if (std::all_of(start.begin() + 2, start.begin() + 6, versionCharacter))
        return true;
    const auto padding =
        start.subspan(6, std::min<std::size_t>(start.size(), kDwgSignatureSize) - 6);
    return std::find(padding.begin(), padding.end(), 0) != padding.end();
}

} // namespace cad
