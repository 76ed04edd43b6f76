/*
 * Places drawing texts in their entity's coordinates. placeText turns a single-line text's
 * alignment, fit and mirroring into one transform from a glyph frame of capital height 1.
 * layoutMText runs parsed paragraphs through LineBreaker, which splits chunks into breakable
 * pieces and wraps them into lines against the box width. ColumnFlow then stacks the lines
 * downward and into further columns, and a final shift makes the attachment point the origin.
 * Widths are kept in drawing units throughout, while each piece's advance is kept in its own glyph
 * frame, the one pieceTransform sets up.
 */
#include "cad/render/TextLayout.h"

#include "cad/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cad::render {
namespace {

// Capital height 1, width factor and slant applied.
Affine2 glyphFrame(double height, double widthFactor, double oblique) {
    // The slant is clamped to about 80 degrees either way, so its tangent stays near or below 5.8
    // instead of growing without bound toward 90.
    const double slant = std::tan(std::clamp(oblique, -1.4, 1.4));
    return {height * widthFactor, 0, height * slant, height, 0, 0};
}

// Rejects zero, negative, infinite and NaN values.
double positiveOr(double value, double fallback) {
    return value > 0 && std::isfinite(value) ? value : fallback;
}

} // namespace

PlacedText placeText(const TextData& data, const QString& text, std::uint16_t font,
                     const TextMeasure& measure) {
    double height = positiveOr(data.height, 1);
    double widthFactor = positiveOr(data.widthFactor, 1);
    double rotation = std::isfinite(data.rotation) ? data.rotation : 0;
    // The advance at capital height 1; every width below scales it by the height and the width
    // factor.
    const double advance = measure.advance(text, font);
    const Vec2 insertion{data.insertion.x, data.insertion.y};
    const Vec2 alignment{data.alignmentPoint.x, data.alignmentPoint.y};
    // Text that is not aligned at its left baseline hangs off the alignment point.
    Vec2 anchor = alignment;
    double dx = 0, dy = 0;
    // Aligned and Fit run from the insertion point to the alignment point and take that direction
    // as their rotation. Fit keeps the height and stretches the width factor; Aligned keeps the
    // width factor and changes the height. With the points 10 apart and an advance of 5, Fit at
    // height 1 gets width factor 2, and Aligned at width factor 1 gets height 2. Coincident points
    // or a zero advance leave size and rotation unchanged.
    const auto fitBetweenPoints = [&](bool keepHeight) {
        anchor = insertion;
        const Vec2 span{alignment.x - insertion.x, alignment.y - insertion.y};
        const double length = std::hypot(span.x, span.y);
        if (length == 0 || advance <= 0)
            return;
        rotation = std::atan2(span.y, span.x);
        if (keepHeight)
            widthFactor = length / (advance * height);
        else
            height = length / (advance * widthFactor);
    };
    switch (data.hAlign) {
    case TextHAlign::Left:
        // Left uses the insertion point only on the baseline; other vertical alignments use the
        // alignment point.
        anchor = data.vAlign == TextVAlign::Baseline ? insertion : alignment;
        break;
    case TextHAlign::Center:
    case TextHAlign::Middle:
        // The shift is in drawing units: a text 8 capitals wide at height 2 moves left by 8 to
        // centre.
        dx = -advance * height * widthFactor / 2;
        break;
    case TextHAlign::Right:
        dx = -advance * height * widthFactor;
        break;
    case TextHAlign::Aligned:
        fitBetweenPoints(false);
        break;
    case TextHAlign::Fit:
        fitBetweenPoints(true);
        break;
    }
    const bool betweenPoints = data.hAlign == TextHAlign::Aligned || data.hAlign == TextHAlign::Fit;
    // A Middle horizontal alignment also centres vertically, whatever vAlign says; Aligned and Fit
    // stay on the baseline.
    if (data.hAlign == TextHAlign::Middle)
        dy = -height / 2;
    else if (!betweenPoints && data.vAlign == TextVAlign::Bottom)
        dy = measure.descent(font) * height;
    else if (!betweenPoints && data.vAlign == TextVAlign::Middle)
        dy = -height / 2;
    else if (!betweenPoints && data.vAlign == TextVAlign::Top)
        dy = -height;
    // The factors apply from the right: glyph frame, alignment shift, mirror, rotation, then the
    // move to the anchor. Mirroring therefore happens about the anchor and flips the alignment
    // shift with the text.
    const Affine2 mirror = Affine2::scaling(data.backward ? -1 : 1, data.upsideDown ? -1 : 1);
    PlacedText placed;
    placed.advance = advance;
    placed.toEntity = Affine2::translation(anchor.x, anchor.y) * Affine2::rotation(rotation) *
                      mirror * Affine2::translation(dx, dy) *
                      glyphFrame(height, widthFactor, data.oblique);
    return placed;
}

