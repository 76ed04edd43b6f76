#pragma once
// Codes data the way release 2007 files code their header and pages: blocks of
// 255 bytes, each its data in its first bytes and its check bytes after them,
// such that alpha to alpha^checks of GF(256) are roots of the block read as a
// polynomial whose byte i is the coefficient of x^i; the blocks interleaved
// byte by byte.

#include <array>
#include <cstdint>
#include <vector>

namespace dwgtest {

class ReedSolomonEncoder {
public:
    ReedSolomonEncoder(unsigned fieldPolynomial, std::size_t dataSize)
        : dataSize_(dataSize), checks_(255 - dataSize) {
        unsigned x = 1;
        for (unsigned i = 0; i < 255; ++i) {
            exp_[i] = exp_[i + 255] = std::uint8_t(x);
            log_[x] = std::uint8_t(i);
            x <<= 1;
            if (x & 0x100)
                x ^= fieldPolynomial;
        }
        // The block read backwards has the roots alpha^-1 to alpha^-checks: its
        // check bytes are the remainder of its data by the product of
        // (x - alpha^-j), highest power first.
        generator_ = {1};
        for (std::size_t j = 1; j <= checks_; ++j) {
            const std::uint8_t root = exp_[255 - j];
            std::vector<std::uint8_t> next(generator_.size() + 1, 0);
            for (std::size_t i = 0; i < generator_.size(); ++i) {
                next[i] ^= generator_[i];
                next[i + 1] ^= mul(generator_[i], root);
            }
            generator_ = next;
        }
    }

    // The coded form of `data`, zero-padded to whole blocks, the blocks
    // interleaved; `blocks` is set to their number.
    std::vector<std::uint8_t> encode(std::vector<std::uint8_t> data, std::size_t& blocks) const {
        blocks = (data.size() + dataSize_ - 1) / dataSize_;
        data.resize(blocks * dataSize_, 0);
        std::vector<std::uint8_t> coded(blocks * 255, 0);
        for (std::size_t b = 0; b < blocks; ++b) {
            const auto block = codeBlock(&data[b * dataSize_]);
            for (std::size_t i = 0; i < 255; ++i)
                coded[i * blocks + b] = block[i];
        }
        return coded;
    }

private:
    std::uint8_t mul(std::uint8_t a, std::uint8_t b) const {
        return a == 0 || b == 0 ? 0 : exp_[log_[a] + log_[b]];
    }
    std::array<std::uint8_t, 255> codeBlock(const std::uint8_t* data) const {
        std::vector<std::uint8_t> remainder(data, data + dataSize_);
        remainder.resize(255, 0);
        for (std::size_t i = 0; i < dataSize_; ++i) {
            const std::uint8_t factor = remainder[i];
            if (factor != 0)
                for (std::size_t k = 1; k < generator_.size(); ++k)
                    remainder[i + k] ^= mul(generator_[k], factor);
        }
        std::array<std::uint8_t, 255> block{};
        std::copy(data, data + dataSize_, block.begin());
        std::copy(remainder.begin() + std::ptrdiff_t(dataSize_), remainder.end(),
                  block.begin() + std::ptrdiff_t(dataSize_));
        return block;
    }

    std::size_t dataSize_, checks_;
    std::array<std::uint8_t, 510> exp_{};
    std::array<std::uint8_t, 256> log_{};
    std::vector<std::uint8_t> generator_; // highest power first
};

} // namespace dwgtest
