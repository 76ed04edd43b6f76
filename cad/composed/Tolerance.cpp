#include "cad/composed/Tolerance.h"

#include "cad/Names.h"
#include "cad/Ocs.h"
#include "cad/TextMetrics.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace cad {

namespace {

constexpr std::string_view kSymbolCode = "{\\FGDT;";

// One box's content: a symbol of its own, or a text in which symbols stand
// as the characters that show them.
struct Field {
    char symbol = 0;
    std::string text;
};

// The characters that show the symbols written inside tolerance values.
std::string_view inlineSymbol(char code) {
    switch (code) {
    case 'n':
        return "\u2300"; // diameter
    case 'm':
        return "\u24C2"; // maximum material condition
    case 'l':
        return "\u24C1"; // least material condition
    case 's':
        return "\u24C8"; // regardless of feature size
    case 'p':
        return "\u24C5"; // projected tolerance zone
    case 't':
        return "\u24C9"; // tangent plane
    case 'f':
        return "\u24BB"; // free state
    default:
        return "";
    }
}

// Splits `text` at every occurrence of `separator` (any case).
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts(1);
    const std::string upper = upperName(text);
    for (std::size_t i = 0; i < text.size();) {
        if (std::string_view(upper).substr(i).starts_with(separator)) {
            parts.emplace_back();
            i += separator.size();
        } else {
            parts.back() += text[i++];
        }
    }
    return parts;
}

Field parseField(std::string_view raw) {
    Field field;
    std::string symbols;
    const std::string upper = upperName(raw);
    for (std::size_t i = 0; i < raw.size();) {
        if (std::string_view(upper).substr(i).starts_with(kSymbolCode)) {
            const std::size_t end = raw.find('}', i);
            const std::size_t stop = end == std::string_view::npos ? raw.size() : end;
            for (std::size_t k = i + kSymbolCode.size(); k < stop; ++k) {
                symbols += raw[k];
                field.text += inlineSymbol(raw[k]);
            }
            i = stop + 1;
        } else {
            field.text += raw[i++];
        }
    }
    // A box that holds one symbol and nothing else shows the symbol itself.
    const bool onlySymbol = symbols.size() == 1 && field.text == inlineSymbol(symbols[0]);
    if (onlySymbol || (symbols.size() == 1 && field.text.empty())) {
        field.symbol = symbols[0];
        field.text.clear();
    }
    return field;
}

// Draws in the frame's own coordinates: x along the direction, y across.
class FramePen {
public:
    FramePen(BlockSketch& sketch, const Tolerance& t) : sketch_(sketch), t_(t) {
        x_ = normalized(t.direction);
        y_ = normalized(cross(normalized(t.normal, {0, 0, 1}), x_), {0, 1, 0});
    }

    Vec3 at(double x, double y) const {
        return add(t_.insertion, add(scaled(x_, x), scaled(y_, y)));
    }
    void line(double x0, double y0, double x1, double y1) { sketch_.line(at(x0, y0), at(x1, y1)); }
    void box(double x0, double y0, double x1, double y1) {
        const std::array<Vec3, 4> corners = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        sketch_.polyline(corners, true);
    }
    void circle(double x, double y, double r) { sketch_.circle(at(x, y), r, normal()); }
    // An arc counter-clockwise from a0 to a1, in the frame's angles.
    void arc(double x, double y, double r, double a0, double a1) {
        const Ocs plane = Ocs::fromNormal(normal());
        const Vec3 axis = plane.fromWorld(x_);
        const double turn = std::atan2(axis.y, axis.x);
        sketch_.arc(at(x, y), r, a0 + turn, a1 + turn, normal());
    }
    void fill(std::initializer_list<Vec2> points) {
        std::vector<Vec3> outline;
        for (const Vec2& p : points)
            outline.push_back(at(p.x, p.y));
        sketch_.filled(outline);
    }
    void text(double x, double baseline, const std::string& content) {
        const Ocs plane = Ocs::fromNormal(normal());
        const Vec3 axis = plane.fromWorld(x_);
        TextData data;
        data.insertion = plane.fromWorld(at(x, baseline));
        data.alignmentPoint = data.insertion;
        data.height = t_.textHeight;
        data.rotation = std::atan2(axis.y, axis.x);
        data.style = t_.style;
        data.content = sketch_.builder().intern(content);
        sketch_.text(data, normal());
    }

private:
    Vec3 normal() const { return normalized(t_.normal, {0, 0, 1}); }

    BlockSketch& sketch_;
    const Tolerance& t_;
    Vec3 x_, y_;
};