// A piece's x and baseline are block coordinates in drawing units; the frame scales its glyphs
// from capital height 1.
Affine2 pieceTransform(const MTextPiece& piece) {
    return Affine2::translation(piece.x, piece.baseline) *
           glyphFrame(piece.format.height, piece.format.widthFactor, piece.format.oblique);
}

namespace {

// CJK scripts break between any two characters; a surrogate pair (the rarer
// ideographs) stays whole.
bool breaksAround(QChar c) {
    return c.isSurrogate() || isWideCharacter(c.unicode());
}

// Splits a chunk into the pieces lines may break after: a word with the spaces
// that follow it, a single wide character or a tab.
std::vector<QString> breakablePieces(const QString& text) {
    std::vector<QString> pieces;
    QString current;
    bool inSpaces = false;
    // Ends the word being built and adds the piece on its own, so nothing runs on into it.
    const auto alone = [&](const QString& piece) {
        if (!current.isEmpty())
            pieces.push_back(current);
        pieces.push_back(piece);
        current.clear();
        inSpaces = false;
    };
    for (const QChar c : text) {
        // A low surrogate goes onto the high surrogate just emitted alone, keeping the pair one
        // piece.
        if (c.isLowSurrogate() && !pieces.empty() && current.isEmpty() &&
            pieces.back().back().isHighSurrogate()) {
            pieces.back() += c;
            continue;
        }
        if (breaksAround(c) || c == '\t') {
            alone(QString(c));
            continue;
        }
        const bool space = c == ' ';
        // The first non-space after spaces ends a piece: "ab  cd\tef" gives "ab  ", "cd", "\t" and
        // "ef", and leading spaces form a piece of their own.
        if (!space && inSpaces) {
            pieces.push_back(current);
            current.clear();
        }
        inSpaces = space;
        current += c;
    }
    if (!current.isEmpty())
        pieces.push_back(current);
    return pieces;
}

// Stacked text is this much smaller than the text around it; fractions and
// tolerances centre on this height above the baseline, their two halves this
// far from the middle.
constexpr double kStackScale = 0.7;
constexpr double kStackMiddle = 0.45;
constexpr double kStackGap = 0.15;

// A line in its own coordinates: x from the line's start after its indent, rises from its
// baseline; layoutMText moves it into place.
struct Line {
    std::vector<MTextPiece> pieces;
    std::vector<MTextRule> rules;
    double indent = 0;
    double width = 0;        // without trailing spaces
    double widthWithEnd = 0; // where the next piece would start
    double maxHeight = 0;
    char align = 0;
    bool startsColumn = false;
};

// Builds lines paragraph by paragraph. paragraph_ points at the format of the paragraph being
// added, so that paragraph must outlive the calls that follow it. joinBlocked_ stops the next
// piece from running on into the previous one.
class LineBreaker {
public:
    LineBreaker(const MTextSetting& setting, const TextMeasure& measure)
        : setting_(setting), measure_(measure) {}

