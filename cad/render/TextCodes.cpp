/*
 * Turns the raw content of drawing texts into formatted runs. decodeSpecialCodes rewrites %% codes
 * in one pass over UTF-16 text. parseMText decodes UTF-8 and hands it to a parser that walks the
 * string once: it buffers plain characters and turns each backslash code, caret pair or brace into
 * a format or paragraph change. A stack of formats mirrors the brace groups. Every change first
 * flushes the buffered characters as a chunk in the old format, so each chunk carries one format
 * and has its %% codes decoded as a whole.
 */
#include "cad/render/TextCodes.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <numbers>

namespace cad::render {

QString decodeSpecialCodes(const QString& in) {
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Anything but %% followed by at least one more character is copied as it stands, so a
        // lone % or a %% at the very end passes through unchanged.
        if (in[i] != '%' || i + 2 >= in.size() || in[i + 1] != '%') {
            out += in[i];
            continue;
        }
        const QChar code = in[i + 2].toLower();
        if (code == 'd') {
            out += QChar(0x00B0);
        } else if (code == 'p') {
            out += QChar(0x00B1);
        } else if (code == 'c') {
            out += QChar(0x2300);
        } else if (code == '%') {
            out += '%';
        } else if (code == 'u' || code == 'o' || code == 'k') {
            // underline, overline, strike-through switches: not drawn
        } else if (code.isDigit()) {
            // Up to three digits make the code: in %%065A the value is 65, and the A after it is
            // then copied as text; a value of 0 adds nothing.
            int value = 0, digits = 0;
            while (digits < 3 && i + 2 + digits < in.size() && in[i + 2 + digits].isDigit())
                value = value * 10 + in[i + 2 + digits++].digitValue();
            if (value > 0)
                out += QChar(value);
            // Together with the i += 2 below and the loop's ++i, this steps past the percent signs
            // and every digit read: for %%065 the index moves by 2 + 2 + 1 = 5, the length of the
            // code.
            i += digits - 1;
        } else {
            // An unknown code is kept literally as its three characters.
            out += in.mid(i, 3);
        }
        i += 2;
    }
    return out;
}

