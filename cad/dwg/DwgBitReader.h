#pragma once
// Reads the bit-packed values of a DWG file: bits, raw bytes, shorts, longs and
// doubles at any bit position, and the compressed codes built on them (bit
// short, bit long, bit double, default double, modular numbers, handles and
// texts). The codes whose form changed between releases (object types,
// thickness, extrusion, texts) are read in the form of the file's release,
// chosen once for the file. Every read is checked against the end of the span:
// a value that runs past it throws ReadError naming the byte offset in the file.

#include "cad/Geometry.h"
#include "cad/TextDecoder.h"
#include "cad/dwg/DwgRelease.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace cad::dwg {

// A handle reference as objects store it: the kind of reference in `code`, the
// handle (or the offset from the referring object's handle) in `value`.
struct HandleRef {
    std::uint8_t code = 0;
    std::uint64_t value = 0;
    // The handle referred to, for a reference stored in the object `self`.
    std::uint64_t resolve(std::uint64_t self) const;
};

// What the codes of one file depend on: its release, and the decoder that turns
// its texts into UTF-8 (the drawing's code page before release 2007).
struct FileCodings {
    Release release = Release::R2000;
    TextDecoder* decoder = nullptr; // texts are read only where one is given
};

class BitReader {
public:
    // Reads `bytes`, whose first byte lies at `fileOffset` in the file (for
    // messages), with the codings of the file.
    BitReader() = default;
    explicit BitReader(std::span<const std::uint8_t> bytes, std::size_t fileOffset = 0,
                       FileCodings codings = {});

    const FileCodings& codings() const { return codings_; }
    Release release() const { return codings_.release; }

    std::size_t bitPosition() const { return bit_; }
    std::size_t bitsLeft() const { return bit_ < bits_ ? bits_ - bit_ : 0; }
    // Moves to a bit position inside the span (or its end).
    void seekBit(std::size_t position);
    // Moves to the next whole byte.
    void alignToByte() { seekBit((bit_ + 7) / 8 * 8); }
    // Stops reads at `position` (a bit position inside the span).
    void limitTo(std::size_t position);
    // The offset in the file of the byte being read.
    std::size_t fileOffset() const { return base_ + bit_ / 8; }

    bool bit() { return take(1) != 0; }                      // B
    unsigned bits2() { return unsigned(take(2)); }           // BB
    std::uint8_t rawChar() { return std::uint8_t(take(8)); } // RC
    std::uint16_t rawShort();                                // RS
    std::uint32_t rawLong();                                 // RL
    double rawDouble();                                      // RD
    std::int16_t bitShort();                                 // BS
    std::int32_t bitLong();                                  // BL
    double bitDouble();                                      // BD
    double defaultDouble(double previous);                   // DD
    std::uint64_t bitLongLong();                             // BLL
    Vec2 rawPoint2();                                        // 2RD
    Vec3 bitPoint3();                                        // 3BD
    Vec2 bitPoint2();                                        // 2BD
    std::uint64_t modularChar();                             // MC, unsigned
    std::int64_t signedModularChar();                        // MC, signed
    std::uint64_t modularShort();                            // MS
    HandleRef handle();                                      // H

    // An object's type: a bit short (BS) before release 2010, OT from it.
    int objectType();
    // BE: release 2000 and later store (0, 0, 1) as one bit.
    Vec3 extrusion();
    // BT: release 2000 and later store 0 as one bit.
    double thickness();
    // A text in UTF-8: before release 2007 a bit-short length and that many
    // bytes in the drawing's code page (TV), from release 2007 a bit-short
    // length and that many UTF-16 code units (TU).
    std::string text();
    // Passes over a text that is not needed.
    void skipText();
    // `count` bytes from the current bit position (RC each).
    std::vector<std::uint8_t> rawBytes(std::size_t count);
    // Skips `count` bytes at the current bit position.
    void skipBytes(std::size_t count);
    void skipBits(std::size_t count);

    // A count read from the file that leaves at least `minBitsEach` bits per
    // element: a ReadError when the bytes left could not hold that many.
    std::size_t count(std::int64_t value, std::size_t minBitsEach);

    // Throws a ReadError naming the current offset.
    [[noreturn]] void fail(const std::string& what) const;

private:
    // The next `bitCount` bits (at most 32), the first the highest: eight
    // bytes at once where the data holds them and the limit allows, else byte
    // by byte, failing at the limit.
    std::uint64_t take(unsigned bitCount) {
        const std::size_t byte = bit_ / 8;
        if (bit_ + bitCount <= bits_ && byte + 8 <= byteCount_) {
            std::uint64_t word;
            std::memcpy(&word, data_ + byte, 8);
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            const unsigned offset = unsigned(bit_ % 8);
            bit_ += bitCount;
            return (word << offset) >> (64 - bitCount);
        }
        return takeByBytes(bitCount);
    }
    std::uint64_t takeByBytes(unsigned bitCount);
    void need(std::size_t bitCount) const;
    TextDecoder& decoder() const;

    const std::uint8_t* data_ = nullptr;
    std::size_t byteCount_ = 0; // of the bytes, whatever the limit
    std::size_t bits_ = 0;
    std::size_t bit_ = 0;
    std::size_t base_ = 0;
    FileCodings codings_;
};

} // namespace cad::dwg
