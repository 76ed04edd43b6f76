#include "cad/render/FontCatalog.h"

#include "cad/TextMetrics.h"
#include "cad/render/FontMapping.h"

#include <QStringList>

#include <algorithm>

namespace cad::render {
namespace {

// Most texts hold no CJK character (nor any beyond the basic plane, where
// ideographs may be): they are measured and drawn whole in their own font.
bool holdsNoWideCharacter(const QString& text) {
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.isSurrogate() || isWideCharacter(c.unicode()); });
}

// Behind every family, so that symbols and any script find glyphs.
QStringList withFallbacks(const QString& family) {
    return {family, "DejaVu Sans", kCjkSansFamily, "WenQuanYi Zen Hei", "Droid Sans Fallback"};
}

QFont referenceFont(const QStringList& families, bool bold, bool italic) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(FontCatalog::kReferencePixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// An ideograph whose strokes fill the body of the character cell.
constexpr char16_t kFullBodyIdeograph = u'\u56FD';

// The characters of `text` one after the other, surrogate pairs kept together.
template <class F> void forEachCharacter(const QString& text, F&& f) {
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype length = pair ? 2 : 1;
        f(c, text.mid(i, length));
        i += length;
    }
}

} // namespace

std::uint16_t FontCatalog::add(Entry entry, const QString& key) {
    if (fonts_.size() >= kMaxFonts)
        return 0;
    entry.metrics = QFontMetricsF(entry.font);
    entry.descent = entry.metrics.descent() / entry.capHeight;
    fonts_.push_back(std::move(entry));
    const auto id = std::uint16_t(fonts_.size() - 1);
    ids_.insert(key, id);
    return id;
}

std::uint16_t FontCatalog::wideFont(const QString& family) {
    const QString key = "wide|" + family.toLower();
    if (const auto known = ids_.constFind(key); known != ids_.constEnd())
        return *known;
    Entry entry;
    QStringList families{family};
    families.append(withFallbacks(kCjkSansFamily));
    entry.font = referenceFont(families, false, false);
    const QRectF body = QFontMetricsF(entry.font).tightBoundingRect(QChar(kFullBodyIdeograph));
    entry.capHeight = body.height() > 0 ? body.height() : kReferencePixelSize * 0.9;
    entry.raise = body.height() > 0 ? body.bottom() / entry.capHeight : 0.1;
    entry.wide = std::uint16_t(fonts_.size()); // itself, once added
    return add(std::move(entry), key);
}

std::uint16_t FontCatalog::fontFor(const QString& fontFile, const QString& family, bool bold,
                                   bool italic, const QString& bigFontFile) {
    const QString key = fontFile.trimmed().toLower() + '|' + family.trimmed().toLower() + '|' +
                        bigFontFile.trimmed().toLower() + (bold ? "|b" : "|") + (italic ? "i" : "");
    if (const auto known = ids_.constFind(key); known != ids_.constEnd())
        return *known;
    const MappedFont mapped = mapFont(fontFile, family);
    Entry entry;
    entry.font = referenceFont(withFallbacks(mapped.family), bold, italic || mapped.italic);
    // The ink of a capital, which is what drawings mean by text height; fonts'
    // own cap height values vary in how well they say it.
    const double cap = QFontMetricsF(entry.font).tightBoundingRect(QChar('H')).height();
    entry.capHeight = cap > 0 ? cap : kReferencePixelSize * 0.7;
    const std::size_t before = fonts_.size();
    const std::uint16_t id = add(std::move(entry), key);
    if (fonts_.size() > before)
        fonts_[id].wide = wideFont(wideFamilyFor(bigFontFile, mapped));
    return id;
}

std::vector<std::uint16_t> FontCatalog::adopt(const FontCatalog& other) {
    std::vector<std::uint16_t> ids(other.fonts_.size(), 0);
    std::vector<std::uint16_t> added; // ids here of the entries copied
    for (auto it = other.ids_.cbegin(); it != other.ids_.cend(); ++it) {
        if (const auto known = ids_.constFind(it.key()); known != ids_.cend()) {
            ids[*it] = *known;
        } else if (fonts_.size() < kMaxFonts) {
            fonts_.push_back(other.fonts_[*it]);
            ids[*it] = std::uint16_t(fonts_.size() - 1);
            ids_.insert(it.key(), ids[*it]);
            added.push_back(ids[*it]);
        }
    }
    // Companions are named by the other catalog's ids until now.
    for (const std::uint16_t id : added)
        fonts_[id].wide = ids[fonts_[id].wide];
    return ids;
}

std::vector<FontSegment> FontCatalog::segments(const QString& text, std::uint16_t font) const {
    if (text.isEmpty())
        return {};
    if (holdsNoWideCharacter(text))
        return {{text, font, 0, fonts_.at(font).raise, plainAdvance(text, font)}};
    const std::uint16_t wide = fonts_.at(font).wide;
    std::vector<FontSegment> out;
    forEachCharacter(text, [&](char32_t c, const QString& character) {
        const std::uint16_t id = isWideCharacter(c) ? wide : font;
        if (out.empty() || out.back().font != id)
            out.push_back({{}, id, 0, fonts_[id].raise, 0});
        out.back().text += character;
    });
    double x = 0;
    for (FontSegment& segment : out) {
        segment.x = x;
        segment.advance = plainAdvance(segment.text, segment.font);
        x += segment.advance;
    }
    return out;
}

double FontCatalog::plainAdvance(const QString& text, std::uint16_t font) const {
    const Entry& entry = fonts_.at(font);
    // Drawings repeat their texts (labels, numbers, marks) thousands of times,
    // and shaping a text costs microseconds: each is measured once.
    if (const auto known = entry.advances.constFind(text); known != entry.advances.cend())
        return *known;
    if (entry.advances.size() >= kRememberedAdvances)
        entry.advances.clear();
    const double advance = entry.metrics.horizontalAdvance(text) / entry.capHeight;
    entry.advances.insert(text, advance);
    return advance;
}

double FontCatalog::advance(const QString& text, std::uint16_t font) const {
    if (holdsNoWideCharacter(text))
        return plainAdvance(text, font);
    double total = 0;
    for (const FontSegment& segment : segments(text, font))
        total += segment.advance;
    return total;
}

double FontCatalog::descent(std::uint16_t font) const {
    return fonts_.at(font).descent;
}

} // namespace cad::render
