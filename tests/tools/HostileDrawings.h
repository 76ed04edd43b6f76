#pragma once
// Small DXF files built to make a renderer without limits run for ever or
// exhaust memory: hatch patterns anchored far away or with dashes far finer
// than the area, block references that multiply, texts of tens of megabytes.

#include <cstdio>
#include <string>
#include <vector>

namespace hostile {

// Groups of a DXF text file, written one after another.
class DxfText {
public:
    DxfText& group(int code, const std::string& value) {
        text_ += std::to_string(code) + '\n' + value + '\n';
        return *this;
    }
    DxfText& group(int code, double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return group(code, std::string(buffer));
    }
    DxfText& section(const char* name) { return group(0, "SECTION").group(2, name); }
    DxfText& endSection() { return group(0, "ENDSEC"); }
    DxfText& block(const std::string& name) {
        return group(0, "BLOCK").group(8, "0").group(2, name).group(70, "0").point(10, 0, 0);
    }
    DxfText& endBlock() { return group(0, "ENDBLK"); }
    DxfText& point(int code, double x, double y) { return group(code, x).group(code + 10, y); }
    DxfText& line(double x0, double y0, double x1, double y1) {
        return group(0, "LINE").group(8, "0").point(10, x0, y0).point(11, x1, y1);
    }
    DxfText& insert(const std::string& blockName, double x, double y) {
        return group(0, "INSERT").group(8, "0").group(2, blockName).point(10, x, y);
    }
    std::string end() { return group(0, "EOF").text_; }

private:
    std::string text_;
};

// A square hatch, 100 units a side, of one family of pattern lines.
inline std::string patternHatch(double baseX, double baseY, double spacing,
                                const std::vector<double>& dashes) {
    DxfText dxf;
    dxf.section("ENTITIES").group(0, "HATCH").group(8, "0").point(10, 0, 0).group(2, "LINES");
    dxf.group(70, "0").group(71, "0").group(91, "1").group(92, "1").group(93, "4");
    const double corners[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        dxf.group(72, "1")
            .point(10, corners[i][0], corners[i][1])
            .point(11, corners[i + 1][0], corners[i + 1][1]);
    dxf.group(97, "0").group(75, "0").group(76, "1").group(78, "1");
    dxf.group(53, "45").group(43, baseX).group(44, baseY).group(45, -spacing).group(46, spacing);
    dxf.group(79, std::to_string(dashes.size()));
    for (const double dash : dashes)
        dxf.group(49, dash);
    return dxf.group(98, "0").endSection().end();
}

// A line in a block, referenced ten times by the block above it, `levels`
// times over, and the top block referenced `references` times: 10^levels
// lines each.
inline std::string insertFanOut(int levels, int references) {
    DxfText dxf;
    dxf.section("BLOCKS").block("L0").line(0, 0, 1, 0).endBlock();
    for (int level = 1; level <= levels; ++level) {
        dxf.block("L" + std::to_string(level));
        for (int i = 0; i < 10; ++i)
            dxf.insert("L" + std::to_string(level - 1), i, level);
        dxf.endBlock();
    }
    dxf.endSection().section("ENTITIES");
    for (int i = 0; i < references; ++i)
        dxf.insert("L" + std::to_string(levels), 0, i);
    return dxf.endSection().end();
}

// An array reference of 100000 x 100000 cells (as many as the file format
// holds) of a block with one line, or of an empty block.
inline std::string hugeMInsert(bool emptyBlock) {
    DxfText dxf;
    dxf.section("BLOCKS").block("CELL");
    if (!emptyBlock)
        dxf.line(0, 0, 1, 1);
    dxf.endBlock().endSection().section("ENTITIES").insert("CELL", 0, 0);
    dxf.group(70, "100000").group(71, "100000").group(44, 2.0).group(45, 2.0);
    return dxf.endSection().end();
}

// `unit` repeated to `bytes` bytes.
inline std::string repeated(const std::string& unit, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

// A word in each of `count` fonts of different names.
inline std::string fontChanges(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "\\fFamily" + std::to_string(i) + ";x";
    return out;
}

// A multi-line text in the 250-byte chunks files store it in.
inline std::string mtext(const std::string& content) {
    DxfText dxf;
    dxf.section("ENTITIES").group(0, "MTEXT").group(8, "0").point(10, 0, 0).group(40, "2.5");
    dxf.group(41, "200");
    std::size_t at = 0;
    for (; content.size() - at > 250; at += 250)
        dxf.group(3, content.substr(at, 250));
    dxf.group(1, content.substr(at));
    return dxf.endSection().end();
}

// A single-line text of `bytes` bytes.
inline std::string hugeText(std::size_t bytes) {
    DxfText dxf;
    dxf.section("ENTITIES").group(0, "TEXT").group(8, "0").point(10, 0, 0).group(40, "2.5");
    dxf.group(1, std::string(bytes, 'W'));
    return dxf.endSection().end();
}

struct Case {
    const char* name;
    std::string dxf;
};

// Every hostile drawing, named for the files written from them.
inline std::vector<Case> allCases() {
    return {
        {"hatch-base-1e20", patternHatch(1e20, -1e20, 1, {})},
        {"hatch-base-1e308", patternHatch(1e308, -1e308, 1, {})},
        {"hatch-tiny-dashes", patternHatch(0, 0, 0.05, {1e-6, -1e-6})},
        {"insert-fan-out", insertFanOut(9, 1)},
        {"insert-fan-outs", insertFanOut(9, 4)},
        {"minsert-huge", hugeMInsert(false)},
        {"minsert-empty-block", hugeMInsert(true)},
        {"mtext-50mb", mtext(repeated("lorem ipsum dolor sit amet ", 50 << 20))},
        {"mtext-paragraphs", mtext(repeated("\\P", 50 << 20))},
        {"mtext-fonts", mtext(fontChanges(100000))},
        {"text-50mb", hugeText(50 << 20)},
    };
}

} // namespace hostile
