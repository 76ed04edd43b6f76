#include "cad/dwg/DwgDecompressor2007.h"

#include "cad/ReadError.h"

#include <array>
#include <cstring>
#include <string>

namespace cad::dwg {

namespace {

// A piece of a literal run: `count` bytes from `from` in the stored run, in
// their order or (for pieces of two and three bytes) reversed.
struct Piece {
    std::uint8_t from;
    std::uint8_t count;
};

// How runs of fewer than 32 literal bytes are stored: the pieces that make the
// output, in output order. Pieces of two and three bytes are reversed.
constexpr std::array<std::array<Piece, 6>, 32> kRunLayouts = {{
    {},
    {{{0, 1}}},
    {{{0, 2}}},
    {{{0, 3}}},
    {{{0, 4}}},
    {{{4, 1}, {0, 4}}},
    {{{5, 1}, {1, 4}, {0, 1}}},
    {{{5, 2}, {1, 4}, {0, 1}}},
    {{{0, 8}}},
    {{{8, 1}, {0, 8}}},
    {{{9, 1}, {1, 8}, {0, 1}}},
    {{{9, 2}, {1, 8}, {0, 1}}},
    {{{8, 4}, {0, 8}}},
    {{{12, 1}, {8, 4}, {0, 8}}},
    {{{13, 1}, {9, 4}, {1, 8}, {0, 1}}},
    {{{13, 2}, {9, 4}, {1, 8}, {0, 1}}},
    {{{8, 8}, {0, 8}}},
    {{{9, 8}, {8, 1}, {0, 8}}},
    {{{17, 1}, {9, 8}, {1, 8}, {0, 1}}},
    {{{16, 3}, {8, 8}, {0, 8}}},
    {{{16, 4}, {8, 8}, {0, 8}}},
    {{{20, 1}, {16, 4}, {8, 8}, {0, 8}}},
    {{{20, 2}, {16, 4}, {8, 8}, {0, 8}}},
    {{{20, 3}, {16, 4}, {8, 8}, {0, 8}}},
    {{{16, 8}, {8, 8}, {0, 8}}},
    {{{17, 8}, {16, 1}, {8, 8}, {0, 8}}},
    {{{25, 1}, {17, 8}, {16, 1}, {8, 8}, {0, 8}}},
    {{{25, 2}, {17, 8}, {16, 1}, {8, 8}, {0, 8}}},
    {{{24, 4}, {16, 8}, {8, 8}, {0, 8}}},
    {{{28, 1}, {24, 4}, {16, 8}, {8, 8}, {0, 8}}},
    {{{28, 2}, {24, 4}, {16, 8}, {8, 8}, {0, 8}}},
    {{{30, 1}, {26, 4}, {18, 8}, {10, 8}, {2, 8}, {0, 2}}},
}};

class Decompressor2007 {
public:
    Decompressor2007(std::span<const std::uint8_t> in, std::span<std::uint8_t> out)
        : in_(in), out_(out) {}

