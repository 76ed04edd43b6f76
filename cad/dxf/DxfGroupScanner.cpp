/*
 * Splits DXF bytes into groups of a code and a value, in the text form (a code line, then a value
 * line) or the binary form (a sentinel, then codes and typed values). The constructor decides the
 * form from the opening bytes. It passes over a UTF-8 byte-order mark or the binary sentinel, and
 * for binary data it picks 1- or 2-byte codes. Each next() call then goes to nextText or
 * nextBinary, which advance the shared offset_ (and line_ for text). Group text values are views
 * into the caller's bytes, so the span must outlive them.
 */
#include "cad/dxf/DxfGroupScanner.h"

#include "cad/ReadError.h"
#include "cad/dxf/DxfValueText.h"
#include "cad/dxf/DxfValueType.h"

#include <charconv>
#include <cstring>
#include <string>

namespace cad::dxf {

namespace {

// A code line that is not the usual blanks and digits, already trimmed.
bool parseCode(std::string_view text, int& code) {
    // The whole text must be consumed. For example, "12a" fails because ptr stops at 'a', and an
    // empty line fails with an error code. from_chars accepts a leading minus, so "-5" parses.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, code);
    return ec == std::errc() && ptr == end;
}

} // namespace

// Data shorter than the 22-byte sentinel is never binary.
bool isBinaryDxf(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kBinaryDxfSentinel.size() &&
           std::memcmp(bytes.data(), kBinaryDxfSentinel.data(), kBinaryDxfSentinel.size()) == 0;
}

std::string dxfPosition(bool binary, std::size_t position) {
    return (binary ? "byte offset " : "line ") + std::to_string(position);
}

std::string quotedDxfValue(std::string_view value) {
    // At most 40 characters are kept. A 45-character value becomes its first 40 plus "...".
    constexpr std::size_t kMax = 40;
    std::string out = "'";
    for (char c : value.substr(0, kMax))
        out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (value.size() > kMax)
        out += "...";
    return out + "'";
}

DxfGroupScanner::DxfGroupScanner(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    utf8Marked_ = bytes.size() >= kUtf8Mark.size() &&
                  std::memcmp(bytes.data(), kUtf8Mark.data(), kUtf8Mark.size()) == 0;
    if (utf8Marked_)
        offset_ = kUtf8Mark.size();
    // The test is on the raw bytes, so data opening with a byte-order mark is never taken as
    // binary.
    binary_ = isBinaryDxf(bytes);
    if (binary_) {
        offset_ = kBinaryDxfSentinel.size();
        // Files open with (0, "SECTION"): a 1-byte code 0 is followed by the 'S',
        // a 2-byte one by a NUL. A 1-byte code can also be the escape of a long code.
        const bool oneByte =
            bytes.size() > offset_ + 1 &&
            ((bytes[offset_] == 0 && bytes[offset_ + 1] != 0) || bytes[offset_] == 255);
        wideCodes_ = !oneByte;
    }
}

bool DxfGroupScanner::next(DxfGroup& group) {
    // These are set before dispatch, so they are reset even when the call returns false.
    group.offset = offset_;
    group.parsed = 0;
    return binary_ ? nextBinary(group) : nextText(group);
}

void DxfGroupScanner::failAt(std::size_t position, const std::string& what) const {
    throw ReadError(dxfPosition(binary_, position) + ": " + what);
}

// Text form: a line with the group code, a line with the value, CRLF or LF.

bool DxfGroupScanner::readLine(std::string_view& line) {
    // For "10\r\n" at offset 0, the newline is at index 3, so offset_ moves 4 bytes and the CR is
    // dropped, giving "10". A last line with no newline takes the rest of the data.
    if (offset_ >= bytes_.size())
        return false;
    const char* start = reinterpret_cast<const char*>(bytes_.data()) + offset_;
    const std::size_t rest = bytes_.size() - offset_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', rest));
    std::size_t length = newline ? std::size_t(newline - start) : rest;
    offset_ += newline ? length + 1 : length;
    if (length > 0 && start[length - 1] == '\r')
        --length;
    line = std::string_view(start, length);
    ++line_;
    return true;
}

bool DxfGroupScanner::onlyBlanksLeft() const {
    for (std::size_t i = offset_; i < bytes_.size(); ++i)
        if (std::string_view(" \t\r\n").find(char(bytes_[i])) == std::string_view::npos)
            return false;
    return true;
}

// The usual code line: blanks, digits, blanks, the line end. Returns false,
// reading nothing, for anything else.
bool DxfGroupScanner::readPlainCode(int& code) {
    const char* p = reinterpret_cast<const char*>(bytes_.data()) + offset_;
    const char* end = reinterpret_cast<const char*>(bytes_.data()) + bytes_.size();
    while (p < end && *p == ' ')
        ++p;
    const char* digits = p;
    int value = 0;
    // At most 4 digits are taken, so the largest code this path yields is 9999.
    while (p < end && p - digits < 4 && unsigned(*p - '0') < 10)
        value = value * 10 + (*p++ - '0');
    if (p == digits)
        return false;
    if (p < end && *p == '\r')
        ++p;
    // A line such as "10 \n" or "12345\n" fails here. offset_ is untouched, so nextText rereads
    // the line through the general path.
    if (p >= end || *p != '\n')
        return false;
    code = value;
    offset_ = std::size_t(p + 1 - reinterpret_cast<const char*>(bytes_.data()));
    ++line_;
    return true;
}

bool DxfGroupScanner::nextText(DxfGroup& group) {
    int code = 0;
    if (!readPlainCode(code)) {
        std::string_view codeLine;
        if (!readLine(codeLine))
            return false;
        codeLine = trimDxfBlanks(codeLine);
        // An empty code line with more data after it falls through to parseCode, which rejects it.
        if (codeLine.empty() && onlyBlanksLeft())
            return false; // blank lines after the last group
        if (!parseCode(codeLine, code) || code < -5 || code > 1071)
            failAt(line_, "a group code was expected, found " + quotedDxfValue(codeLine));
    } else if (code > 1071) {
        failAt(line_, "a group code was expected, found " + std::to_string(code));
    }
    // The code line's number is kept before the value line is read, so position and errors name
    // the code line.
    const std::size_t codeLineNumber = line_;
    std::string_view value;
    if (!readLine(value))
        failAt(codeLineNumber,
               "the file ends before the value of group code " + std::to_string(code));
    group.code = code;
    group.text = value;
    group.binaryNumber = false;
    group.position = codeLineNumber;
    return true;
}

// Binary form: little-endian group codes and values, strings NUL-terminated.

template <class T> T DxfGroupScanner::readBinaryNumber(std::size_t at) {
    // The memcpy copies into an aligned local, whatever the alignment of the offset.
    if (bytes_.size() - offset_ < sizeof(T))
        failAt(at, "the file ends inside a value");
    T value;
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
}

int DxfGroupScanner::readBinaryCode() {
    const std::size_t at = offset_;
    if (wideCodes_)
        return readBinaryNumber<std::int16_t>(at);
    const auto code = readBinaryNumber<std::uint8_t>(at);
    // Codes above 254 follow an escape byte as two bytes.
    return code == 255 ? int(readBinaryNumber<std::uint16_t>(at)) : int(code);
}

void DxfGroupScanner::readBinaryValue(DxfGroup& group) {
    const std::size_t at = group.position;
    group.binaryNumber = true;
    group.text = {};
    switch (dxfValueType(group.code)) {
    case DxfValueType::Real:
        group.real = readBinaryNumber<double>(at);
        return;
    case DxfValueType::Int16:
        group.integer = readBinaryNumber<std::int16_t>(at);
        return;
    case DxfValueType::Int32:
        group.integer = readBinaryNumber<std::int32_t>(at);
        return;
    case DxfValueType::Int64:
        group.integer = readBinaryNumber<std::int64_t>(at);
        return;
    case DxfValueType::Bool:
        group.integer = readBinaryNumber<std::uint8_t>(at);
        return;
    case DxfValueType::Bytes: {
        // A binary chunk is a 1-byte length, so at most 255 bytes, followed by the bytes
        // themselves.
        const std::size_t length = readBinaryNumber<std::uint8_t>(at);
        if (bytes_.size() - offset_ < length)
            failAt(at, "the file ends inside a binary value");
        group.text = {reinterpret_cast<const char*>(bytes_.data()) + offset_, length};
        offset_ += length;
        group.binaryNumber = false;
        return;
    }
    case DxfValueType::String:
        break;
    }
    const char* start = reinterpret_cast<const char*>(bytes_.data()) + offset_;
    const auto* nul = static_cast<const char*>(std::memchr(start, 0, bytes_.size() - offset_));
    if (!nul)
        failAt(at, "the file ends inside a text value");
    group.text = {start, std::size_t(nul - start)};
    // The offset moves past the NUL too, so an empty string advances by 1 byte.
    offset_ += group.text.size() + 1;
    group.binaryNumber = false;
}

bool DxfGroupScanner::nextBinary(DxfGroup& group) {
    // Data that ends exactly at a group boundary ends the scan, while data that ends inside a
    // group raises a ReadError.
    if (offset_ >= bytes_.size())
        return false;
    group.position = offset_;
    group.code = readBinaryCode();
    readBinaryValue(group);
    return true;
}

} // namespace cad::dxf
