#include "cad/dwg/DwgSections2007.h"

#include "cad/ReadError.h"
#include "cad/dwg/DwgDecompressor2007.h"
#include "cad/dwg/DwgReedSolomon.h"

#include <algorithm>
#include <unordered_map>

namespace cad::dwg {

namespace {

constexpr std::size_t kHeaderOffset = 0x80;
constexpr std::size_t kHeaderCodedSize = 0x3D8;
constexpr std::size_t kHeaderSize = 0x110;
constexpr std::size_t kPagesStart = 0x480; // page addresses count from here
// Maps and pages of sane files are far smaller; larger sizes of what is read
// are damage.
constexpr std::uint64_t kMaxMapSize = 16 << 20;
constexpr std::uint64_t kMaxSectionSize = 512 << 20;
constexpr std::uint64_t kMaxRepeats = 64;

std::uint64_t littleLongLong(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 8 > b.size())
        throw ReadError("a map ends inside a value at byte " + std::to_string(at));
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | b[at + std::size_t(i)];
    return value;
}

std::uint32_t littleLong(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) |
           (std::uint32_t(b[at + 2]) << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint64_t roundTo8(std::uint64_t n) {
    return (n + 7) & ~std::uint64_t(7);
}

// Data that is compressed where its compressed size is below its size.
std::vector<std::uint8_t> expand(std::span<const std::uint8_t> stored, std::uint64_t compressed,
                                 std::uint64_t size) {
    std::vector<std::uint8_t> data(std::size_t(size), 0);
    if (compressed > stored.size())
        throw ReadError("a page names more compressed data than it holds");
    if (compressed < size)
        decompress2007Into(stored.first(std::size_t(compressed)), data);
    else
        std::copy_n(stored.begin(), std::size_t(size), data.begin());
    return data;
}

// The header behind the plain one: its fields, eight bytes each.
struct FileHeader {
    std::vector<std::uint8_t> fields;
    std::uint64_t field(std::size_t index) const { return littleLongLong(fields, 8 * index); }
};

FileHeader readFileHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderOffset + kHeaderCodedSize)
        throw ReadError("the file ends inside its header");
    std::size_t corrected = 0;
    std::vector<std::uint8_t> plain;
    try {
        plain = decodeReedSolomon(bytes.subspan(kHeaderOffset, kHeaderCodedSize), 3, kSystemCode,
                                  corrected);
    } catch (const ReadError& e) {
        throw ReadError(std::string("the file's header: ") + e.what());
    }
    // A checksum, a key and the checksum of the compressed data, then its
    // compressed size (0 where it is stored plainly) and the data.
    const auto compressed = std::int32_t(littleLong(plain, 24));
    const auto stored = std::span(plain).subspan(32);
    if (compressed < 0 || std::size_t(compressed) > stored.size())
        throw ReadError("the file's header names a wrong size");
    return {expand(stored, compressed > 0 ? std::uint64_t(compressed) : kHeaderSize, kHeaderSize)};
}

// Fields of the header, by their place.
enum HeaderField : std::size_t {
    kPageMapRepeats = 3,
    kPageMapAddress = 7,
    kPageMapCompressed = 10,
    kPageMapSize = 11,
    kSectionMapCompressed = 22,
    kSectionMapPage = 24,
    kSectionMapSize = 25,
    kSectionMapRepeats = 27,
};

// A page of the system's (the page map, the section map): its compressed data
// repeated `repeats` times, coded in blocks of 239 bytes.
std::vector<std::uint8_t> readSystemPage(std::span<const std::uint8_t> bytes, std::uint64_t address,
                                         std::uint64_t compressed, std::uint64_t size,
                                         std::uint64_t repeats) {
    if (size > kMaxMapSize || compressed > kMaxMapSize || repeats == 0 || repeats > kMaxRepeats)
        throw ReadError("a map names a wrong size");
    const std::uint64_t blocks =
        (roundTo8(compressed) * repeats + kSystemCode.dataSize - 1) / kSystemCode.dataSize;
    const std::uint64_t stored = roundTo8(blocks * kReedSolomonBlock);
    if (address > bytes.size() || stored > bytes.size() - address)
        throw ReadError("a map lies outside the file (at byte " + std::to_string(address) + ")");
    std::size_t corrected = 0;
    const auto data = decodeReedSolomon(bytes.subspan(std::size_t(address), std::size_t(stored)),
                                        std::size_t(blocks), kSystemCode, corrected);
    return expand(data, compressed, size);
}

struct PageLocation {
    std::uint64_t address = 0;
    std::uint64_t size = 0;
};

// Page number -> where the page lies, from the page map: pairs of a size and a
// number, the pages one after another from the start of the pages.
std::unordered_map<std::int64_t, PageLocation> readPageMap(std::span<const std::uint8_t> map) {
    std::unordered_map<std::int64_t, PageLocation> pages;
    std::uint64_t address = kPagesStart;
    for (std::size_t at = 0; at + 16 <= map.size(); at += 16) {
        const std::uint64_t size = littleLongLong(map, at);
        const auto number = std::int64_t(littleLongLong(map, at + 8));
        pages[number] = {address, size};
        address += size;
    }
    return pages;
}

