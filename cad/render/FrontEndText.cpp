// Texts: single-line texts, attributes and their definitions, multi-line texts.

#include "cad/render/FrontEnd.h"
#include "cad/render/TextCodes.h"
#include "cad/render/TextLayout.h"

#include <cmath>

namespace cad::render {
namespace {

QString qtext(std::string_view utf8) {
    // The explicit length means the view need not end in a null character.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The outline of a run in world coordinates: from below the baseline to above
// the capitals (accents and the like reach higher).
Box2 runBox(const Affine2& toWorld, double advance, double descent) {
    Box2 box;
    // In run units, where 1 is the text height. For example, advance 4 and descent 0.2 give the
    // corners (0,-0.2) to (4,1.3) before mapping.
    for (const Vec2& corner :
         {Vec2{0, -descent}, Vec2{advance, -descent}, Vec2{0, 1.3}, Vec2{advance, 1.3}})
        box.add(toWorld.map(corner));
    return box;
}

// The longest start of `utf8` of at most `bytes` bytes that ends on a
// character boundary.
std::string_view leadingCharacters(std::string_view utf8, std::size_t bytes) {
    if (utf8.size() <= bytes)
        return utf8;
    // Steps back over UTF-8 continuation bytes (10xxxxxx). For "aé" (61 C3 A9) and bytes = 2,
    // index 2 is A9, so the cut lands at 1 and gives "a".
    while (bytes > 0 && (static_cast<unsigned char>(utf8[bytes]) & 0xC0) == 0x80)
        --bytes;
    return utf8.substr(0, bytes);
}

} // namespace

// Every text passes through here. It trims the text to the remaining text-byte budget, cuts the
// budget when anything was dropped, and spends only what was kept.
std::string_view FrontEnd::affordableText(std::string_view content) {
    const std::string_view kept = leadingCharacters(content, budget_.left().textBytes);
    if (kept.size() < content.size())
        budget_.cut();
    budget_.spend({.textBytes = kept.size()});
    return kept;
}

std::uint16_t FrontEnd::styleFont(TextStyleIndex style) {
    // An unknown style falls back to the standard style for both lookup and cache.
    if (style >= drawing_.textStyles.size())
        style = kTextStyleStandard;
    // A negative entry means not yet resolved. The first use resolves it through fonts_ and stores
    // the result for later calls.
    if (styleFonts_[style] < 0) {
        const TextStyle& s = drawing_.textStyles[style];
        styleFonts_[style] =
            fonts_.fontFor(qtext(drawing_.text(s.fontFile)), qtext(drawing_.text(s.fontFamily)),
                           false, false, qtext(drawing_.text(s.bigFontFile)));
    }
    return std::uint16_t(styleFonts_[style]);
}

double FrontEnd::styleHeight(TextStyleIndex style, double height) const {
    // A positive, finite height wins; next comes the style's fixed height, and then 1. For
    // example, height 0 with fixedHeight 2.5 gives 2.5.
    if (height > 0 && std::isfinite(height))
        return height;
    if (style < drawing_.textStyles.size() && drawing_.textStyles[style].fixedHeight > 0)
        return drawing_.textStyles[style].fixedHeight;
    return 1;
}

void FrontEnd::emitTextRun(const QString& text, std::uint16_t font, const Affine2& toWorld,
                           const Pen& pen) {
    // Texts that are empty or only whitespace produce no runs.
    if (text.trimmed().isEmpty())
        return;
    // CJK characters draw in their companion font, on a baseline of its own.
    const std::vector<FontSegment> segments = fonts_.segments(text, font);
    for (const FontSegment& segment : segments) {
        TextRun run;
        run.text = segment.text;
        // Each segment is shifted along the baseline by its x and raised by its own amount.
        run.toWorld = toWorld * Affine2::translation(segment.x, segment.raise);
        run.font = segment.font;
        run.advance = segment.advance;
        // The descent comes from the run's base font, not from the segment's font.
        const Box2 box = runBox(run.toWorld, run.advance, fonts_.descent(font));
        emitter_.text(std::move(run), box, pen);
    }
}

void FrontEnd::drawTextData(const TextData& data, std::string_view content,
                            const EntityProps& props, const Context& ctx) {
    const QString text = decodeSpecialCodes(affordableText(content));
    const std::uint16_t font = styleFont(data.style);
    // A copy, so that only the resolved height differs from the entity's data.
    TextData sized = data;
    sized.height = styleHeight(data.style, data.height);
    const PlacedText placed = placeText(sized, text, font, fonts_);
    emitTextRun(text, font, entityFrame(props, ctx, data.insertion.z) * placed.toEntity,
                penFor(props, ctx));
}

void FrontEnd::drawLinetypeTexts() {
    for (const LinetypeMark& mark : emitter_.takeLinetypeMarks()) {
        const LinetypeShape& shape = *mark.shape;
        const QString text = decodeSpecialCodes(affordableText(drawing_.text(shape.text)));
        // Passing 0 takes the style's fixed height, or 1; the shape scale and mark scale then
        // multiply it.
        const double height = styleHeight(shape.style, 0) * shape.scale * mark.scale;
        if (!(height > 0) || !std::isfinite(height))
            continue;
        // Offsets run along the line and to its left; the rotation turns the
        // text from the line's direction, or from the x axis when absolute.
        const double along = std::atan2(mark.place.direction.y, mark.place.direction.x);
        // For an absolute rotation the line's angle is subtracted, so the total turn equals
        // shape.rotation. For example, on a line at 90° with rotation 0, the turn is -90° and the
        // text stays horizontal.
        const double turn = shape.absoluteRotation ? shape.rotation - along : shape.rotation;
        const Affine2 toWorld =
            Affine2::translation(mark.place.at.x, mark.place.at.y) * Affine2::rotation(along) *
            Affine2::translation(shape.offset.x * mark.scale, shape.offset.y * mark.scale) *
            Affine2::rotation(turn) * Affine2::scaling(height, height);
        // The pen has no dashes and carries the mark's own ink and source.
        emitTextRun(text, styleFont(shape.style), toWorld, {mark.ink, {}, mark.source});
    }
}

void FrontEnd::drawEntity(const Text& e, const Context& ctx) {
    drawTextData(e.text, drawing_.text(e.text.content), e.props, ctx);
}

void FrontEnd::drawEntity(const Attrib& e, const Context& ctx) {
    // Attributes with bit 1 set in their flags are not drawn.
    if (!(e.flags & 1))
        drawTextData(e.text, drawing_.text(e.text.content), e.props, ctx);
}

void FrontEnd::drawEntity(const AttDef& e, const Context& ctx) {
    // In a block reference only constant attributes show (the others come as
    // ATTRIBs of the reference); on their own, definitions show their tag.
    if (e.flags & 1)
        return;
    if (!ctx.inBlock)
        drawTextData(e.text, drawing_.text(e.tag), e.props, ctx);
    else if (e.flags & 2)
        drawTextData(e.text, drawing_.text(e.text.content), e.props, ctx);
}

namespace {

// More columns than a flowing text of no stated count is given.
constexpr int kMaxAutoColumns = 100;

} // namespace

MTextSetting FrontEnd::mtextSetting(const MText& e, double height) const {
    MTextSetting setting;
    setting.boxWidth = e.rectWidth;
    setting.baseHeight = height;
    setting.lineSpacing = e.lineSpacingFactor;
    // Only spacing style 2 counts as exact.
    setting.exactSpacing = e.lineSpacingStyle == 2;
    setting.attachment = e.attachment;
    const MTextColumns& c = e.columns;
    // Flowing columns of no stated count take as many as the text fills.
    const bool autoCount = c.type == 2 && c.count == 0;
    // Columns need a nonzero type, a positive width and either more than one column or a flowing
    // automatic count. Type 1 with count 1 keeps rectWidth and no columns.
    if (c.type != 0 && (c.count > 1 || autoCount) && c.width > 0) {
        setting.boxWidth = c.width;
        setting.columns.count = autoCount ? kMaxAutoColumns : c.count;
        setting.columns.width = c.width;
        // A negative gutter becomes 0.
        setting.columns.gutter = std::max(c.gutter, 0.0);
        setting.columns.height = c.height;
        const auto heights = Drawing::slice(drawing_.reals, c.heights);
        setting.columns.heights.assign(heights.begin(), heights.end());
        setting.columns.dynamic = c.type == 2;
    }
    return setting;
}

// The fill behind the text's block, reaching past it by the share of the text
// height that the fill's scale gives beyond 1.
void FrontEnd::drawMTextBackground(const MText& e, const Box2& block, const Affine2& frame,
                                   double height, const Context& ctx) {
    // For example, fill scale 1.5 and height 2 give a margin of 1; scales below 1 give 0.
    const double margin = std::max(e.background.scale - 1, 0.0) * height;
    if (block.empty() || !std::isfinite(margin))
        return;
    std::vector<std::vector<Vec2>> ring(1);
    for (const Vec2& corner : {Vec2{block.minX - margin, block.minY - margin},
                               Vec2{block.maxX + margin, block.minY - margin},
                               Vec2{block.maxX + margin, block.maxY + margin},
                               Vec2{block.minX - margin, block.maxY + margin}})
        ring[0].push_back(frame.map(corner));
    // Fill mode 2 uses the view's background; any other nonzero mode uses the stored colour
    // resolved against the entity's effective layer.
    const Ink ink = e.background.fill == 2
                        ? Ink::background()
                        : inkFor(e.background.color, effectiveLayer(e.props, ctx), ctx);
    emitter_.polygon(ring, false, ink, source_);
}

void FrontEnd::drawEntity(const MText& e, const Context& ctx) {
    MTextFormat base;
    base.height = styleHeight(e.style, e.height);
    base.font = styleFont(e.style);
    if (e.style < drawing_.textStyles.size()) {
        const TextStyle& style = drawing_.textStyles[e.style];
        // A width factor of 0 or less becomes 1. With an unknown style, the format keeps its
        // defaults here.
        base.widthFactor = style.widthFactor > 0 ? style.widthFactor : 1;
        base.oblique = style.oblique;
    }
    // Font requests from the parsed text go to fonts_ without a big font file.
    const FontResolver resolve = [this](const QString& file, const QString& family, bool bold,
                                        bool italic) {
        return fonts_.fontFor(file, family, bold, italic);
    };
    const auto paragraphs = parseMText(affordableText(drawing_.text(e.content)), base, resolve);
    const MTextLayout layout = layoutMText(paragraphs, mtextSetting(e, base.height), fonts_);
    const double angle = std::atan2(e.direction.y, e.direction.x);
    const Affine2 frame = ctx.toWorld * Affine2::translation(e.insertion.x, e.insertion.y) *
                          Affine2::rotation(std::isfinite(angle) ? angle : 0);
    if (e.background.fill != 0)
        drawMTextBackground(e, layout.block, frame, base.height, ctx);
    Pen pen = penFor(e.props, ctx);
    pen.dashes = {}; // texts are never dashed
    const LayerIndex layer = effectiveLayer(e.props, ctx);
    for (const MTextPiece& piece : layout.pieces) {
        if (!roomLeft())
            return;
        Pen piecePen = pen;
        // A colour set in the text overrides the entity's ink for that piece only and is resolved
        // against the entity's layer.
        if (piece.format.color)
            piecePen.ink = inkFor(*piece.format.color, layer, ctx);
        emitTextRun(piece.text, piece.format.font, frame * pieceTransform(piece), piecePen);
    }
    // Rule lines from the layout use the entity's undashed pen, not the colour of any piece.
    for (const MTextRule& rule : layout.rules) {
        const Vec2 ends[2] = {frame.map(rule.from), frame.map(rule.to)};
        emitter_.path(ends, false, pen);
    }
}

} // namespace cad::render
