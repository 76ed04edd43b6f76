#pragma once
// The compression of release 2007 files: runs of literal bytes, whose bytes
// the writer shuffled in groups, and copies of earlier output, named by
// opcodes with their lengths and back offsets.

#include <cstdint>
#include <span>

namespace cad::dwg {

// Decompresses `in` into `out` and returns how many bytes it wrote; the rest of
// `out` is left as it was. Throws ReadError when an opcode or a run is cut off,
// a copy reaches before the start, or the output would pass the end of `out`.
std::size_t decompress2007Into(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

} // namespace cad::dwg
