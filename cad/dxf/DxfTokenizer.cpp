#include "cad/dxf/DxfTokenizer.h"

#include "cad/ReadError.h"
#include "cad/dxf/DxfScanThread.h"
#include "cad/dxf/DxfValueText.h"
#include "cad/dxf/DxfValueType.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <thread>

namespace cad::dxf {

namespace {

// Below this size reading takes a few milliseconds: a thread would not pay.
constexpr std::size_t kScanAheadFrom = std::size_t(1) << 20;

bool scansAhead(std::size_t size, DxfScanAhead scanAhead) {
    switch (scanAhead) {
    case DxfScanAhead::Always:
        return true;
    case DxfScanAhead::Never:
        return false;
    case DxfScanAhead::WhenLarge:
        break;
    }
    return size >= kScanAheadFrom && std::thread::hardware_concurrency() > 1;
}

} // namespace

DxfTokenizer::DxfTokenizer(std::span<const std::uint8_t> bytes, DxfScanAhead scanAhead)
    : scanner_(bytes) {
    if (!scansAhead(bytes.size(), scanAhead))
        return;
    try {
        ahead_ = std::make_unique<DxfScanThread>(scanner_);
    } catch (const std::system_error&) {
        // No thread to be had: the groups are scanned here.
    }
}

DxfTokenizer::~DxfTokenizer() = default;

bool DxfTokenizer::next(DxfGroup& group) {
    if (pushedBack_) {
        pushedBack_ = false;
        group = last_;
        given_ = &group;
        return true;
    }
    const bool more = ahead_ ? ahead_->next(group) : scanner_.next(group);
    if (more)
        given_ = &group;
    return more;
}

void DxfTokenizer::pushBack() {
    if (given_)
        last_ = *given_;
    pushedBack_ = given_ != nullptr;
}

std::size_t DxfTokenizer::endPosition() const {
    return ahead_ ? ahead_->endPosition() : scanner_.endPosition();
}

double DxfTokenizer::real(const DxfGroup& group) const {
    if (group.binaryNumber) {
        const double value =
            dxfValueType(group.code) == DxfValueType::Real ? group.real : double(group.integer);
        if (!std::isfinite(value))
            fail(group, "group code " + std::to_string(group.code) + " has no finite value");
        return value;
    }
    if (group.parsed & DxfGroup::kRealParsed)
        return group.real;
    double value = 0;
    if (!parseDxfReal(group.text, value))
        fail(group, "group code " + std::to_string(group.code) + " has the value " +
                        quotedDxfValue(group.text) + ", which is not a number");
    return value;
}

std::int64_t DxfTokenizer::integer(const DxfGroup& group) const {
    if (group.binaryNumber && dxfValueType(group.code) != DxfValueType::Real)
        return group.integer;
    if (group.parsed & DxfGroup::kIntegerParsed)
        return group.integer;
    std::int64_t value = 0;
    if (!group.binaryNumber && parseDxfInteger(group.text, value))
        return value;
    // Some writers put integers as reals ("1.0"); take them when they are whole.
    const double whole = real(group);
    if (whole != std::floor(whole) || std::fabs(whole) > 9.0e15)
        fail(group, "group code " + std::to_string(group.code) + " has the value " +
                        quotedDxfValue(group.text) + ", which is not an integer");
    return std::int64_t(whole);
}

std::uint64_t DxfTokenizer::handle(const DxfGroup& group) const {
    std::uint64_t value = 0;
    const auto text = trimDxfBlanks(group.text);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    return (ec == std::errc() && ptr == end) ? value : 0;
}

void DxfTokenizer::appendBytes(const DxfGroup& group, std::vector<std::uint8_t>& out) const {
    if (binary()) {
        out.insert(out.end(), group.text.begin(), group.text.end());
        return;
    }
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    const auto text = trimDxfBlanks(group.text);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return;
        out.push_back(std::uint8_t(high * 16 + low));
    }
}

std::string DxfTokenizer::where(std::size_t position) const {
    return dxfPosition(binary(), position);
}

void DxfTokenizer::fail(const DxfGroup& group, const std::string& what) const {
    failAt(group.position, what);
}

void DxfTokenizer::failAt(std::size_t position, const std::string& what) const {
    throw ReadError(where(position) + ": " + what);
}

} // namespace cad::dxf
