#pragma once
// The fonts texts are drawn in. A drawing's text styles name font files (shape
// fonts such as "txt" or "simplex.shx", TrueType files such as "arial.ttf"),
// font families and big fonts; FontMapping picks the installed family for each.
// CJK characters draw in a companion font scaled so that their body is as tall
// as the text height and stands on the baseline, as CAD programs draw them;
// other characters are scaled so that capitals are as tall as the text height.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace cad::render {

// Measures texts in text units (the capital height is 1).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double advance(const QString& text, std::uint16_t font) const = 0;
    // How far glyphs reach below the baseline, in text units.
    virtual double descent(std::uint16_t font) const = 0;
};

// A stretch of text that one font draws, in text units of the text's font.
struct FontSegment {
    QString text;
    std::uint16_t font = 0;
    double x = 0;       // where it starts along the baseline
    double raise = 0;   // how far its glyphs' baseline lies above the text's
    double advance = 0; // its width
};

class FontCatalog : public TextMeasure {
public:
    // Fonts are set to this pixel size; the back end scales them.
    static constexpr int kReferencePixelSize = 64;
    static constexpr std::size_t kMaxFonts = 256;

    // The id of the font for a style's font file, family name and big font file
    // (any may be empty), bold and italic as given. Beyond kMaxFonts different
    // fonts (more than any real drawing names, each costing a font lookup) the
    // first font stands in.
    std::uint16_t fontFor(const QString& fontFile, const QString& family, bool bold = false,
                          bool italic = false, const QString& bigFontFile = {});

    // Takes in the fonts of `other` (a catalog filled on another thread):
    // for each of its ids, the id of the same font here.
    std::vector<std::uint16_t> adopt(const FontCatalog& other);
    const QFont& font(std::uint16_t id) const { return fonts_[id].font; }
    // The height that counts as 1 text unit at kReferencePixelSize, in pixels:
    // the capitals', or the CJK body's in a companion font.
    double capHeight(std::uint16_t id) const { return fonts_[id].capHeight; }
    std::size_t size() const { return fonts_.size(); }

    // Measuring (segments, advance) remembers what it measured: one thread at a
    // time measures; drawing threads only ask for fonts and cap heights.

    // `text` in the font `font`, split where CJK characters go to its companion.
    std::vector<FontSegment> segments(const QString& text, std::uint16_t font) const;

    double advance(const QString& text, std::uint16_t font) const override;
    double descent(std::uint16_t font) const override;

private:
    struct Entry {
        QFont font;
        QFontMetricsF metrics{QFont()};
        double capHeight = 1;
        double descent = 0;
        double raise = 0;
        std::uint16_t wide = 0;                  // the companion for CJK characters
        mutable QHash<QString, double> advances; // texts measured, in text units
    };
    // Texts remembered per font before the memory starts afresh.
    static constexpr qsizetype kRememberedAdvances = 1 << 16;
    std::uint16_t add(Entry entry, const QString& key);
    std::uint16_t wideFont(const QString& family);
    double plainAdvance(const QString& text, std::uint16_t font) const;

    std::vector<Entry> fonts_;
    QHash<QString, std::uint16_t> ids_; // by what was asked for
};

} // namespace cad::render