    void addParagraph(const MTextParagraph& paragraph) {
        paragraph_ = &paragraph.format;
        // Each paragraph starts a fresh line; only that line gets the first-line indent and the
        // column break flag.
        startLine(true);
        lines_.back().startsColumn = paragraph.columnBreak;
        for (const MTextChunk& chunk : paragraph.chunks) {
            if (chunk.stack) {
                addStack(*chunk.stack, chunk.format);
                continue;
            }
            for (const QString& piece : breakablePieces(chunk.text))
                add(piece, chunk.format);
        }
        // A line left without height, such as one whose chunks decode to nothing, still takes the
        // first chunk's height and so keeps its place.
        if (lines_.back().maxHeight == 0 && !paragraph.chunks.empty())
            lines_.back().maxHeight = paragraph.chunks.front().format.height;
    }
    std::vector<Line>& lines() { return lines_; }

private:
    double unit() const { return setting_.baseHeight; }

    void startLine(bool firstOfParagraph) {
        Line& line = lines_.emplace_back();
        // Indents are in text heights: \pxi-3,l3; at height 2.5 puts the first line at 0 and the
        // rest at 7.5.
        line.indent =
            (paragraph_->leftIndent + (firstOfParagraph ? paragraph_->firstIndent : 0)) * unit();
        line.align = paragraph_->align;
    }
    // Room for text on a line, or none (0) without a box.
    double room(const Line& line) const {
        if (setting_.boxWidth <= 0)
            return 0;
        // Never less than one text height, so large indents still leave room on a line.
        return std::max(setting_.boxWidth - line.indent - paragraph_->rightIndent * unit(), unit());
    }
    // Makes a new line when `width` more would overflow a line with content.
    Line& lineFor(double width) {
        Line* line = &lines_.back();
        const double limit = room(*line);
        // Only a line that already has pieces breaks, so a piece wider than the room sits alone on
        // its line rather than leaving empty lines. The 1e-9 lets a piece that exactly fills the
        // line stay on it.
        if (limit > 0 && !line->pieces.empty() && line->widthWithEnd + width > limit * (1 + 1e-9)) {
            startLine(false);
            line = &lines_.back();
        }
        return *line;
    }

    double worldAdvance(const QString& text, const MTextFormat& f) const {
        // Drawing width of text in a format, widened by its tracking.
        return measure_.advance(text, f.font) * f.height * f.widthFactor * f.tracking;
    }

    // The next tab stop after x (from the line's start): the left indent where
    // a first line hangs out before it (a numbered list), then the paragraph's
    // stops, then one every four text heights.
    double nextTab(double x) const {
        // at is measured from the block's left so stops line up across lines of different indent.
        // With a left indent of 3 and a first-line indent of -3, a tab after "1." of width 1 jumps
        // to 3, where the paragraph's later lines start.
        const double at = x + lines_.back().indent;
        const double left = paragraph_->leftIndent * unit();
        if (left > at + 1e-9)
            return left - lines_.back().indent;
        for (const double stop : paragraph_->tabs)
            if (stop * unit() > at + 1e-9)
                return stop * unit() - lines_.back().indent;
        const double every = 4 * unit();
        // Default stops every four heights: at height 1 a tab from 5 goes to 8, and one from
        // exactly 4 also goes to 8, not 4.
        return (std::floor(at / every + 1e-9) + 1) * every - lines_.back().indent;
    }

    void add(const QString& piece, const MTextFormat& format) {
        if (piece == "\t") {
            Line& line = lines_.back();
            // A tab moves the pen without adding a piece, so it never wraps the line and does not
            // count toward the line's width.
            line.widthWithEnd = nextTab(line.widthWithEnd);
            line.maxHeight = std::max(line.maxHeight, format.height);
            // Running the next text on into the previous piece would draw it straight after that
            // text, ignoring the gap.
            joinBlocked_ = true; // what follows starts at the stop
            return;
        }
        const double full = worldAdvance(piece, format);
        const qsizetype visible = piece.size() - trailingSpaces(piece);
        // Breaking tests only the visible width, so trailing spaces may hang past the box edge.
        const double visibleWidth =
            visible == piece.size() ? full : worldAdvance(piece.left(visible), format);
        Line& line = lineFor(visibleWidth);
        if (format.tracking != 1)
            appendTracked(line, piece, format);
        else
            append(line, piece, format, full, visibleWidth);
    }

