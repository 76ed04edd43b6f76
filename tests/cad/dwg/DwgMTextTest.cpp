// MTEXT entities of hand-built DWG files: their background fills, their
// columns in each release's form, and records cut inside them.

#include "cad/ModelCheck.h"
#include "cad/dwg/DwgReader.h"
#include "tests/cad/dwg/DwgFileBuilder.h"
#include "tests/cad/dwg/DwgMTextObjects.h"

#include <gtest/gtest.h>

using namespace dwgtest;

namespace {

const Release kEveryRelease[] = {Release::R2000, Release::R2004, Release::R2007,
                                 Release::R2010, Release::R2013, Release::R2018};

const cad::MText& mtextAt(const cad::Drawing& d, std::size_t index) {
    return d.store<cad::MText>().at(index);
}

std::vector<double> heightsOf(const cad::Drawing& d, const cad::MText& m) {
    const auto heights = cad::Drawing::slice(d.reals, m.columns.heights);
    return {heights.begin(), heights.end()};
}

} // namespace

// A fill with a colour, one with the view's background (as writers store it,
// with the colour's bit too, and alone, without a colour and margin), none;
// files before release 2004 store none.
TEST(DwgMText, ReadsBackgroundFillsOfEveryRelease) {
    for (const Release release : kEveryRelease) {
        SCOPED_TRACE(versionOf(release));
        const auto file = dwgFileOf(
            {mtext(0x40,
                   {.content = "red",
                    .backgroundFlags = 1,
                    .backgroundColor = 2,
                    .backgroundScale = 1.25},
                   release),
             mtext(0x41, {.content = "window", .backgroundFlags = 3, .backgroundScale = 2},
                   release),
             mtext(0x42, {.content = "window alone", .backgroundFlags = 2}, release),
             mtext(0x43, {.content = "plain"}, release)},
            release);
        const cad::Drawing d = cad::readDwg(file);
        EXPECT_TRUE(d.unreadObjects.empty());
        EXPECT_EQ(cad::findModelFault(d), "");
        ASSERT_EQ(d.store<cad::MText>().size(), 4u);
        const bool stored = release.since(Release::R2004);
        const cad::MText& red = mtextAt(d, 0);
        EXPECT_EQ(d.text(red.content), "red");
        EXPECT_EQ(red.background.fill, stored ? 1 : 0);
        EXPECT_EQ(red.background.color, cad::Color::fromIndex(stored ? 2 : 7));
        EXPECT_EQ(red.background.scale, stored ? 1.25 : 1.5);
        const cad::MText& window = mtextAt(d, 1);
        EXPECT_EQ(window.background.fill, stored ? 2 : 0);
        EXPECT_EQ(window.background.scale, stored ? 2 : 1.5);
        EXPECT_EQ(mtextAt(d, 2).background.fill, stored ? 2 : 0);
        EXPECT_EQ(mtextAt(d, 2).background.scale, 1.5);
        EXPECT_EQ(mtextAt(d, 3).background.fill, 0);
        EXPECT_EQ(d.text(mtextAt(d, 3).content), "plain");
    }
}

// Release 2018 keeps the columns in the entity: static, flowing into heights
// set by hand, flowing with one height (the rectangle's), and none where the
// text is annotative. A frame without a fill stores a margin and colour too.
TEST(DwgMText, ReadsTheColumnsOfRelease2018) {
    const MTextRecord records[] = {{.content = "one\\Ntwo",
                                    .rectHeight = 30,
                                    .backgroundFlags = 0x10,
                                    .columnType = 1,
                                    .columnCount = 2,
                                    .columnWidth = 40,
                                    .gutter = 5},
                                   {.content = "flowing",
                                    .columnType = 2,
                                    .columnCount = 3,
                                    .columnWidth = 30,
                                    .gutter = 4,
                                    .autoHeight = false,
                                    .flowReversed = true,
                                    .columnHeights = {25, 20, 15}},
                                   {.content = "auto",
                                    .rectHeight = 12,
                                    .columnType = 2,
                                    .columnCount = 0,
                                    .columnWidth = 30,
                                    .gutter = 2},
                                   {.content = "annotative", .annotative = true}};
    std::vector<Object> objects;
    for (const MTextRecord& record : records)
        objects.push_back(mtext(0x40 + objects.size(), record, Release::R2018));
    const auto file = dwgFileOf(objects, Release::R2018);
    const cad::Drawing d = cad::readDwg(file);
    EXPECT_TRUE(d.unreadObjects.empty());
    ASSERT_EQ(d.store<cad::MText>().size(), 4u);
    const cad::MText& framed = mtextAt(d, 0);
    EXPECT_EQ(framed.background.fill, 0);
    EXPECT_EQ(framed.columns.type, 1);
    EXPECT_EQ(framed.columns.count, 2);
    EXPECT_EQ(framed.columns.width, 40);
    EXPECT_EQ(framed.columns.gutter, 5);
    EXPECT_EQ(framed.columns.height, 30);
    const cad::MText& flowing = mtextAt(d, 1);
    EXPECT_EQ(flowing.columns.type, 2);
    EXPECT_EQ(flowing.columns.count, 3);
    EXPECT_TRUE(flowing.columns.flowReversed);
    EXPECT_EQ(heightsOf(d, flowing), (std::vector<double>{25, 20, 15}));
    const cad::MText& automatic = mtextAt(d, 2);
    EXPECT_EQ(automatic.columns.type, 2);
    EXPECT_EQ(automatic.columns.height, 12);
    EXPECT_TRUE(heightsOf(d, automatic).empty());
    EXPECT_EQ(mtextAt(d, 3).columns.type, 0);
    EXPECT_EQ(d.text(mtextAt(d, 3).content), "annotative");
}

