#include "cad/dwg/DwgDecompressor.h"

#include "cad/ReadError.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace cad::dwg {

namespace {

class Decompressor {
public:
    Decompressor(std::span<const std::uint8_t> in, std::span<std::uint8_t> out)
        : in_(in), out_(out) {}

    std::size_t run() {
        copyLiterals(literalLength());
        while (true) {
            const unsigned op = next();
            std::size_t length = 0, offset = 0, literals = 0;
            if (op == 0x11)
                break;
            if (op >= 0x40) {
                length = (op >> 4) - 1;
                offset = (std::size_t(next()) << 2) | ((op & 0x0C) >> 2);
                literals = op & 0x03;
                if (literals == 0)
                    literals = literalLength();
            } else if (op >= 0x21) {
                length = op - 0x1E;
                offset = twoByteOffset(literals);
            } else if (op == 0x20) {
                length = longLength() + 0x21;
                offset = twoByteOffset(literals);
            } else if (op >= 0x12) {
                length = (op & 0x0F) + 2;
                offset = twoByteOffset(literals) + 0x3FFF;
            } else if (op == 0x10) {
                length = longLength() + 9;
                offset = twoByteOffset(literals) + 0x3FFF;
            } else {
                fail("an unknown opcode");
            }
            copyBack(offset + 1, length);
            copyLiterals(literals);
        }
        return written_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ReadError("compressed section data: " + what + " at byte " + std::to_string(pos_));
    }
    unsigned next() {
        if (pos_ >= in_.size())
            fail("the data ends inside an opcode");
        return in_[pos_++];
    }
    // A run of literal bytes: 0x01 to 0x0F stand for 4 to 18; 0 starts a longer
    // count; an opcode (0x10 and above) means none, and is left to be read.
    std::size_t literalLength() {
        if (pos_ >= in_.size())
            return 0;
        const unsigned first = in_[pos_];
        if (first >= 0x10)
            return 0;
        ++pos_;
        if (first != 0)
            return first + 3;
        return longLength() + 0x0F + 3;
    }
    // Zero bytes add 0xFF each; the first other byte ends the count.
    std::size_t longLength() {
        std::size_t length = 0;
        unsigned byte;
        while ((byte = next()) == 0)
            length += 0xFF;
        return length + byte;
    }
    std::size_t twoByteOffset(std::size_t& literals) {
        const unsigned first = next();
        const unsigned second = next();
        literals = first & 0x03;
        if (literals == 0)
            literals = literalLength();
        return (first >> 2) | (std::size_t(second) << 6);
    }
    void copyLiterals(std::size_t count) {
        if (count == 0)
            return; // the output may be empty, without memory to copy into
        if (count > in_.size() - pos_)
            fail("literal bytes run past the data");
        if (count > out_.size() - written_)
            fail("literal bytes run past the section");
        std::memcpy(out_.data() + written_, in_.data() + pos_, count);
        pos_ += count;
        written_ += count;
    }
    void copyBack(std::size_t distance, std::size_t count) {
        if (distance > written_)
            fail("a copy from before the start");
        if (count > out_.size() - written_)
            fail("a copy runs past the section");
        std::uint8_t* to = out_.data() + written_;
        const std::uint8_t* from = to - distance;
        written_ += count;
        if (distance >= count) {
            std::memcpy(to, from, count);
            return;
        }
        // A copy that overlaps what it produces repeats the last `distance`
        // bytes: what is copied so far holds the pattern, so each copy can take
        // as much as has been written since the pattern started.
        for (std::size_t done = 0; done < count;) {
            const std::size_t phase = done % distance;
            const std::size_t n = std::min(count - done, distance + done - phase);
            std::memcpy(to + done, from + phase, n);
            done += n;
        }
    }

    std::span<const std::uint8_t> in_;
    std::span<std::uint8_t> out_;
    std::size_t pos_ = 0;
    std::size_t written_ = 0;
};

} // namespace

std::size_t decompressInto(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    return Decompressor(in, out).run();
}

std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> in, std::size_t size) {
    // Writers may end the data before the size they gave; the rest is zero.
    std::vector<std::uint8_t> out(size, 0);
    decompressInto(in, out);
    return out;
}

} // namespace cad::dwg
