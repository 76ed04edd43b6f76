#pragma once

#include <cstdint>

// Where the preview of a DWG file lies. All integers are little-endian and
// offsets count from the start of the file.
namespace PreviewLayout {

// File header: a 6-byte version string, other fields, and at offset 13 the
// 32-bit signed address of the preview area.
constexpr std::int64_t HeaderLength = 17;
constexpr std::int64_t PreviewAddressOffset = 13;

// Preview area: a 16-byte sentinel, the 32-bit overall size, the signed 8-bit
// entry count, then the entry table.
constexpr std::int64_t AreaHeadLength = 21;
constexpr std::int64_t EntryCountOffset = 20;

// Entry: code (1 byte), 32-bit signed start and size of its data.
constexpr std::int64_t EntryLength = 9;
constexpr std::uint8_t HeaderEntryCode = 1;
constexpr std::uint8_t BitmapEntryCode = 2;
constexpr std::uint8_t PngEntryCode = 6;

// A bitmap entry holds a device-independent bitmap without its file header: the
// information header, normally 40 bytes, then for 8-bit pictures a table of 256 colours of
// 4 bytes each, then the pixels. Pictures of more bits per pixel have no colour table
// unless the header counts one; with bit-field compression a 40-byte header is followed by
// three or four 32-bit colour masks.
constexpr std::int64_t BitmapInfoHeaderLength = 40;
constexpr std::int64_t ColourEntryLength = 4;
constexpr std::int64_t BitmapHeadLength = BitmapInfoHeaderLength + 256 * ColourEntryLength;
// The largest information header (version 5).
constexpr std::int64_t MaxBitmapInfoHeaderLength = 124;
// Fields of the information header.
constexpr std::int64_t BitsPerPixelOffset = 14; // 16-bit
constexpr std::int64_t CompressionOffset = 16;  // 32-bit
constexpr std::int64_t ColoursUsedOffset = 32;  // 32-bit; 0 for as many as the depth allows
constexpr std::uint32_t BitFieldsCompression = 3;
constexpr std::uint32_t AlphaBitFieldsCompression = 6;

// The BMP file header put in front of it.
constexpr std::int64_t BmpFileHeaderLength = 14;

} // namespace PreviewLayout
