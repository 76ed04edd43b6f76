#include "cad/dwg/DwgFile.h"

#include "cad/DwgSignature.h"
#include "cad/ReadError.h"
#include "cad/dwg/DwgBitReader.h"
#include "cad/dwg/DwgSections2004.h"
#include "cad/dwg/DwgSections2007.h"
#include "cad/dwg/DwgStringStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace cad::dwg {

namespace {

// The fixed start of the file: version, code page and section locators.
struct SectionLocator {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

constexpr std::size_t kCodePageOffset = 0x13;
constexpr const char* kClassesName = "AcDb:Classes";
constexpr const char* kObjectMapName = "AcDb:Handles";
constexpr const char* kObjectsName = "AcDb:AcDbObjects";
constexpr std::size_t kLocatorCountOffset = 0x15;
constexpr unsigned kHeaderSection = 0, kClassesSection = 1, kObjectMapSection = 2;

std::vector<SectionLocator> readLocators(std::span<const std::uint8_t> bytes) {
    BitReader r(bytes);
    r.seekBit(kLocatorCountOffset * 8);
    const auto count = r.count(r.rawLong(), 9 * 8);
    std::vector<SectionLocator> locators(3);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned number = r.rawChar();
        SectionLocator locator;
        locator.offset = r.rawLong();
        locator.size = r.rawLong();
        if (number < locators.size())
            locators[number] = locator;
    }
    for (unsigned number : {kHeaderSection, kClassesSection, kObjectMapSection}) {
        const auto& l = locators[number];
        if (l.offset == 0 || l.offset > bytes.size() || l.size > bytes.size() - l.offset)
            throw ReadError("section " + std::to_string(number) +
                            " of the file lies outside it (at byte " + std::to_string(l.offset) +
                            ")");
    }
    return locators;
}

constexpr std::array<std::uint8_t, 16> kClassesSentinel = {
    0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5, 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
constexpr int kEntityClass = 0x1F2;
// The smallest class record: two bit shorts, three empty texts, a bit and a
// bit short, each of the shortest form.
constexpr std::size_t kMinClassBits = 2 + 2 + 3 * 2 + 1 + 2;

// Limits `r` to the data of the classes, whose size in bytes `r` is at, and
// returns the stream of their names from release 2007 on. From that release
// the size of the data in bits follows, counted from where it is stored; from
// release 2010 writers store the high half of the size in bytes before it,
// which is zero where a size in bits follows. The size in bytes counts from
// the same place. A size larger than the section reads what is there.
std::optional<BitReader> limitToClassData(BitReader& r) {
    const std::size_t size = r.rawLong();
    std::size_t origin = r.bitPosition();
    std::uint32_t bits = 0;
    if (r.release().since(Release::R2007)) {
        bits = r.rawLong();
        if (bits == 0 && r.release().since(Release::R2010)) {
            origin = r.bitPosition();
            bits = r.rawLong();
        }
    }
    r.limitTo(std::min(origin + std::uint64_t(size) * 8, r.bitPosition() + r.bitsLeft()));
    if (!r.release().since(Release::R2007))
        return std::nullopt;
    return splitStringStream(r, origin + bits);
}

// One class: its number, names, and whether its objects are entities.
std::pair<int, DwgClass> readClass(BitReader& r, BitReader& texts) {
    const int number = r.bitShort();
    r.bitShort();     // version
    texts.skipText(); // application name
    texts.skipText(); // C++ class name
    DwgClass c;
    c.dxfName = texts.text();
    r.bit(); // was a zombie
    c.entity = r.bitShort() == kEntityClass;
    if (r.release().since(Release::R2004)) {
        r.bitLong(); // objects of the class in the drawing
        r.bitLong(); // release of the class
        r.bitLong(); // maintenance release
        r.bitLong();
        r.bitLong();
    }
    return {number, std::move(c)};
}

std::unordered_map<int, DwgClass> readClasses(std::span<const std::uint8_t> section,
                                              std::size_t fileOffset, const FileCodings& codings) {
    if (section.size() < 20 ||
        std::memcmp(section.data(), kClassesSentinel.data(), kClassesSentinel.size()) != 0)
        throw ReadError("the classes section at byte " + std::to_string(fileOffset) +
                        " has no start mark");
    BitReader r(section, fileOffset, codings);
    r.seekBit(16 * 8);
    std::optional<BitReader> names = limitToClassData(r);
    BitReader& texts = names ? *names : r;
    // From release 2004 the classes are numbered up to a highest number, given
    // first; the classes end there even where the size states more data.
    int highest = std::numeric_limits<int>::max();
    if (codings.release.since(Release::R2004)) {
        highest = r.bitShort();
        r.rawChar();
        r.rawChar();
        r.bit();
    }
    std::unordered_map<int, DwgClass> classes;
    for (int number = 0; number < highest && r.bitsLeft() >= kMinClassBits;) {
        auto [read, c] = readClass(r, texts);
        number = read;
        classes[number] = std::move(c);
    }
    return classes;
}

std::uint16_t bigEndianShort(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint16_t((bytes[at] << 8) | bytes[at + 1]);
}

// The object map: pages of at most 2 KB, each a big-endian size (counting
// itself), handle and offset deltas as modular numbers, and a CRC; a page of
// size 2 ends the map.
std::vector<ObjectLocation> readObjectMap(std::span<const std::uint8_t> bytes, SectionLocator where,
                                          std::size_t objectsSize) {
    std::vector<ObjectLocation> objects;
    std::size_t page = where.offset;
    const std::size_t end = std::size_t(where.offset) + where.size;
    while (true) {
        if (page + 2 > end)
            throw ReadError("the object map ends without its last page at byte " +
                            std::to_string(page));
        const std::size_t size = bigEndianShort(bytes, page);
        if (size <= 2)
            break;
        if (page + size + 2 > end)
            throw ReadError("an object map page runs past the map at byte " + std::to_string(page));
        BitReader r(bytes.subspan(page + 2, size - 2), page + 2);
        std::uint64_t handle = 0;
        std::int64_t offset = 0;
        while (r.bitsLeft() > 0) {
            handle += r.modularChar();
            offset += r.signedModularChar();
            if (offset < 0 || std::uint64_t(offset) >= objectsSize)
                r.fail("the object map names an offset outside the objects");
            objects.push_back({handle, std::size_t(offset)});
        }
        page += size + 2;
    }
    return objects;
}

} // namespace

std::string codePageName(unsigned number) {
    static constexpr std::array<std::string_view, 45> names = {
        "",          "ASCII",     "ISO8859-1", "ISO8859-2", "ISO8859-3", "ISO8859-4", "ISO8859-5",
        "ISO8859-6", "ISO8859-7", "ISO8859-8", "ISO8859-9", "DOS437",    "DOS850",    "DOS852",
        "DOS855",    "DOS857",    "DOS860",    "DOS861",    "DOS863",    "DOS864",    "DOS865",
        "DOS869",    "DOS932",    "MACINTOSH", "BIG5",      "KSC5601",   "JOHAB",     "DOS866",
        "ANSI_1250", "ANSI_1251", "ANSI_1252", "GB2312",    "ANSI_1253", "ANSI_1254", "ANSI_1255",
        "ANSI_1256", "ANSI_1257", "ANSI_874",  "ANSI_932",  "ANSI_936",  "ANSI_949",  "ANSI_950",
        "ANSI_1361", "ANSI_1200", "ANSI_1258"};
    return number < names.size() ? std::string(names[number]) : std::string();
}

DwgFile readDwgDirectory(std::span<const std::uint8_t> bytes, TextDecoder& decoder) {
    if (!startsLikeDwg(bytes))
        throw ReadError("not a DWG drawing");
    DwgFile file;
    file.version.assign(reinterpret_cast<const char*>(bytes.data()), 6);
    file.release = releaseOfVersion(file.version);
    if (bytes.size() < kLocatorCountOffset + 4)
        throw ReadError("the file ends inside its header");
    file.codePage = codePageName(bytes[kCodePageOffset] | (bytes[kCodePageOffset + 1] << 8));
    decoder.setCodePage(file.codePage);
    const FileCodings codings{file.release, &decoder};
    if (file.release.since(Release::R2004)) {
        const std::vector<std::string> wanted = {kClassesName, kObjectMapName, kObjectsName};
        auto sections = file.release == Release::R2007 ? readSections2007(bytes, wanted)
                                                       : readSections2004(bytes, wanted);
        const auto& map = sections[kObjectMapName];
        file.classes = readClasses(sections[kClassesName], 0, codings);
        file.objectSection = std::move(sections[kObjectsName]);
        file.objects =
            readObjectMap(map, {0, std::uint32_t(map.size())}, file.objectSection.size());
        return file;
    }
    const auto locators = readLocators(bytes);
    const auto& classes = locators[kClassesSection];
    file.classes =
        readClasses(bytes.subspan(classes.offset, classes.size), classes.offset, codings);
    file.objects = readObjectMap(bytes, locators[kObjectMapSection], bytes.size());
    return file;
}

} // namespace cad::dwg
