// The DWG drawings of the shared corpus, one row a release: each reads whole
// into a consistent model with the entities it holds, and where a DXF twin
// stands beside it, into the model the DXF reader builds from that.

#include "cad/Extents.h"
#include "cad/ModelCheck.h"
#include "cad/Names.h"
#include "cad/ReadError.h"
#include "cad/dwg/DwgReader.h"
#include "cad/dxf/DxfReader.h"
#include "tests/cad/CorpusTwins.h"
#include "tests/cad/dwg/ReadErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace fs = std::filesystem;
using corpustest::corpus;
using dwgtest::readErrorOf;

namespace {

using Counts = std::map<std::string, std::size_t>;

// Model-space entities by type name, skipped ones included.
Counts countsOf(const cad::Drawing& d) {
    Counts counts;
    for (const auto ref : d.modelSpaceEntities())
        ++counts[std::string(d.typeNameOf(ref))];
    for (const auto& [name, n] : d.skippedEntities)
        counts["skipped " + name] += n;
    return counts;
}

std::string colorText(cad::Color c) {
    return std::to_string(int(c.kind())) + "/" +
           std::to_string(c.kind() == cad::Color::Kind::Rgb ? c.rgb() : c.index());
}

// Layers with their colours and states.
std::set<std::string> layerEntries(const cad::Drawing& d) {
    std::set<std::string> entries;
    for (const auto& layer : d.layers)
        entries.insert(cad::upperName(d.text(layer.name)) + " colour " + colorText(layer.color) +
                       (layer.on ? " on" : " off") + (layer.frozen ? " frozen" : ""));
    return entries;
}

// What a model says of each model-space entity's properties, in drawing order.
std::vector<std::string> entityProperties(const cad::Drawing& d) {
    std::vector<std::string> lines;
    for (const auto ref : d.modelSpaceEntities()) {
        const auto& p = d.props(ref);
        lines.push_back(std::string(cad::entityTypeName(ref.type)) + " " +
                        std::to_string(p.handle) + " layer " +
                        cad::upperName(d.text(d.layers[p.layer].name)) + " linetype " +
                        cad::upperName(d.text(d.linetypes[p.linetype].name)) + " colour " +
                        colorText(p.color) + " lineweight " + std::to_string(p.lineweight) +
                        " scale " + std::to_string(p.linetypeScale));
    }
    return lines;
}

// Linetype names with their dash counts, and text style names with their fonts.
std::set<std::string> tableEntries(const cad::Drawing& d) {
    std::set<std::string> entries;
    for (const auto& l : d.linetypes)
        entries.insert("linetype " + cad::upperName(d.text(l.name)) + " " +
                       std::to_string(l.dashes.count));
    for (const auto& t : d.textStyles)
        entries.insert("style " + cad::upperName(d.text(t.name)) + " " +
                       cad::upperName(d.text(t.fontFile)));
    return entries;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The layouts with their paper, limits, entities and viewports.
std::vector<std::string> layoutEntries(const cad::Drawing& d) {
    std::vector<std::string> lines;
    for (const auto& layout : d.layouts) {
        const auto& p = layout.paper;
        lines.push_back(std::string(d.text(layout.name)) + " tab " +
                        std::to_string(layout.tabOrder) + " paper " + number(p.width) + " x " +
                        number(p.height) + " margins " + number(p.leftMargin) + " " +
                        number(p.bottomMargin) + " " + number(p.rightMargin) + " " +
                        number(p.topMargin) + " units " + std::to_string(p.units) + " rotation " +
                        std::to_string(p.rotation) + " scale " + number(p.scale) + " limits " +
                        number(layout.limitsMin.x) + " " + number(layout.limitsMin.y) + " " +
                        number(layout.limitsMax.x) + " " + number(layout.limitsMax.y));
        for (const auto ref : d.entities(d.blocks[layout.block].entities)) {
            std::string line = "  " + std::string(cad::entityTypeName(ref.type));
            if (ref.type == cad::EntityType::Viewport) {
                const auto& v = d.get<cad::Viewport>(ref.index);
                line += " at " + number(v.center.x) + " " + number(v.center.y) + " size " +
                        number(v.width) + " " + number(v.height) + " view " +
                        number(v.viewCenter.x) + " " + number(v.viewCenter.y) + " height " +
                        number(v.viewHeight) + " twist " + number(v.twist) +
                        (v.on ? " on" : " off") + " frozen " +
                        std::to_string(v.frozenLayers.count) + " clip " +
                        std::to_string(v.clipBoundary);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// The same box within `relative` of its size.
void expectSameBox(const cad::Box2& a, const cad::Box2& b, const std::string& what,
                   double relative = 1e-6) {
    ASSERT_EQ(a.empty(), b.empty()) << what;
    if (a.empty())
        return;
    const double tolerance =
        relative * std::max({1.0, std::abs(b.maxX - b.minX), std::abs(b.maxY - b.minY)});
    EXPECT_NEAR(a.minX, b.minX, tolerance) << what;
    EXPECT_NEAR(a.minY, b.minY, tolerance) << what;
    EXPECT_NEAR(a.maxX, b.maxX, tolerance) << what;
    EXPECT_NEAR(a.maxY, b.maxY, tolerance) << what;
}

// What the drawings without a DXF twin hold, by file name: the one-entity
// drawings are the same in every release folder.
const std::map<std::string, Counts>& drawingsWithoutTwins() {
    static const std::map<std::string, Counts> counts = {
        {"Arc.dwg", {{"ARC", 1}}},
        {"Cone.dwg", {{"skipped 3DSOLID", 1}}},
        {"Constraints.dwg", {{"CIRCLE", 1}, {"LINE", 1}}},
        {"ConstructionLine.dwg", {{"XLINE", 1}}},
        {"Donut.dwg", {{"LWPOLYLINE", 1}}},
        {"Ellipse.dwg", {{"ELLIPSE", 1}}},
        {"Helix.dwg", {{"HELIX", 1}}},
        {"Line.dwg", {{"LINE", 1}}},
        {"Multiline.dwg", {{"MLINE", 1}}},
        {"Point.dwg", {{"POINT", 1}}},
        {"PolyLine3D.dwg", {{"POLYLINE", 1}}},
        {"Polygon.dwg", {{"LWPOLYLINE", 1}}},
        {"Polyline.dwg", {{"LWPOLYLINE", 1}}},
        {"RAY.dwg", {{"RAY", 1}}},
        {"Spline.dwg", {{"SPLINE", 1}}},
        {"Text.dwg", {{"MTEXT", 1}}},
        {"circle.dwg", {{"CIRCLE", 1}}},
        {"empty.dwg", {}},
        {"AecObjects.dwg", {{"AEC_DOOR", 1}, {"AEC_WALL", 1}, {"AEC_WINDOW", 2}}},
        {"export_sample.dwg",
         {{"ARC", 3},
          {"CIRCLE", 1},
          {"ELLIPSE", 1},
          {"HATCH", 1},
          {"INSERT", 1},
          {"LINE", 7},
          {"LWPOLYLINE", 3},
          {"MTEXT", 2},
          {"POINT", 1},
          {"TEXT", 2}}},
    };
    return counts;
}

// Counts where the entities of classes count as one type, for twins whose DXF
// writer stored the entities of classes it did not know as proxies.
Counts withClassesAsProxies(const Counts& counts) {
    std::set<std::string, std::less<>> modelTypes;
    for (std::size_t i = 0; i < cad::kEntityTypeCount; ++i)
        modelTypes.emplace(cad::entityTypeName(cad::EntityType(i)));
    Counts merged;
    for (const auto& [name, n] : counts)
        merged[modelTypes.contains(name) ? name : "proxy"] += n;
    return merged;
}

class DwgCorpusRelease : public ::testing::TestWithParam<corpustest::ReleaseFolder> {
protected:
    void SetUp() override {
        if (!fs::is_directory(corpus() / GetParam().folder))
            GTEST_SKIP() << "the drawing corpus ../shared/corpus is not there";
    }
};

TEST_P(DwgCorpusRelease, EveryDrawingReadsWholeWithItsEntities) {
    const auto& release = GetParam();
    for (const fs::path& path : corpustest::drawingsOf(release.folder)) {
        SCOPED_TRACE(path.string());
        try {
            const cad::Drawing d = cad::readDwgFile(path.string());
            EXPECT_EQ(d.header.version, release.version);
            EXPECT_EQ(cad::findModelFault(d), "");
            EXPECT_TRUE(d.unreadObjects.empty());
            EXPECT_TRUE(d.header.codePage.starts_with("ANSI_"));
            const auto twins = corpustest::dxfTwins(path);
            for (const fs::path& twin : twins) {
                const cad::Drawing dxf = cad::readDxfFile(twin.string());
                if (release.twinsKeepClasses)
                    EXPECT_EQ(countsOf(d), countsOf(dxf)) << twin;
                else
                    EXPECT_EQ(withClassesAsProxies(countsOf(d)),
                              withClassesAsProxies(countsOf(dxf)))
                        << twin;
            }
            if (!twins.empty())
                continue;
            const auto expected = drawingsWithoutTwins().find(path.filename().string());
            ASSERT_NE(expected, drawingsWithoutTwins().end()) << "a drawing the test does not know";
            EXPECT_EQ(countsOf(d), expected->second);
        } catch (const cad::ReadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_P(DwgCorpusRelease, DrawingsMatchTheirDxfTwins) {
    for (const fs::path& path : corpustest::drawingsOf(GetParam().folder))
        for (const fs::path& twin : corpustest::dxfTwins(path)) {
            SCOPED_TRACE(twin.string());
            const cad::Drawing dwg = cad::readDwgFile(path.string());
            const cad::Drawing dxf = cad::readDxfFile(twin.string());
            using corpustest::TwinAspect;
            if (!corpustest::twinsDifferIn(path, TwinAspect::Layers)) {
                EXPECT_EQ(layerEntries(dwg), layerEntries(dxf));
                EXPECT_EQ(entityProperties(dwg), entityProperties(dxf));
            }
            EXPECT_EQ(dwg.header.codePage, dxf.header.codePage);
            EXPECT_EQ(tableEntries(dwg), tableEntries(dxf));
            if (!corpustest::twinsDifferIn(path, TwinAspect::Layouts)) {
                EXPECT_EQ(layoutEntries(dwg), layoutEntries(dxf));
            }
            if (!corpustest::twinsDifferIn(path, TwinAspect::Extents))
                expectSameBox(cad::modelSpaceExtents(dwg), cad::modelSpaceExtents(dxf), path);
        }
}

// The one-entity drawings of every release hold what those of release 2000 do;
// the spline that approximates a helix differs slightly between releases.
TEST_P(DwgCorpusRelease, DrawingsMatchTheirRelease2000Versions) {
    for (const fs::path& path : corpustest::drawingsOf(GetParam().folder)) {
        const fs::path same2000 = corpus() / "2000" / path.filename();
        if (!fs::exists(same2000) || !corpustest::dxfTwins(path).empty() || path == same2000)
            continue;
        SCOPED_TRACE(path.string());
        const cad::Drawing d = cad::readDwgFile(path.string());
        const cad::Drawing d2000 = cad::readDwgFile(same2000.string());
        EXPECT_EQ(layerEntries(d), layerEntries(d2000));
        expectSameBox(cad::modelSpaceExtents(d), cad::modelSpaceExtents(d2000), path, 5e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, DwgCorpusRelease, ::testing::ValuesIn(corpustest::kDwgReleases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::vector<std::uint8_t> bytes(fs::file_size(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

} // namespace

TEST(DwgCorpus, TruncatedAndDamagedDrawingsSayTheyAreDamaged) {
    const auto path = corpus() / "2000" / "Line.dwg";
    if (!fs::exists(path))
        GTEST_SKIP() << "the drawing corpus ../shared/corpus is not there";
    const auto bytes = fileBytes(path);
    // The object map lies near the end of the file, after the objects.
    for (const std::size_t size :
         {std::size_t(20), std::size_t(1000), bytes.size() / 2, bytes.size() - 1000}) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        EXPECT_TRUE(readErrorOf(cut).starts_with("the file is damaged: ")) << size;
    }
    EXPECT_EQ(readErrorOf({}), "not a DWG drawing");
    // Locators of the sections pointing past the end.
    auto damaged = bytes;
    for (std::size_t i = 0x1A; i < 0x1E; ++i)
        damaged[i] = 0xFF;
    EXPECT_TRUE(readErrorOf(damaged).starts_with("the file is damaged: section "))
        << readErrorOf(damaged);
}

TEST(DwgCorpus, DamagedPagedContainersSayWhatIsDamaged) {
    for (const char* release : {"2004", "2010", "2018"}) {
        const auto path = corpus() / release / "Line.dwg";
        if (!fs::exists(path))
            GTEST_SKIP() << "the drawing corpus ../shared/corpus is not there";
        SCOPED_TRACE(release);
        const auto bytes = fileBytes(path);
        // The mark of the encrypted header, and the page map's address and the
        // section map's page number in it.
        const std::pair<std::size_t, const char*> damages[] = {
            {0x80 + 2, "the file's header does not decrypt to its mark"},
            {0x80 + 0x54, "map page"},
            {0x80 + 0x5C, "the page map does not locate the section map"},
        };
        for (const auto& [at, message] : damages) {
            auto damaged = bytes;
            damaged[at] ^= 0x5A;
            const std::string error = readErrorOf(damaged);
            EXPECT_TRUE(error.starts_with("the file is damaged: ")) << error;
            EXPECT_NE(error.find(message), std::string::npos) << error;
        }
        for (const std::size_t size : {std::size_t(0x90), bytes.size() / 2, bytes.size() - 600}) {
            const std::vector<std::uint8_t> cut(bytes.begin(),
                                                bytes.begin() + std::ptrdiff_t(size));
            EXPECT_TRUE(readErrorOf(cut).starts_with("the file is damaged: ")) << size;
        }
    }
}

// The coding of release 2007 puts right a few damaged bytes of the header or
// of a page, and says which part is damaged beyond it.
TEST(DwgCorpus, DamagedRelease2007FilesAreCorrectedOrSayWhatIsDamaged) {
    const auto path = corpus() / "2007" / "Line.dwg";
    if (!fs::exists(path))
        GTEST_SKIP() << "the drawing corpus ../shared/corpus is not there";
    const auto bytes = fileBytes(path);
    const cad::Drawing clean = cad::readDwg(bytes);
    auto damage = [&bytes](std::size_t from, std::size_t count, std::size_t step) {
        auto damaged = bytes;
        for (std::size_t i = 0; i < count; ++i)
            damaged[from + i * step] ^= 0xA5;
        return damaged;
    };
    // Six bytes of each of the header's three blocks (interleaved byte by byte).
    const cad::Drawing corrected = cad::readDwg(damage(0x80, 18, 5));
    EXPECT_EQ(corrected.entityCount(), clean.entityCount());
    EXPECT_EQ(cad::modelSpaceExtents(corrected).maxX, cad::modelSpaceExtents(clean).maxX);
    EXPECT_EQ(readErrorOf(damage(0x80, 60, 3)),
              "the file is damaged: the file's header: Reed-Solomon block 0 is damaged beyond "
              "what its check bytes correct");
    for (const std::size_t size : {std::size_t(0x100), std::size_t(0x600), bytes.size() / 2}) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        EXPECT_TRUE(readErrorOf(cut).starts_with("the file is damaged: ")) << size;
    }
}
