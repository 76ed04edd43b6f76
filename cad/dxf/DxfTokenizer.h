#pragma once
// The groups of DXF data as the reader takes them: one at a time, with one
// group given back to be read again, and their values as numbers or text. The
// groups of large data are scanned ahead on a thread of their own. Every
// malformed group or value raises a ReadError naming the line (text) or the byte
// offset (binary) where it is.

#include "cad/dxf/DxfGroupScanner.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cad::dxf {

class DxfScanThread;

class DxfTokenizer {
public:
    explicit DxfTokenizer(std::span<const std::uint8_t> bytes,
                          DxfScanAhead scanAhead = DxfScanAhead::WhenLarge);
    ~DxfTokenizer();
    DxfTokenizer(const DxfTokenizer&) = delete;
    DxfTokenizer& operator=(const DxfTokenizer&) = delete;

    bool binary() const { return scanner_.binary(); }
    // Text files: the data opens with a UTF-8 byte-order mark (passed over).
    bool utf8Marked() const { return scanner_.utf8Marked(); }
    // Reads the next group into `group`; false at the end of the data.
    bool next(DxfGroup& group);
    // Makes the next call of next() return the group it returned last. The
    // group is taken from where next() put it, which must still hold it.
    void pushBack();

    // The value of a group as a number or text; a ReadError when it is not one.
    double real(const DxfGroup& group) const;
    std::int64_t integer(const DxfGroup& group) const;
    std::string_view string(const DxfGroup& group) const { return group.text; }
    // A hexadecimal handle value (0 when it is not one).
    std::uint64_t handle(const DxfGroup& group) const;
    // Appends the bytes of a binary-chunk value (written in hexadecimal in
    // text files; up to the first character that is not a hex digit).
    void appendBytes(const DxfGroup& group, std::vector<std::uint8_t>& out) const;

    // "line 12" or "byte offset 345".
    std::string where(std::size_t position) const;
    std::string where(const DxfGroup& group) const { return where(group.position); }
    [[noreturn]] void fail(const DxfGroup& group, const std::string& what) const;
    [[noreturn]] void failAt(std::size_t position, const std::string& what) const;
    // Position just past the last group read, for messages about the end of data.
    std::size_t endPosition() const;
    // Byte offset where the last group read starts: no view handed out since
    // lies before it.
    std::size_t groupOffset() const { return given_ ? given_->offset : 0; }

private:
    // Scans the groups unless ahead_ does (it scans a copy); tells the data's
    // form either way.
    DxfGroupScanner scanner_;
    std::unique_ptr<DxfScanThread> ahead_; // set when groups are scanned ahead
    bool pushedBack_ = false;
    const DxfGroup* given_ = nullptr; // where next() put the last group
    DxfGroup last_;                   // a group given back, to come again
};

} // namespace cad::dxf
