#include "cad/dwg/DwgReedSolomon.h"

#include "cad/ReadError.h"

#include <array>
#include <string>

namespace cad::dwg {

namespace {

// GF(256) over a field polynomial, with alpha = 2.
class Field {
public:
    explicit Field(unsigned polynomial) {
        unsigned x = 1;
        for (unsigned i = 0; i < 255; ++i) {
            exp_[i] = exp_[i + 255] = std::uint8_t(x);
            log_[x] = std::uint8_t(i);
            x <<= 1;
            if (x & 0x100)
                x ^= polynomial;
        }
    }
    std::uint8_t mul(std::uint8_t a, std::uint8_t b) const {
        return a == 0 || b == 0 ? 0 : exp_[log_[a] + log_[b]];
    }
    std::uint8_t div(std::uint8_t a, std::uint8_t b) const {
        return a == 0 ? 0 : exp_[log_[a] + 255 - log_[b]];
    }
    std::uint8_t power(unsigned n) const { return exp_[n % 255]; } // alpha^n

private:
    std::array<std::uint8_t, 510> exp_{};
    std::array<std::uint8_t, 256> log_{};
};

const Field& fieldOf(unsigned polynomial) {
    static const Field system(kSystemCode.fieldPolynomial);
    static const Field page(kPageCode.fieldPolynomial);
    return polynomial == kSystemCode.fieldPolynomial ? system : page;
}

using Poly = std::vector<std::uint8_t>; // coefficient i of x^i at [i]

std::uint8_t evaluate(const Field& f, const Poly& p, std::uint8_t x) {
    std::uint8_t value = 0;
    for (std::size_t i = p.size(); i-- > 0;)
        value = f.mul(value, x) ^ p[i];
    return value;
}

// The syndromes of a block whose byte i is the coefficient of x^i.
Poly syndromes(const Field& f, std::span<const std::uint8_t, kReedSolomonBlock> block,
               std::size_t checks) {
    Poly s(checks);
    for (std::size_t j = 0; j < checks; ++j) {
        std::uint8_t value = 0;
        const std::uint8_t root = f.power(unsigned(j + 1));
        for (std::size_t i = kReedSolomonBlock; i-- > 0;)
            value = f.mul(value, root) ^ block[i];
        s[j] = value;
    }
    return s;
}

// Berlekamp-Massey: the error locator polynomial of the syndromes.
Poly errorLocator(const Field& f, const Poly& s) {
    Poly locator{1}, previous{1};
    std::size_t errors = 0, shift = 1;
    std::uint8_t lastDiscrepancy = 1;
    for (std::size_t n = 0; n < s.size(); ++n) {
        std::uint8_t d = s[n];
        for (std::size_t i = 1; i <= errors && i < locator.size(); ++i)
            d ^= f.mul(locator[i], s[n - i]);
        if (d == 0) {
            ++shift;
            continue;
        }
        Poly next = locator;
        const std::uint8_t scale = f.div(d, lastDiscrepancy);
        if (next.size() < previous.size() + shift)
            next.resize(previous.size() + shift, 0);
        for (std::size_t i = 0; i < previous.size(); ++i)
            next[i + shift] ^= f.mul(scale, previous[i]);
        if (2 * errors <= n) {
            errors = n + 1 - errors;
            previous = locator;
            lastDiscrepancy = d;
            shift = 1;
        } else {
            ++shift;
        }
        locator = std::move(next);
    }
    while (locator.size() > 1 && locator.back() == 0)
        locator.pop_back();
    return locator;
}

// Corrects one block; false where its damage is beyond its check bytes.
bool correct(const Field& f, std::span<std::uint8_t, kReedSolomonBlock> block, std::size_t checks,
             std::size_t& corrected) {
    const Poly s = syndromes(f, block, checks);
    bool clean = true;
    for (const auto value : s)
        clean = clean && value == 0;
    if (clean)
        return true;
    const Poly locator = errorLocator(f, s);
    const std::size_t errors = locator.size() - 1;
    if (errors == 0 || 2 * errors > checks)
        return false;
    // The evaluator: syndromes times locator, cut at the number of checks.
    Poly evaluator(checks, 0);
    for (std::size_t i = 0; i < checks; ++i)
        for (std::size_t j = 0; j <= i && j < locator.size(); ++j)
            evaluator[i] ^= f.mul(s[i - j], locator[j]);
    Poly derivative(locator.size() > 1 ? locator.size() - 1 : 1, 0);
    for (std::size_t i = 1; i < locator.size(); i += 2)
        derivative[i - 1] = locator[i];
    std::size_t found = 0;
    for (std::size_t position = 0; position < kReedSolomonBlock; ++position) {
        const std::uint8_t inverse = f.power(255 - unsigned(position)); // 1 / alpha^pos
        if (evaluate(f, locator, inverse) != 0)
            continue;
        const std::uint8_t slope = evaluate(f, derivative, inverse);
        if (slope == 0)
            return false;
        block[position] ^= f.div(evaluate(f, evaluator, inverse), slope);
        ++found;
    }
    if (found != errors)
        return false;
    corrected += found;
    for (const auto value : syndromes(f, block, checks))
        if (value != 0)
            return false;
    return true;
}

} // namespace

std::vector<std::uint8_t> decodeReedSolomon(std::span<const std::uint8_t> coded,
                                            std::size_t blockCount, ReedSolomonCode code,
                                            std::size_t& corrected) {
    const std::size_t dataSize = code.dataSize;
    const Field& f = fieldOf(code.fieldPolynomial);
    if (blockCount == 0 || dataSize >= kReedSolomonBlock ||
        coded.size() / kReedSolomonBlock < blockCount)
        throw ReadError("Reed-Solomon coded data ends inside its blocks");
    std::vector<std::uint8_t> data;
    data.reserve(blockCount * dataSize);
    std::array<std::uint8_t, kReedSolomonBlock> block;
    for (std::size_t b = 0; b < blockCount; ++b) {
        for (std::size_t i = 0; i < kReedSolomonBlock; ++i)
            block[i] = coded[i * blockCount + b];
        if (!correct(f, block, kReedSolomonBlock - dataSize, corrected))
            throw ReadError("Reed-Solomon block " + std::to_string(b) +
                            " is damaged beyond what its check bytes correct");
        data.insert(data.end(), block.begin(), block.begin() + std::ptrdiff_t(dataSize));
    }
    return data;
}

} // namespace cad::dwg