    static qsizetype trailingSpaces(const QString& s) {
        qsizetype n = 0;
        while (n < s.size() && s[s.size() - 1 - n] == ' ')
            ++n;
        return n;
    }

    // Tracked text: each character on its own, spread by the tracking factor.
    void appendTracked(Line& line, const QString& piece, const MTextFormat& format) {
        for (const QChar c : piece) {
            const double full = worldAdvance(QString(c), format);
            // Each character sits at its tracked position but keeps its untracked advance in the
            // frame: with tracking 2, a character 1 wide moves the pen by 2.
            place(line, QString(c), format, line.widthWithEnd, 0, full / format.tracking);
            // Spaces add to widthWithEnd but not to width, so trailing spaces do not widen the
            // line.
            line.width = c == ' ' ? line.width : line.widthWithEnd + full;
            line.widthWithEnd += full;
        }
    }

    void append(Line& line, const QString& piece, const MTextFormat& format, double full,
                double visibleWidth) {
        const double start = line.widthWithEnd;
        line.width = start + visibleWidth;
        line.widthWithEnd = start + full;
        // Pieces of one format run on in one piece, so that they draw as one text.
        if (!line.pieces.empty() && line.pieces.back().baseline == 0 && !joinBlocked_ &&
            sameFormat(line.pieces.back().format, format)) {
            MTextPiece& last = line.pieces.back();
            last.text += piece;
            // The advance is in the piece's frame: 6 drawing units at height 2 and width factor 1
            // add 3.
            last.advance += full / (format.height * format.widthFactor);
            return;
        }
        place(line, piece, format, start, 0, full);
    }

    // A piece at x, `rise` above the line's baseline, `width` wide in the frame.
    void place(Line& line, const QString& text, const MTextFormat& format, double x, double rise,
               double width) {
        line.maxHeight = std::max(line.maxHeight, format.height);
        MTextPiece p;
        p.text = text;
        p.format = format;
        p.x = x;
        p.baseline = rise;
        p.advance = width / (format.height * format.widthFactor);
        line.pieces.push_back(std::move(p));
        // A piece on the baseline clears a block a tab left; a raised one sets it, so nothing runs
        // on into a raised stack half.
        joinBlocked_ = rise != 0;
    }

    // Halves are 0.7 of the height. At height 1 a fraction puts the upper baseline at 0.6 and the
    // lower at -0.4, with the bar at 0.45 between them; a tolerance halves the gap. A '#' fraction
    // sets its upper half, a full-size slash and its lower half side by side.
    void addStack(const MTextStack& stack, const MTextFormat& format) {
        MTextFormat small = format;
        small.height = format.height * kStackScale;
        const double h = format.height;
        const double upper = worldAdvance(stack.upper, small);
        const double lower = worldAdvance(stack.lower, small);
        if (stack.kind == '#') {
            const double slash = worldAdvance("/", format);
            // The whole diagonal fraction wraps as one unit.
            Line& line = lineFor(upper + slash + lower);
            const double x = line.widthWithEnd;
            place(line, stack.upper, small, x, kStackMiddle * h, upper);
            place(line, "/", format, x + upper, 0, slash);
            place(line, stack.lower, small, x + upper + slash, 0, lower);
            // Set again after the three pieces, since the last one sits on the baseline and
            // cleared it.
            joinBlocked_ = true;
            finishStack(line, x + upper + slash + lower);
            return;
        }
        const double width = std::max(upper, lower);
        Line& line = lineFor(width);
        const double x = line.widthWithEnd;
        const bool bar = stack.kind == '/';
        const double gap = (bar ? kStackGap : kStackGap / 2) * h;
        // Fractions centre the narrower half over the wider one; tolerances set both halves flush
        // left.
        const double centre = bar ? 1.0 : 0.0; // fractions centre their halves
        place(line, stack.upper, small, x + (width - upper) * centre / 2, kStackMiddle * h + gap,
              upper);
        place(line, stack.lower, small, x + (width - lower) * centre / 2,
              kStackMiddle * h - gap - small.height, lower);
        joinBlocked_ = true;
        if (bar)
            line.rules.push_back({{x, kStackMiddle * h}, {x + width, kStackMiddle * h}});
        // Reserves up to the top of a fraction's upper half, 1.3 times the height.
        line.maxHeight = std::max(line.maxHeight, (kStackMiddle + kStackGap + kStackScale) * h);
        finishStack(line, x + width);
    }
    static void finishStack(Line& line, double end) {
        // A stack has no trailing spaces, so both widths end at it.
        line.width = end;
        line.widthWithEnd = end;
    }