// A geometric characteristic's symbol, `s` wide, centred on (cx, cy).
void drawSymbol(FramePen& pen, char code, double cx, double cy, double s) {
    auto line = [&](double x0, double y0, double x1, double y1) {
        pen.line(cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s);
    };
    auto circle = [&](double x, double y, double r) { pen.circle(cx + x * s, cy + y * s, r * s); };
    constexpr double kPi = std::numbers::pi;
    switch (code) {
    case 'a': // angularity
        line(-0.5, -0.4, 0.5, -0.4);
        line(-0.5, -0.4, 0.4, 0.4);
        break;
    case 'b': // perpendicularity
        line(-0.5, -0.4, 0.5, -0.4);
        line(0, -0.4, 0, 0.5);
        break;
    case 'c': // flatness
        line(-0.5, -0.3, 0.2, -0.3);
        line(0.2, -0.3, 0.5, 0.3);
        line(0.5, 0.3, -0.2, 0.3);
        line(-0.2, 0.3, -0.5, -0.3);
        break;
    case 'd': // profile of a surface
        pen.arc(cx, cy - 0.25 * s, 0.45 * s, 0, kPi);
        line(-0.45, -0.25, 0.45, -0.25);
        break;
    case 'k': // profile of a line
        pen.arc(cx, cy - 0.25 * s, 0.45 * s, 0, kPi);
        break;
    case 'e': // circularity
        circle(0, 0, 0.45);
        break;
    case 'f': // parallelism
        line(-0.45, -0.45, -0.05, 0.45);
        line(0.05, -0.45, 0.45, 0.45);
        break;
    case 'g': // cylindricity
        circle(0, 0, 0.3);
        line(-0.5, -0.45, -0.05, 0.45);
        line(0.05, -0.45, 0.5, 0.45);
        break;
    case 'h': // circular runout
        line(-0.4, -0.4, 0.3, 0.3);
        pen.fill({{cx + 0.45 * s, cy + 0.45 * s},
                  {cx + 0.15 * s, cy + 0.35 * s},
                  {cx + 0.35 * s, cy + 0.15 * s}});
        break;
    case 't': // total runout
        line(-0.5, -0.45, 0.2, -0.45);
        line(-0.45, -0.45, 0.05, 0.3);
        line(-0.05, -0.45, 0.45, 0.3);
        pen.fill({{cx + 0.1 * s, cy + 0.45 * s},
                  {cx - 0.05 * s, cy + 0.2 * s},
                  {cx + 0.15 * s, cy + 0.25 * s}});
        pen.fill({{cx + 0.5 * s, cy + 0.45 * s},
                  {cx + 0.35 * s, cy + 0.2 * s},
                  {cx + 0.55 * s, cy + 0.25 * s}});
        break;
    case 'i': // symmetry
        line(-0.3, 0.25, 0.3, 0.25);
        line(-0.5, 0, 0.5, 0);
        line(-0.3, -0.25, 0.3, -0.25);
        break;
    case 'j': // position
        circle(0, 0, 0.3);
        line(-0.5, 0, 0.5, 0);
        line(0, -0.5, 0, 0.5);
        break;
    case 'r': // concentricity
        circle(0, 0, 0.45);
        circle(0, 0, 0.25);
        break;
    case 'u': // straightness
        line(-0.5, 0, 0.5, 0);
        break;
    case 'n': // diameter
        circle(0, 0, 0.35);
        line(-0.45, -0.45, 0.45, 0.45);
        break;
    default: // a condition or modifier: its character
        pen.text(cx - 0.5 * s, cy - 0.5 * s, std::string(inlineSymbol(code)));
        break;
    }
}

// The width of a box: a symbol's is the frame's height, a text's its advance
// with a gap on each side.
double boxWidth(const Field& field, const Tolerance& t, double height) {
    if (field.symbol)
        return height;
    return textAdvance(field.text) * t.textHeight + 2 * t.gap;
}

} // namespace

void takeSizes(Tolerance& tolerance, const DimStyle& style) {
    const double scale = style.scale > 0 ? style.scale : 1;
    tolerance.textHeight = style.textHeight * scale;
    tolerance.gap = style.gap * scale;
    tolerance.style = style.textStyle;
}

void composeTolerance(BlockSketch& sketch, const Tolerance& tolerance) {
    if (!(tolerance.textHeight > 0) || !std::isfinite(tolerance.textHeight))
        return;
    FramePen pen(sketch, tolerance);
    const double height = tolerance.textHeight + 2 * tolerance.gap;
    double top = height / 2;
    for (const std::string& row : split(tolerance.text, "^J")) {
        double x = 0;
        for (const std::string& raw : split(row, "%%V")) {
            const Field field = parseField(raw);
            if (!field.symbol && field.text.empty())
                continue;
            const double width = boxWidth(field, tolerance, height);
            pen.box(x, top - height, x + width, top);
            const double middle = top - height / 2;
            if (field.symbol)
                drawSymbol(pen, field.symbol, x + width / 2, middle, tolerance.textHeight);
            else
                pen.text(x + tolerance.gap, middle - tolerance.textHeight / 2, field.text);
            x += width;
        }
        if (x > 0)
            top -= height;
    }
}

} // namespace cad
