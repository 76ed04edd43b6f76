#pragma once
// Splits DXF data into groups (a group code and its value), in text or binary
// form, without allocating per group. Every malformed group raises a ReadError
// naming the line (text) or the byte offset (binary) where it is.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cad::dxf {

// The sentinel that opens a binary DXF file, 22 bytes including the final NUL.
inline constexpr std::string_view kBinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

bool isBinaryDxf(std::span<const std::uint8_t> bytes);

// Whether the groups are scanned on a thread of their own, ahead of the reader:
// always, never, or for data large enough to gain from it on a machine with
// more than one core.
enum class DxfScanAhead { Always, Never, WhenLarge };

struct DxfGroup {
    // Which numbers of a text group were parsed ahead of being asked for.
    enum Parsed : std::uint8_t { kRealParsed = 1, kIntegerParsed = 2 };

    int code = 0;
    // Binary files: the numeric value is in `real` or `integer`, by the code's type.
    bool binaryNumber = false;
    std::uint8_t parsed = 0;
    // Text files: the value line without its line end. Binary files: the bytes of
    // a string or binary-chunk value.
    std::string_view text;
    double real = 0;
    std::int64_t integer = 0;
    // Text files: the line of the group code (from 1); binary files: the byte
    // offset of the group code.
    std::size_t position = 0;
    // The byte offset where the group starts.
    std::size_t offset = 0;
};

class DxfGroupScanner {
public:
    explicit DxfGroupScanner(std::span<const std::uint8_t> bytes);

    bool binary() const { return binary_; }
    // Text files: the data opens with a UTF-8 byte-order mark (passed over).
    bool utf8Marked() const { return utf8Marked_; }
    // Reads the next group into `group`; false at the end of the data.
    bool next(DxfGroup& group);
    // Position just past the last group read, for messages about the end of data.
    std::size_t endPosition() const { return binary_ ? offset_ : line_; }

private:
    bool nextText(DxfGroup& group);
    bool nextBinary(DxfGroup& group);
    bool readLine(std::string_view& line);
    bool readPlainCode(int& code);
    bool onlyBlanksLeft() const;
    int readBinaryCode();
    void readBinaryValue(DxfGroup& group);
    template <class T> T readBinaryNumber(std::size_t at);
    [[noreturn]] void failAt(std::size_t position, const std::string& what) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::size_t line_ = 0; // lines read so far (text files)
    bool binary_ = false;
    bool utf8Marked_ = false;
    bool wideCodes_ = true; // binary files: 2-byte group codes (1 byte in old releases)
};

// "line 12" (text files) or "byte offset 345" (binary files).
std::string dxfPosition(bool binary, std::size_t position);

// An excerpt of a value short and printable enough for messages.
std::string quotedDxfValue(std::string_view value);

} // namespace cad::dxf
