#pragma once
// Where the pieces of a text go: single-line text by its alignment, multi-line
// text broken into lines (at the box width when it has one) and placed by its
// attachment point.

#include "cad/Entities.h"
#include "cad/Geometry.h"
#include "cad/render/Affine2.h"
#include "cad/render/FontCatalog.h"
#include "cad/render/TextCodes.h"

#include <QString>

#include <vector>

namespace cad::render {

// One single-line text as drawn: the map from text space (baseline along x,
// capital height 1) to the text's own coordinate system.
struct PlacedText {
    Affine2 toEntity;
    double advance = 0; // in text units
};

// Places `text` (decoded) by the alignment, height, width factor, oblique
// angle, rotation and mirroring of `data`.
PlacedText placeText(const TextData& data, const QString& text, std::uint16_t font,
                     const TextMeasure& measure);

// A run of multi-line text on one line, in the text's frame: x along the text
// direction from the insertion point, y up.
struct MTextPiece {
    QString text;
    MTextFormat format;
    double x = 0;
    double baseline = 0;
    double advance = 0; // in text units
};

// A straight stroke of the text (the bar of a stacked fraction), in the frame.
struct MTextRule {
    Vec2 from;
    Vec2 to;
};

struct MTextLayout {
    std::vector<MTextPiece> pieces;
    std::vector<MTextRule> rules;
    int lineCount = 0;
    double width = 0;
    double height = 0; // from the first line's capital top to the lowest baseline
    Box2 block;        // the block's area in the frame: its width by its height
};

// Columns a text is set in: lines flow into the next column where one is full
// (dynamic) and where a paragraph starts with a column break.
struct MTextColumnSetting {
    int count = 0; // below 2: one column, no column breaks
    double width = 0;
    double gutter = 0;
    double height = 0;             // each column's, 0: as tall as it needs
    std::vector<double> heights{}; // each column's own, where given
    bool dynamic = false;
};

// How a multi-line text is set as a whole.
struct MTextSetting {
    double boxWidth = 0;    // > 0: lines break to fit
    double baseHeight = 1;  // the entity's text height: indents, tabs and spacing count in it
    double lineSpacing = 1; // factor
    bool exactSpacing = false;
    int attachment = 1; // 1..9: top left ... bottom right
    MTextColumnSetting columns{};
};

// Lays out paragraphs: lines break at spaces and between CJK characters where
// the box width would be exceeded; consecutive baselines are 5/3 of the text
// height times the spacing factor apart (at least that with "at least"
// spacing, where taller lines push apart); the attachment point places the
// block relative to the insertion point.
MTextLayout layoutMText(const std::vector<MTextParagraph>& paragraphs, const MTextSetting& setting,
                        const TextMeasure& measure);

// The map from the text space of a piece (capital height 1) to its frame.
Affine2 pieceTransform(const MTextPiece& piece);

} // namespace cad::render
