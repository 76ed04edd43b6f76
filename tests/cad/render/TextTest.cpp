// Text control codes, multi-line text parsing and wrapping, single-line
// alignment, and the fonts texts are drawn in.

#include "DrawingFixture.h"
#include "cad/render/FontCatalog.h"
#include "cad/render/FontMapping.h"
#include "cad/render/TextCodes.h"
#include "cad/render/TextLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <numbers>

namespace cad::render {
namespace {

// Every character one text unit wide, nothing below the baseline: layouts
// become exact.
class FixedMeasure : public TextMeasure {
public:
    double advance(const QString& text, std::uint16_t) const override { return text.size(); }
    double descent(std::uint16_t) const override { return 0.25; }
};

TEST(SpecialCodes, Table) {
    const std::pair<const char*, QString> cases[] = {
        {"45%%d", QString("45") + QChar(0x00B0)},
        {"%%p0.05", QChar(0x00B1) + QString("0.05")},
        {"%%C20", QChar(0x2300) + QString("20")},
        {"%%uunder%%u", "under"},
        {"100%%%", "100%"},
        {"%%065BC", "ABC"},
        {"50%", "50%"},
        {"%%", "%%"},
        {"%%z", "%%z"},
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(decodeSpecialCodes(std::string_view(in)), expected) << in;
}

std::vector<QString> paragraphTexts(const std::vector<MTextParagraph>& paragraphs) {
    std::vector<QString> out;
    for (const auto& p : paragraphs) {
        QString text;
        for (const auto& chunk : p.chunks)
            text += chunk.text;
        out.push_back(text);
    }
    return out;
}

TEST(MTextCodes, ParagraphsEscapesAndDroppedSwitches) {
    const MTextFormat base;
    const auto paragraphs =
        parseMText("\\LOne\\l\\PTwo\\~2\\\\\\{x\\}^JThree \\S1^2;\\A1;%%d\\U+4E2D", base, {});
    const std::vector<QString> expected = {"One", QString("Two") + QChar(0x00A0) + "2\\{x}",
                                           QString("Three ") + QChar(0x00B0) + QChar(0x4E2D)};
    EXPECT_EQ(paragraphTexts(paragraphs), expected);
}

TEST(MTextCodes, GroupsScopeHeightWidthColourAndFont) {
    MTextFormat base;
    base.height = 2;
    int fontsAsked = 0;
    const FontResolver fonts = [&](const QString&, const QString& family, bool bold, bool) {
        ++fontsAsked;
        return std::uint16_t(family == "Arial" && bold ? 7 : 1);
    };
    const auto paragraphs =
        parseMText("a{\\H3x;\\W0.5;\\C1;b}c\\H1.5;d{\\fArial|b1|i0;e}\\c255;f", base, fonts);
    ASSERT_EQ(paragraphs.size(), 1u);
    const auto& chunks = paragraphs[0].chunks;
    ASSERT_EQ(chunks.size(), 6u);
    EXPECT_EQ(chunks[0].text, "a");
    EXPECT_EQ(chunks[0].format.height, 2);
    EXPECT_EQ(chunks[1].text, "b");
    EXPECT_EQ(chunks[1].format.height, 6);
    EXPECT_EQ(chunks[1].format.widthFactor, 0.5);
    EXPECT_EQ(chunks[1].format.color, Color::fromIndex(1));
    EXPECT_EQ(chunks[2].text, "c");
    EXPECT_EQ(chunks[2].format.height, 2);
    EXPECT_FALSE(chunks[2].format.color.has_value());
    EXPECT_EQ(chunks[3].format.height, 1.5);
    EXPECT_EQ(chunks[4].text, "e");
    EXPECT_EQ(chunks[4].format.font, 7);
    EXPECT_EQ(chunks[5].format.font, 0);
    EXPECT_EQ(chunks[5].format.color, Color::fromRgb(255, 0, 0));
    EXPECT_EQ(fontsAsked, 1);
}

TEST(MTextCodes, UnbalancedAndDeepGroupsAreHarmless) {
    const MTextFormat base;
    std::string deep(100000, '{');
    deep += "x";
    const auto paragraphs = parseMText(deep + "}}}}} \\H", base, {});
    EXPECT_EQ(paragraphTexts(paragraphs), std::vector<QString>{"x "});
}

struct WrapCase {
    const char* name;
    const char* content;
    double boxWidth;
    std::vector<QString> lines;
};

class MTextWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MTextWrapping, BreaksAtSpacesAndBetweenWideCharacters) {
    const WrapCase& c = GetParam();
    const FixedMeasure measure;
    const MTextFormat base; // height 1: a character is one unit wide
    const auto layout =
        layoutMText(parseMText(c.content, base, {}), {.boxWidth = c.boxWidth}, measure);
    std::vector<QString> lines;
    double lastBaseline = 1;
    for (const MTextPiece& piece : layout.pieces) {
        if (piece.baseline != lastBaseline) {
            lines.push_back({});
            lastBaseline = piece.baseline;
            EXPECT_EQ(piece.x, 0) << "lines start at the left";
        }
        lines.back() += piece.text;
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(layout.lineCount, int(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MTextWrapping,
    ::testing::Values(
        WrapCase{"noBox", "aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},
        WrapCase{"oneWordPerLine", "aaaa bbbb cccc", 8.9, {"aaaa ", "bbbb ", "cccc"}},
        // The space after "bbbb" does not count against the box.
        WrapCase{"trailingSpaceFree", "aaaa bbbb cccc", 9, {"aaaa bbbb ", "cccc"}},
        WrapCase{"longWordAlone", "a bbbbbbbbbbbb c", 5, {"a ", "bbbbbbbbbbbb ", "c"}},
        WrapCase{"paragraphs", "one\\Ptwo three", 20, {"one", "two three"}},
        WrapCase{"chinese",
                 "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6\xE6\xB5\x8B\xE8\xAF"
                 "\x95",
                 3.5,
                 {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "\xE7\xAC\xA6\xE6\xB5\x8B\xE8\xAF\x95"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MTextLayout, AttachmentPlacesTheBlockAndLinesAreFiveThirdsApart) {
    const FixedMeasure measure;
    MTextFormat base;
    base.height = 2;
    const auto paragraphs = parseMText("ab\\Pabcd", base, {});
    struct Case {
        int attachment;
        double firstX, secondX; // line starts
        double firstBaseline;
    };
    // Lines of widths 4 and 8 (height 2); second baseline 2 + 10/3 lower; the
    // block's height (first capital top to last baseline) is 2 + 10/3.
    const double height = 2 + 10.0 / 3;
    for (const Case c : {Case{1, 0, 0, -2}, Case{2, -2, -4, -2}, Case{3, -4, -8, -2},
                         Case{5, -2, -4, -2 + height / 2}, Case{9, -4, -8, -2 + height}}) {
        const auto layout =
            layoutMText(paragraphs, {.baseHeight = 2, .attachment = c.attachment}, measure);
        ASSERT_EQ(layout.pieces.size(), 2u);
        EXPECT_NEAR(layout.pieces[0].x, c.firstX, 1e-12) << c.attachment;
        EXPECT_NEAR(layout.pieces[1].x, c.secondX, 1e-12) << c.attachment;
        EXPECT_NEAR(layout.pieces[0].baseline, c.firstBaseline, 1e-12) << c.attachment;
        EXPECT_NEAR(layout.pieces[0].baseline - layout.pieces[1].baseline, 10.0 / 3, 1e-12);
    }
}

struct StackCase {
    const char* content;
    bool bar;
};

// Halves of stacked text, and the bar where there is one, at the height of
// 10: the upper half stands clear above the lower one.
TEST(MTextLayout, StackedHalvesStandAboveEachOther) {
    const FixedMeasure measure;
    MTextFormat base;
    base.height = 10;
    for (const StackCase c : {StackCase{"x\\S1/4;", true}, StackCase{"x\\S+0.1^-0.2;", false}}) {
        const auto layout =
            layoutMText(parseMText(c.content, base, {}), {.baseHeight = 10}, measure);
        ASSERT_EQ(layout.pieces.size(), 3u) << c.content;
        const MTextPiece& x = layout.pieces[0];
        const MTextPiece& upper = layout.pieces[1];
        const MTextPiece& lower = layout.pieces[2];
        EXPECT_LT(upper.format.height, 10) << "stacked text is smaller";
        EXPECT_GT(upper.baseline, lower.baseline + lower.format.height) << c.content;
        EXPECT_GT(upper.baseline + upper.format.height, x.baseline + 10) << "reaches above caps";
        EXPECT_LT(lower.baseline, x.baseline) << "reaches below the baseline";
        EXPECT_GE(upper.x, x.x + 10) << "after the text before it";
        ASSERT_EQ(layout.rules.size(), c.bar ? 1u : 0u) << c.content;
        if (c.bar) {
            const MTextRule& bar = layout.rules[0];
            EXPECT_GT(upper.baseline, bar.from.y);
            EXPECT_LT(lower.baseline + lower.format.height, bar.from.y);
            EXPECT_EQ(bar.from.y, bar.to.y);
        }
    }
    // A diagonal fraction: numerator raised, slash, denominator on the baseline.
    const auto diagonal = layoutMText(parseMText("\\S3#8;", base, {}), {.baseHeight = 10}, measure);
    ASSERT_EQ(diagonal.pieces.size(), 3u);
    EXPECT_EQ(diagonal.pieces[1].text, "/");
    EXPECT_GT(diagonal.pieces[0].baseline, diagonal.pieces[2].baseline);
    EXPECT_LT(diagonal.pieces[0].x, diagonal.pieces[1].x);
    EXPECT_LT(diagonal.pieces[1].x, diagonal.pieces[2].x);
}

// Where the first piece of each line starts and how far apart the baselines
// are, for indents, tab stops, vertical alignment and line spacing codes.
TEST(MTextLayout, IndentsTabsAlignmentAndSpacing) {
    const FixedMeasure measure;
    const MTextFormat base; // height 1: a character is one unit wide
    const auto piecesOf = [&](const char* content, MTextSetting setting = {}) {
        return layoutMText(parseMText(content, base, {}), setting, measure).pieces;
    };
    // Where the pieces of one line start.
    const std::pair<const char*, std::vector<double>> starts[] = {
        // First line indent 2 - 1, a tab stop at 5 (the piece after it starts there).
        {"\\pxi-1,l2,t5;a\tb", {1, 5}},
        // A hanging first line tabs to the left indent.
        {"\\pxi-3,l3;1.\tFirst", {0, 3}},
        // Tab stops every 4 heights by default; ^I is a tab too.
        {"ab^Ic\td", {0, 4, 8}},
    };
    for (const auto& [content, expected] : starts) {
        std::vector<double> xs;
        for (const MTextPiece& piece : piecesOf(content))
            xs.push_back(piece.x);
        EXPECT_EQ(xs, expected) << content;
    }
    // \A1 centres smaller text on a line of taller text.
    const auto centred = piecesOf("{\\H3x;A}{\\A1;b}");
    ASSERT_EQ(centred.size(), 2u);
    EXPECT_DOUBLE_EQ(centred[1].baseline - centred[0].baseline, 1);
    // A paragraph centred by \pqc in a box 10 wide.
    const auto middle = piecesOf("\\pxqc;abcd", {.boxWidth = 10});
    EXPECT_DOUBLE_EQ(middle[0].x, 3);
    // Line spacing: at least 5/3 of the taller line, or exactly 5/3 of the text height.
    for (const bool exact : {false, true}) {
        const auto lines = piecesOf("a\\P{\\H3x;B}", {.lineSpacing = 1.5, .exactSpacing = exact});
        ASSERT_EQ(lines.size(), 2u);
        const double expected = (exact ? 1 : 3) * 5.0 / 3.0 * 1.5;
        EXPECT_NEAR(lines[0].baseline - lines[1].baseline, expected, 1e-12) << exact;
    }
}

// Columns 10 wide with a gutter of 2, one character a unit: where each
// paragraph's first piece lands for static breaks and for flowing columns.
TEST(MTextLayout, ColumnsBreakAndFlow) {
    const FixedMeasure measure;
    const MTextFormat base;
    struct Case {
        const char* content;
        bool dynamic;
        double height;
        std::vector<Vec2> starts; // x and baseline of each line's first piece
        int count = 3;
        double blockWidth = 34; // the columns the text went into
    };
    const double next = -1 - 5.0 / 3.0; // the second baseline of a column
    const Case cases[] = {
        // \N starts the next column at its top; \P stays in the column.
        {"a\\Nb\\Pc\\Nd", false, 0, {{0, -1}, {12, -1}, {12, next}, {24, -1}}},
        // Two lines fit a column 3 high; the rest flows on.
        {"a\\Pb\\Pc\\Pd\\Pe", true, 3, {{0, -1}, {0, next}, {12, -1}, {12, next}, {24, -1}}},
        // No further column: the last one takes what is left.
        {"a\\Pb\\Pc\\Pd\\Pe\\Pf\\Pg",
         true,
         3,
         {{0, -1}, {0, next}, {12, -1}, {12, next}, {24, -1}, {24, next}, {24, next * 2 + 1}}},
        // Flowing into as many columns as it needs: the block spans those filled.
        {"a\\Pb\\Pc", true, 3, {{0, -1}, {0, next}, {12, -1}}, 100, 22},
    };
    for (const Case& c : cases) {
        MTextSetting setting;
        setting.boxWidth = 10;
        setting.columns = {
            .count = c.count, .width = 10, .gutter = 2, .height = c.height, .dynamic = c.dynamic};
        const auto layout = layoutMText(parseMText(c.content, base, {}), setting, measure);
        ASSERT_EQ(layout.pieces.size(), c.starts.size()) << c.content;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_DOUBLE_EQ(layout.pieces[i].x, c.starts[i].x) << c.content << " " << i;
            EXPECT_NEAR(layout.pieces[i].baseline, c.starts[i].y, 1e-12) << c.content << " " << i;
        }
        EXPECT_DOUBLE_EQ(layout.block.width(), c.blockWidth) << c.content;
    }
    // Without columns, \N is a paragraph break.
    const auto plain = layoutMText(parseMText("a\\Nb", base, {}), {}, measure);
    ASSERT_EQ(plain.pieces.size(), 2u);
    EXPECT_EQ(plain.pieces[1].x, 0);
    EXPECT_LT(plain.pieces[1].baseline, plain.pieces[0].baseline);
}

struct AlignCase {
    const char* name;
    TextHAlign h;
    TextVAlign v;
    Vec2 alignment;
    Vec2 origin;     // where the baseline starts
    Vec2 advanceEnd; // where it ends
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, BaselineRunsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    const FixedMeasure measure; // "abcd" is 4 units, height 2: 8 wide
    TextData data;
    data.insertion = {1, 1, 0};
    data.alignmentPoint = {c.alignment.x, c.alignment.y, 0};
    data.height = 2;
    data.hAlign = c.h;
    data.vAlign = c.v;
    const PlacedText placed = placeText(data, "abcd", 0, measure);
    const Vec2 start = placed.toEntity.map(0, 0);
    const Vec2 end = placed.toEntity.map(placed.advance, 0);
    EXPECT_NEAR(start.x, c.origin.x, 1e-12);
    EXPECT_NEAR(start.y, c.origin.y, 1e-12);
    EXPECT_NEAR(end.x, c.advanceEnd.x, 1e-12);
    EXPECT_NEAR(end.y, c.advanceEnd.y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextAlignment,
    ::testing::Values(
        AlignCase{"left", TextHAlign::Left, TextVAlign::Baseline, {0, 0}, {1, 1}, {9, 1}},
        AlignCase{"center", TextHAlign::Center, TextVAlign::Baseline, {10, 0}, {6, 0}, {14, 0}},
        AlignCase{"right", TextHAlign::Right, TextVAlign::Baseline, {10, 0}, {2, 0}, {10, 0}},
        AlignCase{"middle", TextHAlign::Middle, TextVAlign::Baseline, {10, 0}, {6, -1}, {14, -1}},
        AlignCase{"topRight", TextHAlign::Right, TextVAlign::Top, {10, 0}, {2, -2}, {10, -2}},
        AlignCase{
            "bottomLeft", TextHAlign::Left, TextVAlign::Bottom, {10, 0}, {10, 0.5}, {18, 0.5}},
        // Aligned and fit run from the insertion to the alignment point.
        AlignCase{"aligned", TextHAlign::Aligned, TextVAlign::Baseline, {1, 5}, {1, 1}, {1, 5}},
        AlignCase{"fit", TextHAlign::Fit, TextVAlign::Baseline, {17, 1}, {1, 1}, {17, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextAlignment, AlignedScalesHeightFitStretchesWidth) {
    const FixedMeasure measure;
    TextData data;
    data.insertion = {0, 0, 0};
    data.alignmentPoint = {16, 0, 0};
    data.height = 2;
    data.hAlign = TextHAlign::Aligned;
    const auto height = [&] {
        const PlacedText placed = placeText(data, "abcd", 0, measure);
        const Vec2 up = placed.toEntity.mapVector({0, 1});
        return std::hypot(up.x, up.y);
    };
    EXPECT_NEAR(height(), 4, 1e-12); // 4 characters over 16 units
    data.hAlign = TextHAlign::Fit;
    EXPECT_NEAR(height(), 2, 1e-12);
}

TEST(Fonts, ChineseFindsGlyphsBehindEveryFamily) {
    FontCatalog fonts;
    for (const auto& [file, family] : {std::pair<QString, QString>{"txt", ""},
                                       {"simplex.shx", ""},
                                       {"arial.ttf", ""},
                                       {"", "SimSun"}}) {
        const std::uint16_t id = fonts.fontFor(file, family);
        const QFontMetricsF metrics(fonts.font(id));
        for (const char16_t c : {u'\u4E2D', u'\u6587', u'\u56FE'})
            EXPECT_TRUE(metrics.inFont(QChar(c))) << file.toStdString() << family.toStdString();
        EXPECT_GT(fonts.advance(QString::fromUtf16(u"\u4E2D\u6587"), id), 1.5);
    }
    EXPECT_EQ(fonts.fontFor("TXT", ""), fonts.fontFor("txt", ""));
}

TEST(Fonts, NamesMapToInstalledFamiliesOfTheSameCharacter) {
    struct Case {
        const char* file;
        const char* family;
        QString expected;
        bool italic;
        bool cjk;
    };
    const Case cases[] = {
        {"txt", "", kShapeFontFamily, false, false},
        {"ROMANS.SHX", "", kShapeFontFamily, false, false},
        {"gbeitc.shx", "", kShapeFontFamily, true, false},
        {"someone-elses.shx", "", kShapeFontFamily, false, false},
        {"gbcbig.shx", "", kCjkSansFamily, false, true},
        {"hztxt", "", kCjkSansFamily, false, true},
        {"arial.ttf", "", "Liberation Sans", false, false},
        {"TIMES.TTF", "", "Liberation Serif", false, false},
        {"cour.ttf", "", "Liberation Mono", false, false},
        {"", "Times New Roman", "Liberation Serif", false, false},
        {"simsun.ttc", "", kCjkSerifFamily, false, true},
        {"", "\xE5\xAE\x8B\xE4\xBD\x93", kCjkSerifFamily, false, true}, // SimSun's own name
        {"", "SimHei", kCjkSansFamily, false, true},
        {"NotoSansCJK-Regular.ttc", "", kCjkSansFamily, false, true},
        {"DejaVuSans-Bold.ttf", "", "DejaVu Sans", false, false},
        // A TrueType font nobody has draws in the Latin face, never in a CJK one.
        {"nowhere.ttf", "", kTrueTypeFallbackFamily, false, false},
        {"romans.shx", "No Such Family", kTrueTypeFallbackFamily, false, false},
    };
    for (const Case& c : cases) {
        const MappedFont mapped = mapFont(QString::fromUtf8(c.file), QString::fromUtf8(c.family));
        EXPECT_EQ(mapped.family, c.expected) << c.file << c.family;
        EXPECT_EQ(mapped.italic, c.italic) << c.file << c.family;
        EXPECT_EQ(mapped.cjk, c.cjk) << c.file << c.family;
        EXPECT_TRUE(QFontDatabase::hasFamily(mapped.family)) << mapped.family.toStdString();
    }
    EXPECT_EQ(wideFamilyFor("gbcbig.shx", mapFont("txt", "")), kCjkSansFamily);
    EXPECT_EQ(wideFamilyFor("", mapFont("simsun.ttc", "")), kCjkSerifFamily);
    EXPECT_EQ(wideFamilyFor("", mapFont("arial.ttf", "")), kCjkSansFamily);
}

} // namespace
} // namespace cad::render
