#pragma once
// Builds whole DWG files around hand-built objects: the flat files of releases
// R13 to 2000, the paged files of 2004 and later, and the Reed-Solomon coded
// files of release 2007.

#include "tests/cad/dwg/DwgBuilder.h"
#include "tests/cad/dwg/ReedSolomonEncoder.h"

#include <string>

namespace dwgtest {

// A whole file: header with three section locators, an empty header-variables
// section, a classes section, the objects and their map.
inline std::vector<std::uint8_t> dwgFile(const std::vector<Object>& objects,
                                         std::string_view version = "AC1015") {
    std::vector<std::uint8_t> file(0x15 + 4 + 3 * 9 + 2 + 16, 0);
    std::copy(version.begin(), version.end(), file.begin());
    file[0x13] = 30; // ANSI_1252
    file[0x15] = 3;
    auto putLong = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = std::uint8_t(v >> (8 * i));
    };
    auto locate = [&](unsigned number, std::size_t start) {
        const std::size_t at = 0x19 + 9 * number;
        file[at] = std::uint8_t(number);
        putLong(at + 1, std::uint32_t(start));
        putLong(at + 5, std::uint32_t(file.size() - start));
    };
    std::size_t start = file.size();
    file.insert(file.end(), 40, 0); // header variables, not read
    locate(0, start);
    start = file.size();
    const std::uint8_t classesMark[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                          0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
    file.insert(file.end(), classesMark, classesMark + 16);
    file.insert(file.end(), 4 + 2 + 16, 0); // no classes
    locate(1, start);
    std::vector<std::pair<std::uint64_t, std::size_t>> map;
    for (const auto& o : objects) {
        map.emplace_back(o.handle, file.size());
        const auto record = objectRecord(o);
        file.insert(file.end(), record.begin(), record.end());
    }
    start = file.size();
    const auto pages = objectMap(map);
    file.insert(file.end(), pages.begin(), pages.end());
    locate(2, start);
    return file;
}

// The literal-only form of the compressed stream of 2004 sections: one run of
// literals (at least four bytes) and the end opcode.
inline std::vector<std::uint8_t> storedAsLiterals(std::vector<std::uint8_t> data) {
    data.resize(std::max<std::size_t>(data.size(), 4), 0);
    std::vector<std::uint8_t> out;
    const std::size_t n = data.size();
    if (n <= 18) {
        out.push_back(std::uint8_t(n - 3));
    } else {
        const std::size_t k = n - 18, zeros = (k - 1) / 255;
        out.push_back(0);
        out.insert(out.end(), zeros, 0);
        out.push_back(std::uint8_t(k - 255 * zeros));
    }
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(0x11);
    return out;
}

inline void putLongAt(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v, int n = 4) {
    if (b.size() < at + n)
        b.resize(at + n, 0);
    for (int i = 0; i < n; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

// The classes section of a paged file without classes: a start mark, the size
// of its data, and the prefix before the classes. From release 2007 the size
// in bits follows, counted from where it is stored (as the size in bytes is),
// and the data ends with the bit that says there are no texts; from release
// 2010 a zero high half of the size in bytes comes first. `statedExtra` bytes
// more than the data are stated, as some writers do.
inline std::vector<std::uint8_t> classesSection(Release release, std::size_t statedExtra) {
    std::vector<std::uint8_t> section = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                         0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
    BitWriter prefix;
    prefix.bb(2).rc(0).rc(0).b(true); // the highest class number, two zeros, a one
    BitWriter data;
    if (release.since(Release::R2010))
        data.rl(0);
    const std::size_t start = data.size();
    if (release.since(Release::R2007))
        data.rl(std::uint32_t(32 + prefix.size() + 1)).append(prefix).b(false);
    else
        data.append(prefix);
    putLongAt(section, 16, (data.size() - start + 7) / 8 + statedExtra);
    const auto bytes = data.bytes();
    section.insert(section.end(), bytes.begin(), bytes.end());
    section.resize(section.size() + 2 + 16, 0); // CRC and end mark
    return section;
}

// The sections of a drawing of the objects `objects` in the codes of
// `release`.
struct DrawingSections {
    std::vector<std::uint8_t> classes, map, objects;
};

inline DrawingSections drawingSections(const std::vector<Object>& objects, Release release,
                                       std::size_t classesStatedExtra = 0) {
    DrawingSections sections;
    sections.classes = classesSection(release, classesStatedExtra);
    std::vector<std::pair<std::uint64_t, std::size_t>> entries;
    for (const auto& o : objects) {
        entries.emplace_back(o.handle, sections.objects.size());
        const auto record = objectRecord(o, release);
        sections.objects.insert(sections.objects.end(), record.begin(), record.end());
    }
    sections.map = objectMap(entries);
    return sections;
}

inline std::string versionOf(Release release) {
    switch (release.id()) {
    case Release::R13:
        return "AC1012";
    case Release::R14:
        return "AC1014";
    case Release::R2000:
        return "AC1015";
    case Release::R2004:
        return "AC1018";
    case Release::R2007:
        return "AC1021";
    case Release::R2010:
        return "AC1024";
    case Release::R2013:
        return "AC1027";
    case Release::R2018:
        return "AC1032";
    }
    return "";
}

struct PagedFileOptions {
    std::size_t classesStatedExtra = 0;
    // A section nobody reads, whose pages are larger than any the reader reads.
    bool largeUnreadSection = false;
};

// A file of release 2004 or of 2010 and later: the plain and the encrypted
// header, the sections (classes, object map, objects) in pages, the section map
// and the page map.
inline std::vector<std::uint8_t> dwgFilePaged(const std::vector<Object>& objects,
                                              Release release = Release::R2004,
                                              PagedFileOptions options = {}) {
    const auto drawing = drawingSections(objects, release, options.classesStatedExtra);
    const std::vector<std::uint8_t> preview(64, 0xAB);

    std::vector<std::uint8_t> file(0x100, 0);
    const std::string version = versionOf(release);
    std::copy(version.begin(), version.end(), file.begin());
    file[0x13] = 30;
    struct Placed {
        std::uint32_t number;
        std::size_t address;
        std::size_t size;
    };
    struct Section {
        std::string name;
        const std::vector<std::uint8_t>* data;
        std::size_t maxPageSize;
    };
    std::vector<Section> sections = {{"AcDb:Classes", &drawing.classes, 0x7400},
                                     {"AcDb:Handles", &drawing.map, 0x7400},
                                     {"AcDb:AcDbObjects", &drawing.objects, 0x7400}};
    if (options.largeUnreadSection)
        sections.push_back({"AcDb:Preview", &preview, 0x144400});
    // Each section in pages of at most its page size, each with a masked header
    // that says its number and sizes, and its data stored as literals.
    std::vector<Placed> pages;
    std::vector<std::vector<std::pair<Placed, std::size_t>>> sectionPages(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto& data = *sections[i].data;
        const std::size_t pageSize = sections[i].maxPageSize;
        for (std::size_t start = 0; start == 0 || start < data.size(); start += pageSize) {
            const auto end = data.begin() + std::ptrdiff_t(std::min(data.size(), start + pageSize));
            const auto stored = storedAsLiterals({data.begin() + std::ptrdiff_t(start), end});
            const std::size_t address = file.size();
            const std::uint32_t mask = 0x4164536B ^ std::uint32_t(address);
            const std::uint32_t header[8] = {0x4163043B,
                                             std::uint32_t(pages.size() + 1),
                                             std::uint32_t(stored.size()),
                                             std::uint32_t(stored.size() + 32),
                                             0,
                                             0,
                                             0,
                                             0};
            for (int k = 0; k < 8; ++k)
                putLongAt(file, address + 4 * k, header[k] ^ mask);
            file.insert(file.end(), stored.begin(), stored.end());
            pages.push_back({std::uint32_t(pages.size() + 1), address, file.size() - address});
            sectionPages[i].emplace_back(pages.back(), start);
        }
    }
    std::vector<std::uint8_t> sectionMap;
    putLongAt(sectionMap, 0, sections.size());
    putLongAt(sectionMap, 4, 2);
    putLongAt(sectionMap, 8, 0x7400);
    putLongAt(sectionMap, 16, sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t at = sectionMap.size();
        putLongAt(sectionMap, at, std::max<std::size_t>(sections[i].data->size(), 4), 8);
        putLongAt(sectionMap, at + 8, sectionPages[i].size());
        putLongAt(sectionMap, at + 12, sections[i].maxPageSize);
        putLongAt(sectionMap, at + 20, 2);
        putLongAt(sectionMap, at + 24, i + 1);
        sectionMap.resize(at + 96, 0);
        std::copy(sections[i].name.begin(), sections[i].name.end(),
                  sectionMap.begin() + std::ptrdiff_t(at + 32));
        for (const auto& [page, start] : sectionPages[i]) {
            const std::size_t entry = sectionMap.size();
            putLongAt(sectionMap, entry, page.number);
            putLongAt(sectionMap, entry + 4, page.size);
            putLongAt(sectionMap, entry + 8, start, 8);
        }
    }
    auto addMapPage = [&](std::uint32_t type, const std::vector<std::uint8_t>& data) {
        const auto stored = storedAsLiterals(data);
        const std::size_t address = file.size();
        putLongAt(file, address, type);
        putLongAt(file, address + 4, std::max<std::size_t>(data.size(), 4));
        putLongAt(file, address + 8, stored.size());
        putLongAt(file, address + 12, 2);
        putLongAt(file, address + 16, 0);
        file.insert(file.end(), stored.begin(), stored.end());
        pages.push_back({std::uint32_t(pages.size() + 1), address, file.size() - address});
        return address;
    };
    addMapPage(0x4163003B, sectionMap);
    const std::uint32_t sectionMapId = pages.back().number;
    // The page map lists itself too: its size is known before it is written.
    std::vector<std::uint8_t> pageMap;
    for (std::size_t i = 0; i <= pages.size(); ++i) {
        putLongAt(pageMap, 8 * i, i + 1);
        putLongAt(pageMap, 8 * i + 4, i < pages.size() ? pages[i].size : 0);
    }
    const std::size_t pageMapAddress = addMapPage(0x41630E3B, pageMap);
    std::vector<std::uint8_t> header(0x6C, 0);
    std::copy_n("AcFssFcAJMB", 11, header.begin());
    putLongAt(header, 0x54, pageMapAddress - 0x100, 8);
    putLongAt(header, 0x5C, sectionMapId);
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < header.size(); ++i) {
        seed = seed * 0x343FD + 0x269EC3;
        file[0x80 + i] = header[i] ^ std::uint8_t(seed >> 16);
    }
    return file;
}

inline std::uint64_t roundTo8(std::uint64_t n) {
    return (n + 7) & ~std::uint64_t(7);
}

// Data coded in blocks of a code, stored whole (never compressed).
inline std::vector<std::uint8_t> codedPage(std::vector<std::uint8_t> data,
                                           const ReedSolomonEncoder& code) {
    data.resize(roundTo8(data.size()), 0);
    std::size_t blocks = 0;
    auto coded = code.encode(std::move(data), blocks);
    coded.resize(roundTo8(coded.size()), 0);
    return coded;
}

// A file of release 2007: the plain header, the coded header behind it, the
// sections' pages coded with 4 check bytes a block, and the section map and
// the page map, pages of the system's coded with 16.
inline std::vector<std::uint8_t> dwgFile2007(const std::vector<Object>& objects) {
    const ReedSolomonEncoder systemCode(0x169, 239), pageCode(0x11D, 251);
    const auto drawing = drawingSections(objects, Release::R2007);
    std::vector<std::uint8_t> file(0x480, 0);
    std::copy_n("AC1021", 6, file.begin());
    file[0x13] = 30;
    std::vector<std::uint8_t> pageMap, sectionMap;
    auto addPage = [&](const std::vector<std::uint8_t>& coded) {
        const std::size_t number = pageMap.size() / 16 + 1;
        putLongAt(pageMap, pageMap.size(), coded.size(), 8);
        putLongAt(pageMap, pageMap.size(), number, 8);
        file.insert(file.end(), coded.begin(), coded.end());
        return number;
    };
    const std::pair<std::string, const std::vector<std::uint8_t>*> sections[] = {
        {"AcDb:Classes", &drawing.classes},
        {"AcDb:Handles", &drawing.map},
        {"AcDb:AcDbObjects", &drawing.objects}};
    for (const auto& [name, data] : sections) {
        const auto coded = codedPage(*data, pageCode);
        const std::size_t number = addPage(coded);
        const std::uint64_t values[8] = {data->size(), 0x7400, 0, 0, 2 * name.size() + 2, 0, 4, 1};
        for (const auto value : values)
            putLongAt(sectionMap, sectionMap.size(), value, 8);
        for (const char c : name)
            putLongAt(sectionMap, sectionMap.size(), std::uint8_t(c), 2);
        putLongAt(sectionMap, sectionMap.size(), 0, 2);
        const std::uint64_t page[7] = {0, coded.size(), number, data->size(), data->size(), 0, 0};
        for (const auto value : page)
            putLongAt(sectionMap, sectionMap.size(), value, 8);
    }
    const std::size_t sectionMapPage = addPage(codedPage(sectionMap, systemCode));
    // The page map lists itself: its entry is added before it is coded.
    const std::size_t pageMapAddress = file.size();
    putLongAt(pageMap, pageMap.size(), 0, 8);
    putLongAt(pageMap, pageMap.size(), pageMap.size() / 16 + 1, 8);
    putLongAt(pageMap, pageMap.size() - 16, codedPage(pageMap, systemCode).size(), 8);
    const auto codedPageMap = codedPage(pageMap, systemCode);
    file.insert(file.end(), codedPageMap.begin(), codedPageMap.end());
    std::vector<std::uint8_t> fields(0x110, 0);
    const std::pair<std::size_t, std::uint64_t> values[] = {{3, 1},
                                                            {7, pageMapAddress - 0x480},
                                                            {10, pageMap.size()},
                                                            {11, pageMap.size()},
                                                            {22, sectionMap.size()},
                                                            {24, sectionMapPage},
                                                            {25, sectionMap.size()},
                                                            {27, 1}};
    for (const auto& [index, value] : values)
        putLongAt(fields, 8 * index, value, 8);
    std::vector<std::uint8_t> header(32, 0); // checksums and key, 0: stored plainly
    header.insert(header.end(), fields.begin(), fields.end());
    header.resize(3 * 239, 0); // three blocks, whatever the header's size
    std::size_t blocks = 0;
    const auto codedHeader = systemCode.encode(header, blocks);
    std::copy(codedHeader.begin(), codedHeader.end(), file.begin() + 0x80);
    return file;
}

// A file of release 2000 or later of the objects `objects`.
inline std::vector<std::uint8_t> dwgFileOf(const std::vector<Object>& objects, Release release) {
    if (!release.since(Release::R2004))
        return dwgFile(objects);
    return release == Release::R2007 ? dwgFile2007(objects) : dwgFilePaged(objects, release);
}

} // namespace dwgtest
