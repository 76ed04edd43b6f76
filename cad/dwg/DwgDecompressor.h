#pragma once
// The LZ77-like compression of the sections of release 2004 files: literal
// runs and copies of earlier output, named by opcodes with their lengths and
// back offsets.

#include <cstdint>
#include <span>
#include <vector>

namespace cad::dwg {

// Decompresses `in` into `out` and returns how many bytes it wrote; the rest of
// `out` is left as it was. Throws ReadError when an opcode is cut off, a copy
// reaches before the start, or the output would pass the end of `out`.
std::size_t decompressInto(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

// Decompresses `in` into `size` bytes (zeros after the end of the data).
std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> in, std::size_t size);

} // namespace cad::dwg
