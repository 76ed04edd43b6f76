#pragma once
// The control codes inside drawing texts: the %% codes of single-line text and
// the inline formatting of multi-line text.

#include "cad/Color.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace cad::render {

// Replaces %%d (degree sign), %%p (plus-minus), %%c (diameter), %%% and %%nnn
// (the character with that code) and drops the on/off switches %%u, %%o, %%k.
QString decodeSpecialCodes(std::string_view utf8);
QString decodeSpecialCodes(const QString& text);

// The formatting in force for a piece of multi-line text.
struct MTextFormat {
    double height = 1; // capital height in drawing units
    double widthFactor = 1;
    double oblique = 0;  // radians
    double tracking = 1; // spacing between characters, 1 as the font has it
    std::uint16_t font = 0;
    std::uint8_t lineAlign =
        0; // smaller text on a line: 0 on the baseline, 1 centred, 2 at the top
    std::optional<Color> color; // none: the entity's colour
};

// A stacked pair: a fraction with a horizontal bar ('/'), a diagonal fraction
// ('#') or a tolerance without a bar ('^').
struct MTextStack {
    QString upper;
    QString lower;
    char kind = '/';
};

// A run of text, or a stacked pair, in one format.
struct MTextChunk {
    QString text; // a tab stands as '\t'
    MTextFormat format;
    std::optional<MTextStack> stack;
};

// How a paragraph is set; lengths in multiples of the entity's text height.
struct MTextParagraphFormat {
    double firstIndent = 0; // of the first line, from the left indent
    double leftIndent = 0;
    double rightIndent = 0;
    std::vector<double> tabs; // none: every 4
    char align = 0;           // 0 as the attachment says, 'l', 'c', 'r'
};

struct MTextParagraph {
    std::vector<MTextChunk> chunks;
    MTextParagraphFormat format;
    bool columnBreak = false; // starts the next column (\N) where the text has columns
};

// Resolves a font named inline (a font file or a family) to a FontCatalog id.
using FontResolver = std::function<std::uint16_t(const QString& file, const QString& family,
                                                 bool bold, bool italic)>;

// Splits multi-line text content into paragraphs of uniformly formatted chunks.
// Handles \P, \N (a column break), \X and ^J breaks, ^I tabs, { } groups, \H \W \Q \T \A \C \c
// \f \F \S \p, the escapes \\ \{ \} \~ and \U+XXXX, and drops the codes it does
// not draw (\L \l \O \o \K \k).
std::vector<MTextParagraph> parseMText(std::string_view content, const MTextFormat& base,
                                       const FontResolver& fonts);

} // namespace cad::render