    std::size_t run() {
        unsigned opcode = next();
        std::size_t literals = 0;
        if ((opcode & 0xF0) == 0x20) {
            skip(2);
            literals = next() & 7;
            if (literals == 0)
                fail("the data starts with an empty run");
        }
        while (pos_ < in_.size()) {
            if (literals == 0)
                literals = literalLength(opcode);
            copyLiterals(literals);
            if (pos_ >= in_.size())
                break;
            opcode = next();
            literals = copies(opcode);
        }
        return written_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ReadError("compressed page data: " + what + " at byte " + std::to_string(pos_));
    }
    unsigned next() {
        if (pos_ >= in_.size())
            fail("the data ends inside an opcode");
        return in_[pos_++];
    }
    void skip(std::size_t count) {
        if (count > in_.size() - pos_)
            fail("the data ends inside an opcode");
        pos_ += count;
    }
    // The length of a run named by an opcode below 0x10: 8 more than the
    // opcode, where 0x0F adds a byte, and a byte of 0xFF adds words as long as
    // they are 0xFFFF.
    std::size_t literalLength(unsigned opcode) {
        std::size_t length = opcode + 8;
        if (length != 0x17)
            return length;
        unsigned n = next();
        length += n;
        if (n != 0xFF)
            return length;
        do {
            n = next();
            n |= next() << 8;
            length += n;
        } while (n == 0xFFFF);
        return length;
    }
    // Copies of earlier output from `opcode` on, up to the next run of
    // literals; returns that run's length where the last copy gives it, or 0
    // with `opcode` left for literalLength().
    std::size_t copies(unsigned& opcode) {
        while (true) {
            std::size_t offset = 0, length = 0;
            instruction(opcode, offset, length);
            copyBack(offset, length);
            if ((opcode & 7) != 0 || pos_ >= in_.size())
                return opcode & 7;
            opcode = next();
            if ((opcode >> 4) == 0)
                return 0;
            if ((opcode >> 4) == 0x0F)
                opcode &= 0x0F;
        }
    }
    // The offset and length of a copy; leaves in `opcode` the byte whose low
    // three bits count the literals after the copy.
    void instruction(unsigned& opcode, std::size_t& offset, std::size_t& length) {
        switch (opcode >> 4) {
        case 0:
            length = (opcode & 0x0F) + 0x13;
            offset = next();
            opcode = next();
            length += (opcode >> 3) & 0x10;
            offset += ((opcode & 0x78) << 5) + 1;
            break;
        case 1:
            length = (opcode & 0x0F) + 3;
            offset = next();
            opcode = next();
            offset += ((opcode & 0xF8) << 5) + 1;
            break;
        case 2:
            offset = next();
            offset |= next() << 8;
            length = opcode & 7;
            if (!(opcode & 8)) {
                opcode = next();
                length += opcode & 0xF8;
            } else {
                ++offset;
                length += next() << 3;
                opcode = next();
                length += ((opcode & 0xF8) << 8) + 0x100;
            }
            break;
        default:
            length = opcode >> 4;
            offset = opcode & 0x0F;
            opcode = next();
            offset += ((opcode & 0xF8) << 1) + 1;
            break;
        }
    }
    void copyLiterals(std::size_t count) {
        if (count > in_.size() - pos_)
            fail("literal bytes run past the data");
        if (count > out_.size() - written_)
            fail("literal bytes run past the page");
        const std::uint8_t* from = in_.data() + pos_;
        std::uint8_t* to = out_.data() + written_;
        pos_ += count;
        written_ += count;
        // Whole groups of 32 are stored as four groups of 8 in reverse order.
        for (; count >= 32; count -= 32, from += 32, to += 32)
            for (int group = 0; group < 4; ++group)
                std::memcpy(to + 8 * group, from + 24 - 8 * group, 8);
        for (const Piece& piece : kRunLayouts[count]) {
            if (piece.count == 2 || piece.count == 3)
                for (unsigned i = 0; i < piece.count; ++i)
                    *to++ = from[piece.from + piece.count - 1 - i];
            else if (piece.count > 0)
                to = static_cast<std::uint8_t*>(std::memcpy(to, from + piece.from, piece.count)) +
                     piece.count;
        }
    }
    void copyBack(std::size_t distance, std::size_t count) {
        if (distance > written_ || distance == 0)
            fail("a copy from before the start");
        if (count > out_.size() - written_)
            fail("a copy runs past the page");
        std::uint8_t* to = out_.data() + written_;
        const std::uint8_t* from = to - distance;
        // Copies may overlap what they produce, so they go byte by byte.
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i];
        written_ += count;
    }

    std::span<const std::uint8_t> in_;
    std::span<std::uint8_t> out_;
    std::size_t pos_ = 0;
    std::size_t written_ = 0;
};

} // namespace

std::size_t decompress2007Into(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    return Decompressor2007(in, out).run();
}

} // namespace cad::dwg