struct SectionPage {
    std::uint64_t offset = 0; // in the section
    std::int64_t number = 0;
    std::uint64_t size = 0;
    std::uint64_t compressed = 0;
};

struct SectionInfo {
    std::uint64_t size = 0;
    std::vector<SectionPage> pages;
};

// A section's name: UTF-16 up to a zero, in `length` bytes.
std::string sectionName(std::span<const std::uint8_t> map, std::size_t at, std::size_t length) {
    std::string name;
    for (std::size_t i = 0; i + 1 < length && at + i + 1 < map.size(); i += 2) {
        const unsigned unit = map[at + i] | (map[at + i + 1] << 8);
        if (unit == 0)
            break;
        name += unit < 0x80 ? char(unit) : '?';
    }
    return name;
}

// The section map: for each section eight values (size, page size, flags,
// hash, name length, ...and the page count last), its name, and its pages.
std::unordered_map<std::string, SectionInfo> readSectionMap(std::span<const std::uint8_t> map) {
    std::unordered_map<std::string, SectionInfo> sections;
    std::size_t at = 0;
    while (at + 64 <= map.size()) {
        SectionInfo info;
        info.size = littleLongLong(map, at);
        const std::uint64_t nameLength = littleLongLong(map, at + 32);
        const std::uint64_t pageCount = littleLongLong(map, at + 56);
        at += 64;
        if (nameLength > map.size() - at || pageCount > (map.size() - at) / 56)
            throw ReadError("the section map names more than it holds");
        const std::string name = sectionName(map, at, std::size_t(nameLength));
        at += std::size_t(nameLength);
        if (pageCount > (map.size() - at) / 56)
            throw ReadError("the section map names more pages than it holds");
        for (std::uint64_t p = 0; p < pageCount; ++p, at += 56)
            info.pages.push_back({littleLongLong(map, at),
                                  std::int64_t(littleLongLong(map, at + 16)),
                                  littleLongLong(map, at + 24), littleLongLong(map, at + 32)});
        sections[name] = std::move(info);
    }
    return sections;
}

// A data page: its compressed data coded in blocks of 251 bytes.
void readDataPage(std::span<const std::uint8_t> bytes, const PageLocation& where,
                  const SectionPage& page, std::vector<std::uint8_t>& section) {
    if (page.offset > section.size() || page.size > section.size() - page.offset)
        throw ReadError("a page lies outside its section");
    if (where.address > bytes.size() || where.size > bytes.size() - where.address)
        throw ReadError("a page lies outside the file (at byte " + std::to_string(where.address) +
                        ")");
    const std::uint64_t blocks =
        (roundTo8(page.compressed) + kPageCode.dataSize - 1) / kPageCode.dataSize;
    std::size_t corrected = 0;
    const auto coded = bytes.subspan(std::size_t(where.address), std::size_t(where.size));
    const auto data = decodeReedSolomon(coded, std::size_t(blocks), kPageCode, corrected);
    const auto plain = expand(data, page.compressed, page.size);
    std::copy(plain.begin(), plain.end(), section.begin() + std::ptrdiff_t(page.offset));
}

std::vector<std::uint8_t> readSection(std::span<const std::uint8_t> bytes, const std::string& name,
                                      const SectionInfo& info,
                                      const std::unordered_map<std::int64_t, PageLocation>& pages) {
    if (info.size > kMaxSectionSize || info.size > bytes.size() * 64)
        throw ReadError("the section " + name + " names a wrong size");
    std::vector<std::uint8_t> data(std::size_t(info.size), 0);
    for (const auto& page : info.pages) {
        auto where = pages.find(page.number);
        if (where == pages.end())
            throw ReadError("the section " + name + " names a page the file does not have");
        try {
            readDataPage(bytes, where->second, page, data);
        } catch (const ReadError& e) {
            throw ReadError("the section " + name + ": " + e.what());
        }
    }
    return data;
}

} // namespace

SectionData readSections2007(std::span<const std::uint8_t> bytes,
                             const std::vector<std::string>& wanted) {
    const FileHeader header = readFileHeader(bytes);
    const auto pageMap = readSystemPage(bytes, kPagesStart + header.field(kPageMapAddress),
                                        header.field(kPageMapCompressed),
                                        header.field(kPageMapSize), header.field(kPageMapRepeats));
    const auto pages = readPageMap(pageMap);
    auto mapPage = pages.find(std::int64_t(header.field(kSectionMapPage)));
    if (mapPage == pages.end())
        throw ReadError("the page map does not locate the section map");
    const auto sections = readSectionMap(
        readSystemPage(bytes, mapPage->second.address, header.field(kSectionMapCompressed),
                       header.field(kSectionMapSize), header.field(kSectionMapRepeats)));
    SectionData result;
    for (const auto& name : wanted) {
        auto it = sections.find(name);
        if (it == sections.end())
            throw ReadError("the file has no section " + name);
        result[name] = readSection(bytes, name, it->second, pages);
    }
    return result;
}

} // namespace cad::dwg