QString decodeSpecialCodes(std::string_view utf8) {
    return decodeSpecialCodes(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

namespace {

constexpr std::size_t kMaxGroupDepth = 64;

// Trims before parsing, and returns the fallback both for text that is not a number and for
// infinities or NaN, so no code can put a non-finite value into a format.
double toDouble(const QString& s, double fallback) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

// Reads MText content in one pass: pos_ is the next unread character, text_ holds plain characters
// not yet made into a chunk, and stack_ holds the format of each open group with the base at its
// bottom.
class MTextParser {
public:
    MTextParser(const QString& text, const MTextFormat& base, const FontResolver& fonts)
        : in_(text), fonts_(fonts) {
        stack_.push_back(base);
        // There is always a current paragraph, so paragraphs_.back() is valid everywhere and even
        // empty content yields one paragraph.
        paragraphs_.emplace_back();
    }

    std::vector<MTextParagraph> run() {
        while (pos_ < in_.size()) {
            const QChar c = in_[pos_++];
            // A caret takes the next character with it; a caret as the last character stays as
            // text.
            if (c == '\\')
                escape();
            else if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '^' && pos_ < in_.size())
                caret(in_[pos_++]);
            else
                text_ += c;
        }
        // Text after the last code becomes the final chunk.
        flush();
        return std::move(paragraphs_);
    }

private:
    // The innermost group's format; the stack never empties, since closeGroup keeps the base.
    MTextFormat& format() { return stack_.back(); }

    void flush() {
        if (text_.isEmpty())
            return;
        // The chunk copies the format in force at flush time, which is why every format change
        // flushes first.
        paragraphs_.back().chunks.push_back({decodeSpecialCodes(text_), format(), {}});
        text_.clear();
    }
    // A paragraph is set as the one before it unless its codes say otherwise.
    void newParagraph() {
        flush();
        // Indents, tabs and alignment carry over to the new paragraph; the column break flag
        // starts false.
        const MTextParagraphFormat previous = paragraphs_.back().format;
        paragraphs_.push_back({{}, previous});
    }
    // Changes the format: the text so far keeps the old one.
    MTextFormat& changeFormat() {
        flush();
        return format();
    }
    void openGroup() {
        flush();
        // Deeper nesting than any real text has keeps the format it is in.
        if (stack_.size() < kMaxGroupDepth)
            stack_.push_back(stack_.back());
    }
    void closeGroup() {
        flush();
        // The base format is never popped, so an unmatched '}' leaves it in force.
        if (stack_.size() > 1)
            stack_.pop_back();
    }
    void caret(QChar c) {
        if (c == 'J')
            newParagraph();
        else if (c == 'I')
            text_ += '\t';
        else if (c == ' ')
            text_ += '^';
        else
            text_ += c; // a control character written as ^ and a letter: keep the letter
    }

    // The argument of a code, up to its ';' (or the end).
    QString argument() {
        // Without a closing ';' the argument runs to the end of the content and pos_ ends there,
        // so nothing after an unterminated code is read as text.
        const qsizetype end = in_.indexOf(';', pos_);
        const qsizetype stop = end < 0 ? in_.size() : end;
        QString arg = in_.mid(pos_, stop - pos_);
        pos_ = end < 0 ? in_.size() : end + 1;
        return arg;
    }

    void escape() {
        // A backslash as the last character is dropped.
        if (pos_ >= in_.size())
            return;
        const QChar code = in_[pos_++];
        switch (code.unicode()) {
        case 'P':
        case 'X':
            newParagraph();
            break;
        // Both the paragraph break and the column flag go on the new paragraph.
        case 'N':
            newParagraph();
            paragraphs_.back().columnBreak = true;
            break;
        case '~':
            text_ += QChar(0x00A0);
            break;
        case '\\':
        case '{':
        case '}':
            text_ += code;
            break;
        case 'H':
            heightCode(argument());
            break;
        case 'W':
            // Out-of-range widths and trackings are clamped rather than ignored: \W0; gives 0.01.
            changeFormat().widthFactor = std::clamp(toDouble(argument(), 1), 0.01, 100.0);
            break;
        case 'Q':
            // \Q takes degrees: \Q15; gives about 0.262 radians.
            changeFormat().oblique = toDouble(argument(), 0) * std::numbers::pi / 180;
            break;
        case 'C':
            changeFormat().color = Color::fromColorNumber(int(toDouble(argument(), 256)));
            break;
        case 'c':
            trueColor(argument());
            break;
        case 'f':
        case 'F':
            fontCode(argument(), code == 'F');
            break;
        case 'S':
            stack(argument());
            break;
        case 'U':
            unicodeEscape();
            break;
        case 'T':
            changeFormat().tracking = std::clamp(toDouble(argument(), 1), 0.75, 4.0);
            break;
        case 'A':
            // \A1.5; truncates to 1, and values outside 0..2 clamp to those ends.
            changeFormat().lineAlign = std::uint8_t(std::clamp(toDouble(argument(), 0), 0.0, 2.0));
            break;
        case 'p':
            paragraphCode(argument());
            break;
        default:
            break; // \L \l \O \o \K \k and unknown switches
        }
    }

    void heightCode(const QString& arg) {
        // \H2.5; sets the height and \H0.5x; scales it, so a height of 3 becomes 1.5. Zero,
        // negative or unreadable values return before any flush and change nothing.
        const bool relative = arg.endsWith('x') || arg.endsWith('X');
        const double value = toDouble(relative ? arg.chopped(1) : arg, 0);
        if (!(value > 0))
            return;
        MTextFormat& f = changeFormat();
        f.height = relative ? f.height * value : value;
    }
    void trueColor(const QString& arg) {
        // An unreadable argument reads as 0, giving all three channels 0; a value of 255 gives red
        // 255 with green and blue 0.
        const auto value = std::uint32_t(toDouble(arg, 0));
        // The value stores red in its lowest byte.
        changeFormat().color = Color::fromRgb(std::uint8_t(value), std::uint8_t(value >> 8),
                                              std::uint8_t(value >> 16));
    }
    void fontCode(const QString& arg, bool shapeFile) {
        // \fArial|b1|i0; gives the name Arial with bold on and italic off; flags may come in any
        // order, and any flag not written b1 or i1 leaves its style off.
        const QStringList parts = arg.split('|');
        bool bold = false, italic = false;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            bold = bold || parts[i] == "b1";
            italic = italic || parts[i] == "i1";
        }
        const QString name = parts.value(0).trimmed();
        // An empty name or a missing resolver leaves the font as it is; \F passes the name as a
        // file, \f as a family.
        if (name.isEmpty() || !fonts_)
            return;
        changeFormat().font = shapeFile ? fonts_(name, QString(), bold, italic)
                                        : fonts_(QString(), name, bold, italic);
    }
    // "1/4", "1#4" or "+0.1^-0.2"; "\/" and the like stand for the character.
    void stack(const QString& arg) {
        // Only the first unescaped '/', '#' or '^' splits the halves and sets the kind; later ones
        // stay as text of the lower half, so \S1/2/3; puts 1 over 2/3.
        MTextStack pair;
        QString* side = &pair.upper;
        bool kindFound = false;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            const QChar c = arg[i];
            if (c == '\\' && i + 1 < arg.size()) {
                *side += arg[++i];
            } else if (!kindFound && (c == '/' || c == '#' || c == '^')) {
                pair.kind = char(c.unicode());
                kindFound = true;
                side = &pair.lower;
            } else {
                *side += c;
            }
        }
        // Without a separator the argument is plain text, left in the buffer so it runs on with
        // the text around it.
        if (!kindFound) {
            text_ += pair.upper;
            return;
        }
        // The halves are trimmed and decoded here because they never pass through flush.
        pair.upper = decodeSpecialCodes(pair.upper.trimmed());
        pair.lower = decodeSpecialCodes(pair.lower.trimmed());
        flush();
        paragraphs_.back().chunks.push_back({{}, format(), std::move(pair)});
    }
    // "\pxi-3,l3,t4,8;", "\pxqc;": indents, tab stops and alignment of the
    // paragraph.
    void paragraphCode(const QString& arg) {
        // The code sets the current paragraph as a whole, including any text before it.
        MTextParagraphFormat& p = paragraphs_.back().format;
        bool inTabs = false;
        for (QString item : arg.split(',')) {
            item = item.trimmed();
            // Every item may carry the leading x, so \pxi-3,l3; reads as i-3 and l3.
            if (item.startsWith('x'))
                item.remove(0, 1);
            if (item.isEmpty())
                continue;
            const QChar key = item[0];
            const double value = toDouble(item.mid(1), 0);
            if (key == 'i') {
                p.firstIndent = value;
            } else if (key == 'l') {
                p.leftIndent = value;
            } else if (key == 'r') {
                p.rightIndent = value;
            } else if (key == 'q') {
                // Anything but qc or qr, including a bare q, means left.
                const QChar a = item.mid(1, 1).isEmpty() ? QChar('l') : item[1];
                p.align = a == 'c' || a == 'r' ? char(a.unicode()) : 'l';
            } else if (key == 't') {
                // The first t item in a code replaces the stops inherited from the previous
                // paragraph: \pxt4,8; gives stops at 4 and 8.
                if (!inTabs)
                    p.tabs.clear();
                inTabs = true;
                addTab(p, item.mid(1));
            } else if (inTabs) {
                addTab(p, item); // further stops follow the first without a key
            }
        }
    }
    static void addTab(MTextParagraphFormat& p, QString stop) {
        // The kind letter of a stop is skipped and dropped; only positive stops count, up to 64
        // per paragraph.
        if (stop.startsWith('c') || stop.startsWith('r') || stop.startsWith('d'))
            stop.remove(0, 1);
        const double value = toDouble(stop, -1);
        if (value > 0 && p.tabs.size() < 64)
            p.tabs.push_back(value);
    }
    void unicodeEscape() {
        // Needs '+' and four more characters; otherwise \U is kept as text and what follows is
        // read normally.
        if (pos_ + 5 > in_.size() || in_[pos_] != '+') {
            text_ += "\\U";
            return;
        }
        bool ok = false;
        // Four hex digits make one UTF-16 unit: \U+00B0 gives the character 0x00B0.
        const uint value = in_.mid(pos_ + 1, 4).toUInt(&ok, 16);
        if (!ok) {
            text_ += "\\U";
            return;
        }
        text_ += QChar(char16_t(value));
        pos_ += 5;
    }

    const QString in_;
    const FontResolver& fonts_;
    qsizetype pos_ = 0;
    QString text_;
    std::vector<MTextFormat> stack_;
    std::vector<MTextParagraph> paragraphs_;
};

} // namespace

std::vector<MTextParagraph> parseMText(std::string_view content, const MTextFormat& base,
                                       const FontResolver& fonts) {
    // The content is UTF-8; the parser works on its UTF-16 form.
    const QString text = QString::fromUtf8(content.data(), qsizetype(content.size()));
    return MTextParser(text, base, fonts).run();
}

} // namespace cad::render