    // Every field must match for pieces to run on; colours compare as optionals, so an unset
    // colour matches only another unset one.
    static bool sameFormat(const MTextFormat& a, const MTextFormat& b) {
        return a.height == b.height && a.widthFactor == b.widthFactor && a.oblique == b.oblique &&
               a.tracking == b.tracking && a.font == b.font && a.color == b.color &&
               a.lineAlign == b.lineAlign;
    }

    const MTextSetting& setting_;
    const TextMeasure& measure_;
    const MTextParagraphFormat* paragraph_ = nullptr;
    std::vector<Line> lines_;
    bool joinBlocked_ = false;
};

// Raises smaller text on a line as its \A code says.
void alignWithinLine(Line& line) {
    for (MTextPiece& piece : line.pieces) {
        const double spare = line.maxHeight - piece.format.height;
        if (spare > 0 && piece.format.lineAlign > 0)
            piece.baseline += spare * piece.format.lineAlign / 2;
    }
}

// Where a line starts in the block: by its paragraph's alignment, else by the
// column of the attachment point.
double lineLeft(const Line& line, double blockWidth, int column) {
    // An explicit paragraph alignment overrides the attachment column.
    const int align = line.align == 'c'   ? 1
                      : line.align == 'r' ? 2
                      : line.align == 'l' ? 0
                                          : column;
    return line.indent + (blockWidth - line.indent - line.width) * align / 2;
}

// Where lines go: down one column, and on into the next where the text has
// columns, at a column break or (flowing) where the next line would reach
// below the column's height.
class ColumnFlow {
public:
    explicit ColumnFlow(MTextColumnSetting columns) : columns_(std::move(columns)) {}

    // Places a line whose capitals reach `top` above its baseline, `step`
    // below the last baseline when it follows one in its column.
    void place(double top, double step, bool columnBreak) {
        // A break or overflow moves on only once the column has a line and while another column
        // remains; a column break at the top of a column is ignored.
        if (started_ && column_ + 1 < columns_.count &&
            (columnBreak || (columns_.dynamic && overflows(step)))) {
            ++column_;
            started_ = false;
            baseline_ = 0;
        }
        // The first line in a column hangs its capitals from the top, and later ones step down;
        // baselines are negative, going down.
        baseline_ -= started_ ? step : top;
        started_ = true;
        deepest_ = std::max(deepest_, -baseline_);
    }
    double baseline() const { return baseline_; }
    double columnLeft() const { return column_ * (columns_.width + columns_.gutter); }
    int columnsUsed() const { return column_ + 1; }
    double deepest() const { return deepest_; }

private:
    bool overflows(double step) const {
        // Per-column heights come first, then the common height; a limit of zero or less never
        // overflows. With a limit of 10, a last baseline at -9 and a step of 1.67, the next line
        // would reach 10.67 and so flows on.
        const double limit = std::size_t(column_) < columns_.heights.size()
                                 ? columns_.heights[std::size_t(column_)]
                                 : columns_.height;
        return limit > 0 && step - baseline_ > limit * (1 + 1e-9);
    }