// Releases 2007 to 2013: the head of a column set names, in its extended data
// (after other applications' data), the MTEXT entities of the further columns.
// A set counts as one MTEXT; a static set's texts join at column breaks.
TEST(DwgMText, ReadsTheColumnSetsOfReleases2007To2013) {
    for (const Release release : {Release::R2007, Release::R2010, Release::R2013}) {
        SCOPED_TRACE(versionOf(release));
        Object head = mtext(0x40, {.content = "one", .rectHeight = 30}, release);
        ExtendedDataItems other(release);
        other.raw(2, {0}).string("other").raw(3, {0, 0, 0, 0, 0, 0, 0, 0x10});
        other.raw(4, {3, 1, 2, 3}).raw(5, {0, 0, 0, 0, 0, 0, 0, 0x41}).raw(71, {1, 0, 0, 0});
        other.raw(10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        other.real(2).raw(2, {1});
        putExtendedData(head, 0x13, other);
        // A block of an item no file holds, and one whose string runs past it.
        putExtendedData(head, 0x14, ExtendedDataItems(release).raw(0x7F, {0, 0}));
        putExtendedData(head, 0x15, ExtendedDataItems(release).raw(0, {200, 0}));
        putColumnSetData(head, release, 1, {0x41, 0x42});
        Object flowing = mtext(0x43, {.content = "flowing"}, release);
        putColumnSetData(flowing, release, 2, {0x44, 0x45});
        const auto file =
            dwgFileOf({head, mtext(0x41, {.content = "two"}, release),
                       mtext(0x42, {.content = "three"}, release), flowing,
                       mtext(0x44, {.content = ""}, release), mtext(0x45, {.content = ""}, release),
                       mtext(0x46, {.content = "alone"}, release)},
                      release);
        const cad::Drawing d = cad::readDwg(file);
        EXPECT_TRUE(d.unreadObjects.empty());
        EXPECT_EQ(cad::findModelFault(d), "");
        EXPECT_EQ(d.modelSpaceEntities().size(), 3u);
        ASSERT_EQ(d.store<cad::MText>().size(), 3u);
        const cad::MText& set = mtextAt(d, 0);
        EXPECT_EQ(d.text(set.content), "one\\Ntwo\\Nthree");
        EXPECT_EQ(set.columns.type, 1);
        EXPECT_EQ(set.columns.count, 3);
        EXPECT_EQ(set.columns.width, 40);
        EXPECT_EQ(set.columns.gutter, 5);
        EXPECT_EQ(set.columns.height, 30);
        EXPECT_EQ(d.text(mtextAt(d, 1).content), "flowing");
        EXPECT_EQ(mtextAt(d, 1).columns.type, 2);
        EXPECT_EQ(d.text(mtextAt(d, 2).content), "alone");
        EXPECT_EQ(mtextAt(d, 2).columns.type, 0);
    }
}

// A record cut anywhere in its background or column fields leaves that MTEXT
// unread; the drawing keeps the rest. Whole, the record reads.
TEST(DwgMText, AnMTextCutInItsBackgroundOrColumnsIsUnread) {
    const MTextRecord record = {.content = "cut",
                                .backgroundFlags = 1,
                                .backgroundColor = 3,
                                .columnType = 2,
                                .columnCount = 2,
                                .columnWidth = 20,
                                .autoHeight = false,
                                .columnHeights = {10, 8}};
    using Counts = std::map<std::string, std::size_t, std::less<>>;
    for (const Release release : {Release::R2004, Release::R2018}) {
        SCOPED_TRACE(versionOf(release));
        const BitWriter tail = mtextTail(record, release);
        for (std::size_t bits = 0; bits <= tail.size(); ++bits) {
            const auto file = dwgFileOf(
                {mtextWithTail(0x40, record, release, tail.prefix(bits)), line(0x41, 0, 0, 1, 1)},
                release);
            const cad::Drawing d = cad::readDwg(file);
            const bool whole = bits == tail.size();
            const Counts unread = whole ? Counts{} : Counts{{"MTEXT", 1}};
            EXPECT_EQ(d.unreadObjects, unread) << bits;
            EXPECT_EQ(d.entityCount(cad::EntityType::MText), whole ? 1u : 0u);
            EXPECT_EQ(d.entityCount(cad::EntityType::Line), 1u);
        }
    }
}
