#pragma once
// The Reed-Solomon coding that release 2007 files put around their header and
// pages: blocks of 255 bytes over GF(256) (roots alpha to alpha^n of the
// check bytes), interleaved byte by byte. A block holds its data in its first
// bytes and its check bytes after them; a block with at most half as many
// damaged bytes as it has check bytes is corrected.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cad::dwg {

inline constexpr std::size_t kReedSolomonBlock = 255;

// The two codes files use: the header and the system's pages have 16 check
// bytes a block, data pages 4, each over a field of its own.
struct ReedSolomonCode {
    unsigned fieldPolynomial;
    std::size_t dataSize;
};
inline constexpr ReedSolomonCode kSystemCode{0x169, 239};
inline constexpr ReedSolomonCode kPageCode{0x11D, 251};

// Takes `blockCount` blocks of the code `code` from `coded`, whose bytes
// interleave the blocks (byte i of block b at i * blockCount + b), corrects the
// damage the check bytes allow and returns the data of the blocks one after
// another. `corrected` counts the bytes put right. Throws ReadError naming
// the first block whose damage cannot be corrected, and where `coded` is
// shorter than the blocks.
std::vector<std::uint8_t> decodeReedSolomon(std::span<const std::uint8_t> coded,
                                            std::size_t blockCount, ReedSolomonCode code,
                                            std::size_t& corrected);

} // namespace cad::dwg
