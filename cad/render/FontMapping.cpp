/*
 * Turns a text style's font file and family name into an installed font family, plus flags saying
 * whether that face is slanted and whether it draws CJK text. mapFont tries the family name first,
 * then a TrueType file by its base name with style words removed, then a shape file by its base
 * name. Each lookup tries a static table keyed by normalized names, built on first use; names go
 * on to the installed font database and then to a fixed fallback family, except shape files, which
 * use only the table. wideFamilyFor picks the CJK family from the big font, the primary mapping or
 * the default CJK sans family.
 */
#include "cad/render/FontMapping.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace cad::render {
namespace {

// A font's name reduced to lower-case letters and digits: "Times New Roman",
// "times.ttf" and "TIMES" meet at "timesnewroman" and "times".
QString normalized(const QString& name) {
    QString out;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            out += c.toLower();
    // A name with no letters or digits, such as "--", gives an empty key, which no table row
    // matches.
    return out;
}

// One table row: the family to draw with and the italic and CJK flags copied into the MappedFont
// that fromTable returns.
struct Known {
    const char* family;
    bool italic;
    bool cjk;
};

// Fonts drawings name, by normalized file base name or family name. Shape fonts
// not listed draw in the upright single-stroke face.
const QHash<QString, Known>& knownFonts() {
    // Rows are inserted as written, while lookups normalize the query, so a key must already be
    // lower-case letters and digits: a row written "Arial" would never match.
    static const QHash<QString, Known> table = [] {
        const Known upright{kShapeFontFamily, false, false};
        const Known slanted{kShapeFontFamily, true, false};
        const Known sans{"Liberation Sans", false, false};
        const Known serif{"Liberation Serif", false, false};
        const Known mono{"Liberation Mono", false, false};
        const Known cjkSans{kCjkSansFamily, false, true};
        const Known cjkSerif{kCjkSerifFamily, false, true};
        const Known cjkKai{"AR PL UKai CN", false, true};
        const Known cjkTraditional{"Noto Serif CJK TC", false, true};
        const Known japaneseSans{"Noto Sans CJK JP", false, true};
        const Known japaneseSerif{"Noto Serif CJK JP", false, true};
        const Known koreanSans{"Noto Sans CJK KR", false, true};
        const std::pair<const char*, Known> rows[] = {
            // single-stroke lettering (shape files and their TrueType cousins)
            {"txt", upright},
            {"simplex", upright},
            {"romans", upright},
            {"romand", upright},
            {"romanc", upright},
            {"romant", upright},
            {"complex", upright},
            {"monotxt", upright},
            {"isocp", upright},
            {"isocp2", upright},
            {"isocp3", upright},
            {"iso", upright},
            {"isocpeur", upright},
            {"gbenor", upright},
            {"tssdeng", upright},
            {"italic", slanted},
            {"italicc", slanted},
            {"italict", slanted},
            {"scripts", slanted},
            {"scriptc", slanted},
            {"isoct", slanted},
            {"isoct2", slanted},
            {"isoct3", slanted},
            {"isocteur", slanted},
            {"gbeitc", slanted},
            // big fonts and shape fonts with CJK characters
            {"gbcbig", cjkSans},
            {"hztxt", cjkSans},
            {"hztxto", cjkSans},
            {"hzdx", cjkSans},
            {"chineset", cjkSans},
            {"china", cjkSans},
            {"bigfont", cjkSans},
            {"cadhzf", cjkSans},
            {"tssdchn", cjkSans},
            {"hzxy", cjkSans},
            {"fs64f", cjkSerif},
            {"hzfs", cjkSerif},
            {"hzfso", cjkSerif},
            {"ht64s", cjkSans},
            {"extfont", japaneseSans},
            {"extfont2", japaneseSans},
            {"whgtxt", koreanSans},
            {"whgdtxt", koreanSans},
            {"whtgtxt", koreanSans},
            {"whtmtxt", koreanSans},
            // TrueType fonts: metric-compatible faces for the common Latin ones
            {"arial", sans},
            {"arialbd", sans},
            {"ariali", sans},
            {"arialn", sans},
            {"times", serif},
            {"timesbd", serif},
            {"timesi", serif},
            {"timesnewroman", serif},
            {"cour", mono},
            {"courbd", mono},
            {"couriernew", mono},
            // and the common Chinese, Japanese and Korean ones
            {"simsun", cjkSerif},
            {"nsimsun", cjkSerif},
            {"宋体", cjkSerif},
            {"新宋体", cjkSerif},
            {"stsong", cjkSerif},
            {"simfang", cjkSerif},
            {"fangsong", cjkSerif},
            {"fangsonggb2312", cjkSerif},
            {"仿宋", cjkSerif},
            {"仿宋gb2312", cjkSerif},
            {"simhei", cjkSans},
            {"黑体", cjkSans},
            {"msyh", cjkSans},
            {"microsoftyahei", cjkSans},
            {"微软雅黑", cjkSans},
            {"dengxian", cjkSans},
            {"等线", cjkSans},
            {"simkai", cjkKai},
            {"kaiti", cjkKai},
            {"楷体", cjkKai},
            {"kaitigb2312", cjkKai},
            {"楷体gb2312", cjkKai},
            {"stkaiti", cjkKai},
            {"mingliu", cjkTraditional},
            {"pmingliu", cjkTraditional},
            {"细明体", cjkTraditional},
            {"新细明体", cjkTraditional},
            {"msgothic", japaneseSans},
            {"msmincho", japaneseSerif},
            {"malgun", koreanSans},
            {"notosanscjk", cjkSans},
            {"notoserifcjk", cjkSerif}};
        // The keys are read as UTF-8 so the Chinese rows match normalized QStrings; a key given
        // twice would keep only its later row.
        QHash<QString, Known> t;
        for (const auto& [name, known] : rows)
            t.insert(QString::fromUtf8(name), known);
        return t;
    }();
    return table;
}

// Finds an installed family that lists any Chinese, Japanese or Korean writing system; a family
// the database does not know lists none and gives false.
bool drawsCjk(const QString& family) {
    const auto systems = QFontDatabase::writingSystems(family);
    return std::any_of(systems.begin(), systems.end(), [](QFontDatabase::WritingSystem w) {
        return w == QFontDatabase::SimplifiedChinese || w == QFontDatabase::TraditionalChinese ||
               w == QFontDatabase::Japanese || w == QFontDatabase::Korean;
    });
}

// The installed family a name stands for: the family of that name, else the
// shortest one whose normalized name starts with it ("DejaVuSans-Bold.ttf" is
// "DejaVu Sans"); empty when there is none.
QString installedFamily(const QString& name) {
    if (name.isEmpty())
        return {};
    // An exact family name is accepted as given, before any normalizing.
    if (QFontDatabase::hasFamily(name))
        return name;
    const QString key = normalized(name);
    // Keys shorter than four characters match nothing, so a short name cannot prefix-match most
    // installed families.
    if (key.size() < 4)
        return {};
    QString best;
    for (const QString& family : QFontDatabase::families()) {
        const QString candidate = normalized(family);
        // With key "dejavusans", both "DejaVu Sans" and "DejaVu Sans Mono" match and the shorter
        // wins; on equal lengths the first listed is kept.
        if (candidate.startsWith(key) && (best.isEmpty() || candidate.size() < best.size()))
            best = family;
    }
    return best;
}

// The file's base name without weight and style words ("arialbd" stays:
// the table knows it).
QString fileKey(const QFileInfo& file) {
    // completeBaseName drops only the last extension. Each style word is tested once in the listed
    // order: "DejaVuSans-Bold.ttf" becomes "DejaVuSans-Bold", then "DejaVuSans".
    QString base = file.completeBaseName();
    for (const char* suffix : {"-regular", "-bold", "-italic", "-medium", "-light"})
        if (base.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            base.chop(qsizetype(std::strlen(suffix)));
    return base;
}

MappedFont fromTable(const QString& name) {
    // Lookup is by normalized name, so "GBENOR", "gb-enor" and "gbenor" all find the same row.
    const auto known = knownFonts().constFind(normalized(name));
    if (known == knownFonts().constEnd())
        return {};
    // Callers treat an empty family as no match.
    return {QString::fromUtf8(known->family), known->italic, known->cjk};
}

// Tries the table first, then the installed fonts, then the fallback, which is never marked italic
// or CJK.
MappedFont installedOrFallback(const QString& name, const char* fallback) {
    if (MappedFont mapped = fromTable(name); !mapped.family.isEmpty())
        return mapped;
    if (const QString family = installedFamily(name); !family.isEmpty())
        return {family, false, drawsCjk(family)};
    return {QString::fromUtf8(fallback), false, false};
}

bool isTrueTypeFile(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    // The suffix is lowered first, so "ARIAL.TTF" counts.
    return suffix == "ttf" || suffix == "ttc" || suffix == "otf";
}

} // namespace

MappedFont mapFont(const QString& fontFile, const QString& family) {
    // A non-blank family name decides alone; the file is not looked at then.
    if (!family.trimmed().isEmpty())
        return installedOrFallback(family.trimmed(), kTrueTypeFallbackFamily);
    const QFileInfo file(fontFile.trimmed());
    if (isTrueTypeFile(file))
        return installedOrFallback(fileKey(file), kTrueTypeFallbackFamily);
    // Any file that is not TrueType or OpenType, including one with no suffix, is treated as a
    // shape font and checked only against the table, never against the installed fonts.
    if (MappedFont mapped = fromTable(file.completeBaseName()); !mapped.family.isEmpty())
        return mapped;
    return {QString::fromUtf8(kShapeFontFamily), false, false};
}

QString wideFamilyFor(const QString& bigFontFile, const MappedFont& primary) {
    if (!bigFontFile.trimmed().isEmpty()) {
        // A big font is used only when the table knows it and marks it CJK; an unlisted big font
        // falls through to the primary.
        const MappedFont big = fromTable(QFileInfo(bigFontFile.trimmed()).completeBaseName());
        if (big.cjk)
            return big.family;
    }
    // A CJK primary also draws the wide characters, so they share its style; otherwise the default
    // CJK sans family is used.
    return primary.cjk ? primary.family : QString::fromUtf8(kCjkSansFamily);
}

} // namespace cad::render
