#pragma once
// MTEXT entities of hand-built DWG files: with a background fill (release 2004
// on), with columns in the entity (2018) or as column sets that extended data
// describes (2007 to 2013), and a drawing that shows them.

#include "tests/cad/dwg/DwgBuilder.h"

#include <string>
#include <vector>

namespace dwgtest {

// The fields an MTEXT record is written with.
struct MTextRecord {
    std::string_view content = "text";
    double x = 0;
    double y = 0;
    double height = 2.5;
    double rectWidth = 40;
    double rectHeight = 0; // release 2007 on
    // Release 2004 on: 1 fill with `backgroundColor`, 2 (and 3) with the
    // view's background, 0x10 a frame (2018).
    std::uint32_t backgroundFlags = 0;
    std::uint8_t backgroundColor = 1;
    double backgroundScale = 1.5;
    // Release 2018: a text that is not annotative stores its columns.
    bool annotative = false;
    std::int16_t columnType = 0; // 1 static, 2 dynamic
    std::int32_t columnCount = 0;
    double columnWidth = 0;
    double gutter = 0;
    bool autoHeight = true;
    bool flowReversed = false;
    std::vector<double> columnHeights{}; // dynamic columns without auto height
};

// The fields of an MTEXT after its line spacing: the background from release
// 2004, the columns from 2018.
inline BitWriter mtextTail(const MTextRecord& s, Release release) {
    BitWriter tail;
    if (!release.since(Release::R2004))
        return tail;
    tail.bl(std::int32_t(s.backgroundFlags));
    const bool frame = release.since(Release::R2018) && (s.backgroundFlags & 0x10);
    if ((s.backgroundFlags & 1) || frame)
        tail.bd(s.backgroundScale)
            .bs(0)
            .bl(std::int32_t(0xC3000000u | s.backgroundColor))
            .rc(0)
            .bl(0);
    if (!release.since(Release::R2018))
        return tail;
    tail.b(!s.annotative);
    if (s.annotative)
        return tail;
    tail.bs(0).b(true).bl(1).point3(1, 0, 0).point3(s.x, s.y, 0);
    tail.bd(s.rectWidth).bd(s.rectHeight).bd(0).bd(0).bs(s.columnType);
    if (s.columnType == 0)
        return tail;
    tail.bl(s.columnCount).bd(s.columnWidth).bd(s.gutter).b(s.autoHeight).b(s.flowReversed);
    for (const double height : s.columnHeights)
        tail.bd(height);
    return tail;
}

// An MTEXT of `s` whose fields end in `tail`.
inline Object mtextWithTail(std::uint64_t handle, const MTextRecord& s, Release release,
                            const BitWriter& tail) {
    Object o;
    o.type = 0x2C;
    o.handle = handle;
    o.fields.point3(s.x, s.y, 0).point3(0, 0, 1).point3(1, 0, 0).bd(s.rectWidth);
    if (release.since(Release::R2007))
        o.fields.bd(s.rectHeight);
    o.fields.bd(s.height).bs(1).bs(1).bd(0).bd(0);
    putText(o, release, s.content);
    o.fields.bs(1).bd(1).b(false); // line spacing: at least, by 1
    o.fields.append(tail);
    o.handles.handle(5, 0); // text style: the standard one
    return o;
}

inline Object mtext(std::uint64_t handle, const MTextRecord& s, Release release) {
    return mtextWithTail(handle, s, release, mtextTail(s, release));
}

// The extended data of the MTEXT that heads a column set of releases 2007 to
// 2013: columns of `type` 40 wide with a gutter of 5 and 30 high, as many as
// `holders` (the MTEXT entities of the further columns) and the head make.
inline void putColumnSetData(Object& o, Release release, std::int16_t type,
                             const std::vector<std::uint64_t>& holders) {
    const auto count = std::int16_t(holders.size() + 1);
    ExtendedDataItems items(release);
    items.string("ACAD_MTEXT_COLUMN_INFO_BEGIN").integer(75).integer(type);
    items.integer(79).integer(1).integer(76).integer(count);
    items.integer(48).real(40).integer(49).real(5);
    items.string("ACAD_MTEXT_COLUMN_INFO_END");
    items.string("ACAD_MTEXT_COLUMNS_BEGIN").integer(47).integer(count);
    for (const std::uint64_t holder : holders)
        items.handle(holder);
    items.string("ACAD_MTEXT_COLUMNS_END");
    items.string("ACAD_MTEXT_DEFINED_HEIGHT_BEGIN").integer(46).real(30);
    items.string("ACAD_MTEXT_DEFINED_HEIGHT_END");
    putExtendedData(o, 0x12, items); // the application ACAD
}

// Eighteen short paragraphs, more than one column 30 high holds.
inline std::string flowingText() {
    std::string text;
    for (int i = 1; i <= 18; ++i)
        text += (i > 1 ? "\\P" : "") + std::string("Paragraph ") + std::to_string(i);
    return text;
}

// A drawing that shows what the MTEXT entities of `release` can hold: a line
// that two texts with background fills hide in part (one filled red, one with
// the view's background); from release 2007 a text in three static columns
// (a set of three MTEXT entities before 2018, one MTEXT from 2018) and one
// that flows into three columns 30 high (three again before 2018, the first
// holding the whole text); before 2007 the static columns' texts alone.
inline std::vector<Object> mtextDrawingObjects(Release release) {
    std::vector<Object> objects = {line(0x30, -10, 1, 150, 1)};
    const MTextRecord red = {
        .content = "Filled red", .y = 3, .rectWidth = 30, .backgroundFlags = 1};
    objects.push_back(mtext(0x40, red, release));
    const MTextRecord window = {
        .content = "Window colour", .x = 60, .y = 3, .backgroundFlags = 3, .backgroundScale = 1.25};
    objects.push_back(mtext(0x41, window, release));
    // Column sets: three MTEXT entities 45 apart before release 2018, one after.
    const std::string flowing = flowingText();
    const std::string_view texts[2][3] = {
        {"First column\\Pof three", "Second column", "Third column"}, {flowing, "", ""}};
    for (int set = 0; set < (release.since(Release::R2007) ? 2 : 1); ++set) {
        MTextRecord record = {.y = -10.0 - 20 * set, .rectWidth = 40, .rectHeight = 30};
        const std::uint64_t first = 0x50 + 0x10 * std::uint64_t(set);
        const std::int16_t type = std::int16_t(set + 1);
        if (release.since(Release::R2018)) {
            record.content = set == 0 ? "First column\\Pof three\\NSecond column\\NThird column"
                                      : std::string_view(flowing);
            record.columnType = type;
            record.columnCount = 3;
            record.columnWidth = 40;
            record.gutter = 5;
            objects.push_back(mtext(first, record, release));
            continue;
        }
        for (std::uint64_t i = 0; i < 3; ++i) {
            record.content = texts[set][i];
            record.x = 45.0 * double(i);
            objects.push_back(mtext(first + i, record, release));
        }
        if (release.since(Release::R2007))
            putColumnSetData(objects[objects.size() - 3], release, type, {first + 1, first + 2});
    }
    return objects;
}

} // namespace dwgtest