    MTextColumnSetting columns_;
    int column_ = 0;
    double baseline_ = 0;
    double deepest_ = 0;
    bool started_ = false;
};

} // namespace

MTextLayout layoutMText(const std::vector<MTextParagraph>& paragraphs, const MTextSetting& setting,
                        const TextMeasure& measure) {
    LineBreaker breaker(setting, measure);
    for (const MTextParagraph& paragraph : paragraphs)
        breaker.addParagraph(paragraph);
    std::vector<Line>& lines = breaker.lines();
    const double spacing = positiveOr(setting.lineSpacing, 1);
    const double unit = positiveOr(setting.baseHeight, 1);
    // Attachment points 1 to 9 read row by row: 5 gives column 1 and row 1, the middle centre, and
    // 7 gives column 0 and row 2, the bottom left.
    const int column = (std::clamp(setting.attachment, 1, 9) - 1) % 3;
    const int row = (std::clamp(setting.attachment, 1, 9) - 1) / 3;

    MTextLayout layout;
    layout.lineCount = int(lines.size());
    for (const Line& line : lines)
        layout.width = std::max(layout.width, line.indent + line.width);
    const MTextColumnSetting& columns = setting.columns;
    // Columns need a count above one and a positive width; otherwise the text is one block.
    const bool columned = columns.count > 1 && columns.width > 0;
    // Lines align within their column, or within the block.
    const double area = columned               ? columns.width
                        : setting.boxWidth > 0 ? setting.boxWidth
                                               : layout.width;
    ColumnFlow flow(columned ? columns : MTextColumnSetting{});
    for (Line& line : lines) {
        // Raising pieces needs the line's final maxHeight, so it waits until the line is complete.
        alignWithinLine(line);
        // Baselines are 5/3 of the taller of the base height and the line's tallest text, times
        // the spacing factor, and exact spacing ignores the line's text: height 2.5 with factor 1
        // gives about 4.17.
        const double tallest = setting.exactSpacing ? unit : std::max(unit, line.maxHeight);
        flow.place(line.maxHeight, tallest * 5.0 / 3.0 * spacing, line.startsColumn);
        const double baseline = flow.baseline();
        const double left = flow.columnLeft() + lineLeft(line, area, column);
        for (const MTextPiece& piece : line.pieces) {
            MTextPiece placed = piece;
            placed.x += left;
            placed.baseline += baseline;
            layout.pieces.push_back(std::move(placed));
        }
        for (const MTextRule& rule : line.rules)
            layout.rules.push_back({{rule.from.x + left, rule.from.y + baseline},
                                    {rule.to.x + left, rule.to.y + baseline}});
    }
    // The block spans the columns its lines went into; the attachment point
    // places it.
    const int used = flow.columnsUsed();
    // Only the columns actually reached count: two columns of width 10 with a gutter of 2 make 22.
    const double blockWidth = columned ? used * columns.width + (used - 1) * columns.gutter : area;
    // The block reaches down to the lowest baseline.
    layout.height = flow.deepest();
    // Makes the attachment point the origin: attachment 5 on a block 10 wide and 4 high shifts by
    // (-5, 2), so the block spans x from -5 to 5 and y from 2 down to -2.
    const Vec2 shift{-blockWidth * column / 2, layout.height * row / 2};
    layout.block.add(shift.x, shift.y);
    layout.block.add(shift.x + blockWidth, shift.y - layout.height);
    for (MTextPiece& piece : layout.pieces) {
        piece.x += shift.x;
        piece.baseline += shift.y;
    }
    for (MTextRule& rule : layout.rules)
        for (Vec2* end : {&rule.from, &rule.to}) {
            end->x += shift.x;
            end->y += shift.y;
        }
    return layout;
}

} // namespace cad::render
