#include "cad/dwg/DwgProxyGraphics.h"

#include "cad/Names.h"
#include "cad/Ocs.h"
#include "cad/ReadError.h"
#include "cad/TextDecoder.h"
#include "cad/dwg/DwgBitReader.h"
#include "cad/dwg/DwgEntities.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace cad::dwg {

namespace {

enum Command : std::uint32_t {
    kCircle = 2,
    kCircle3Points = 3,
    kArc = 4,
    kArc3Points = 5,
    kPolyline = 6,
    kPolygon = 7,
    kMesh = 8,
    kShell = 9,
    kText = 10,
    kText2 = 11,
    kXLine = 12,
    kRay = 13,
    kColor = 14,
    kLayer = 16,
    kLinetype = 18,
    kFill = 20,
    kTrueColor = 22,
    kLineweight = 23,
    kLinetypeScale = 24,
    kPushTransform = 29,
    kPushTransform2 = 30,
    kPopTransform = 31,
    kPolylineWithNormal = 32,
    kLwPolyline = 33,
    kUnicodeText = 36,
    kUnicodeText2 = 38,
};

constexpr std::size_t kPointBits = 3 * 64;
// Nested transforms deeper than this are taken as damage.
constexpr std::size_t kMaxTransforms = 64;

// An affine map of points: the rows of a 3 x 4 matrix.
struct Transform {
    std::array<double, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    Vec3 direction(const Vec3& v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                m[8] * v.x + m[9] * v.y + m[10] * v.z};
    }
    Vec3 point(const Vec3& p) const { return add(direction(p), {m[3], m[7], m[11]}); }
    // This map after `inner`.
    Transform after(const Transform& inner) const {
        Transform t;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                double sum = col == 3 ? m[std::size_t(row * 4 + 3)] : 0;
                for (int k = 0; k < 3; ++k)
                    sum += m[std::size_t(row * 4 + k)] * inner.m[std::size_t(k * 4 + col)];
                t.m[std::size_t(row * 4 + col)] = sum;
            }
        return t;
    }
};

// The fields of one command.
class Fields {
public:
    Fields(std::span<const std::uint8_t> bytes, const ProxyGraphicsCodings& codings)
        : bytes_(bytes), r_(bytes, 0, {codings.release, codings.decoder}),
          decoder_(codings.decoder) {}

    BitReader& bits() { return r_; }
    std::uint32_t integer() { return r_.rawLong(); }
    double real() { return r_.rawDouble(); }
    Vec3 point() {
        const double x = real(), y = real();
        return {x, y, real()};
    }
    std::vector<Vec3> points(std::uint32_t count) {
        std::vector<Vec3> result(r_.count(count, kPointBits));
        for (Vec3& p : result)
            p = point();
        return result;
    }
    // A text in the drawing's code page, ended by a zero byte and padded to a
    // multiple of four bytes.
    std::string text() {
        std::string raw;
        for (char c; (c = char(r_.rawChar())) != 0;)
            raw.push_back(c);
        alignToFour();
        return decoder_ ? std::string(decoder_->decode(raw)) : raw;
    }
    // A text of UTF-16 code units, ended by a zero unit and padded likewise.
    std::string unicodeText() {
        std::u16string units;
        for (char16_t c; (c = char16_t(r_.rawShort())) != 0;)
            units.push_back(c);
        alignToFour();
        if (decoder_)
            return std::string(decoder_->decodeUtf16(units));
        std::string ascii;
        for (const char16_t c : units)
            ascii.push_back(c < 0x80 ? char(c) : '?');
        return ascii;
    }

private:
    void alignToFour() {
        const std::size_t byte = (r_.bitPosition() / 8 + 3) / 4 * 4;
        r_.seekBit(std::min(byte, bytes_.size()) * 8);
    }

    std::span<const std::uint8_t> bytes_;
    BitReader r_;
    TextDecoder* decoder_;
};

// The font-independent parts of a text command.
struct TextCommand {
    Vec3 start;
    Vec3 normal{0, 0, 1};
    Vec3 direction{1, 0, 0};
    std::string content;
    double height = 0;
    double widthFactor = 1;
    double oblique = 0;
    bool backward = false;
    bool upsideDown = false;
    std::string font;
};

class Painter {
public:
    Painter(BlockSketch& sketch, const ProxyGraphicsCodings& codings)
        : sketch_(sketch), codings_(codings) {}

    void run(std::uint32_t code, Fields& f);

private:
    const Transform& transform() const { return transforms_.back(); }
    Vec3 point(const Vec3& p) const { return transform().point(p); }
    Vec3 normal(const Vec3& n) const { return normalized(transform().direction(n), {0, 0, 1}); }
    std::vector<Vec3> points(std::vector<Vec3> list) const {
        for (Vec3& p : list)
            p = point(p);
        return list;
    }

    void circle(const Vec3& center, double radius, const Vec3& axis);
    void arc(const Vec3& center, double radius, const Vec3& axis, const Vec3& startVector,
             double sweep, std::uint32_t arcType);
    void threePointCurve(const Vec3& a, const Vec3& b, const Vec3& c, bool whole);
    void outline(const std::vector<Vec3>& list, bool closed);
    void mesh(Fields& f);
    void shell(Fields& f);
    void lwPolyline(Fields& f);
    void text(const TextCommand& t);
    TextCommand readText(Fields& f, bool unicode, bool extended);
    void pushTransform(Fields& f);
    void setLayer(std::uint32_t index);
    void setLinetype(std::uint32_t index);

    BlockSketch& sketch_;
    ProxyGraphicsCodings codings_;
    std::vector<Transform> transforms_{Transform{}};
    bool fill_ = false;
};

void Painter::run(std::uint32_t code, Fields& f) {
    switch (code) {
    case kCircle: {
        const Vec3 center = f.point();
        const double radius = f.real();
        circle(center, radius, f.point());
        break;
    }
    case kCircle3Points:
    case kArc3Points: {
        const Vec3 a = f.point(), b = f.point();
        threePointCurve(a, b, f.point(), code == kCircle3Points);
        break;
    }
    case kArc: {
        const Vec3 center = f.point();
        const double radius = f.real();
        const Vec3 axis = f.point(), start = f.point();
        const double sweep = f.real();
        arc(center, radius, axis, start, sweep, f.integer());
        break;
    }
    case kPolyline:
    case kPolygon:
        outline(points(f.points(f.integer())), code == kPolygon);
        break;
    case kPolylineWithNormal:
        outline(points(f.points(f.integer())), false);
        break;
    case kMesh:
        mesh(f);
        break;
    case kShell:
        shell(f);
        break;
    case kText:
    case kUnicodeText:
    case kText2:
    case kUnicodeText2:
        text(readText(f, code == kUnicodeText || code == kUnicodeText2,
                      code == kText2 || code == kUnicodeText2));
        break;
    case kXLine:
    case kRay: {
        // Drawn as far as their two points; a view has no end to go to.
        const Vec3 a = f.point();
        sketch_.line(point(a), point(f.point()));
        break;
    }
    case kColor:
        sketch_.props.color = Color::fromColorNumber(int(f.integer()));
        break;
    case kTrueColor:
        sketch_.props.color = Color::fromRawValue(f.integer());
        break;
    case kLayer:
        setLayer(f.integer());
        break;
    case kLinetype:
        setLinetype(f.integer());
        break;
    case kLineweight: {
        const auto value = std::int32_t(f.integer());
        sketch_.props.lineweight =
            std::int16_t(value < -3 || value > 211 ? kLineweightDefault : value);
        break;
    }
    case kLinetypeScale: {
        const double scale = f.real();
        sketch_.props.linetypeScale = std::isfinite(scale) ? float(scale) : 1.0f;
        break;
    }
    case kFill:
        fill_ = f.integer() != 0;
        break;
    case kPushTransform:
    case kPushTransform2:
        pushTransform(f);
        break;
    case kPopTransform:
        if (transforms_.size() > 1)
            transforms_.pop_back();
        break;
    case kLwPolyline:
        lwPolyline(f);
        break;
    default:
        break; // extents, markers, clipping, materials: nothing to draw
    }
}

void Painter::circle(const Vec3& center, double radius, const Vec3& axis) {
    const Vec3 n = normal(axis);
    const Ocs plane = Ocs::fromNormal(n);
    const double scale = length(transform().direction(plane.xAxis));
    const Vec3 c = point(center);
    if (fill_) {
        std::vector<Vec3> ring;
        constexpr int kSides = 72;
        for (int i = 0; i < kSides; ++i) {
            const double t = 2 * std::numbers::pi * i / kSides;
            ring.push_back(add(c, add(scaled(plane.xAxis, radius * scale * std::cos(t)),
                                      scaled(plane.yAxis, radius * scale * std::sin(t)))));
        }
        sketch_.filled(ring);
    }
    sketch_.circle(c, radius * scale, n);
}

void Painter::arc(const Vec3& center, double radius, const Vec3& axis, const Vec3& startVector,
                  double sweep, std::uint32_t arcType) {
    const Vec3 n = normal(axis);
    const Ocs plane = Ocs::fromNormal(n);
    const Vec3 start = plane.fromWorld(transform().direction(startVector));
    const double scale = length(transform().direction(normalized(startVector)));
    double a0 = std::atan2(start.y, start.x), a1 = a0 + sweep;
    if (a1 < a0)
        std::swap(a0, a1);
    const Vec3 c = point(center);
    const double r = radius * scale;
    sketch_.arc(c, r, a0, a1, n);
    auto at = [&](double a) {
        return add(c,
                   add(scaled(plane.xAxis, r * std::cos(a)), scaled(plane.yAxis, r * std::sin(a))));
    };
    if (arcType == 1) { // a sector: closed through the centre
        sketch_.line(c, at(a0));
        sketch_.line(c, at(a1));
    } else if (arcType == 2) { // a chord closes it
        sketch_.line(at(a0), at(a1));
    }
}

// The circle through three points, or the arc from the first through the
// second to the third.
void Painter::threePointCurve(const Vec3& a, const Vec3& b, const Vec3& c, bool whole) {
    const Vec3 pa = point(a), pb = point(b), pc = point(c);
    const Vec3 ab = subtract(pb, pa), ac = subtract(pc, pa);
    const Vec3 n = cross(ab, ac);
    const double nn = dot(n, n);
    if (!(nn > 0) || !std::isfinite(nn)) {
        sketch_.line(pa, pc);
        return;
    }
    // The circumcentre of the triangle.
    const Vec3 toCenter =
        scaled(add(scaled(cross(n, ab), dot(ac, ac)), scaled(cross(ac, n), dot(ab, ab))), 0.5 / nn);
    const Vec3 center = add(pa, toCenter);
    const double radius = length(toCenter);
    const Vec3 unit = normalized(n, {0, 0, 1});
    if (whole) {
        sketch_.circle(center, radius, unit);
        return;
    }
    // The points run counter-clockwise about the normal of a, b, c.
    const Ocs plane = Ocs::fromNormal(unit);
    auto angle = [&](const Vec3& p) {
        const Vec3 local = plane.fromWorld(subtract(p, center));
        return std::atan2(local.y, local.x);
    };
    sketch_.arc(center, radius, angle(pa), angle(pc), unit);
}

void Painter::outline(const std::vector<Vec3>& list, bool closed) {
    if (list.size() < 2)
        return;
    if (closed && fill_)
        sketch_.filled(list);
    sketch_.polyline(list, closed);
}

// A grid of rows x columns vertices, drawn as its rows and columns.
void Painter::mesh(Fields& f) {
    const std::uint32_t rows = f.integer(), columns = f.integer();
    const auto vertices = points(f.points(
        std::uint32_t(std::min<std::uint64_t>(std::uint64_t(rows) * columns, UINT32_MAX))));
    if (vertices.size() != std::uint64_t(rows) * columns)
        return;
    std::vector<Vec3> line;
    for (std::uint32_t row = 0; row < rows; ++row) {
        line.assign(vertices.begin() + std::ptrdiff_t(row) * columns,
                    vertices.begin() + std::ptrdiff_t(row + 1) * columns);
        outline(line, false);
    }
    for (std::uint32_t column = 0; column < columns; ++column) {
        line.clear();
        for (std::uint32_t row = 0; row < rows; ++row)
            line.push_back(vertices[std::size_t(row) * columns + column]);
        outline(line, false);
    }
}

// Vertices, then faces as a count of vertex numbers (negative for a hole)
// and the numbers.
void Painter::shell(Fields& f) {
    const auto vertices = points(f.points(f.integer()));
    const std::uint32_t entries = f.integer();
    std::vector<Vec3> face;
    for (std::uint32_t read = 0; read < entries;) {
        const auto count = std::uint32_t(std::abs(std::int64_t(std::int32_t(f.integer()))));
        face.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t index = f.integer();
            if (index < vertices.size())
                face.push_back(vertices[index]);
        }
        outline(face, true);
        read += count + 1;
    }
}

void Painter::lwPolyline(Fields& f) {
    f.integer(); // the size of the coded entity
    auto& pool = sketch_.drawing().polyVertices;
    LwPolyline coded;
    const Vec3 axis = readLwPolylineFields(f.bits(), pool, coded);
    std::vector<PolyVertex> vertices(pool.begin() + coded.vertices.first,
                                     pool.begin() + coded.vertices.first + coded.vertices.count);
    pool.resize(coded.vertices.first);
    // The vertices lie in the plane of the normal; the transform moves them.
    const Ocs from = Ocs::fromNormal(normalized(axis, {0, 0, 1}));
    const Vec3 n = normal(axis);
    const Ocs to = Ocs::fromNormal(n);
    double elevation = coded.elevation;
    for (PolyVertex& v : vertices) {
        const Vec3 local = to.fromWorld(point(from.toWorld(v.position)));
        elevation = local.z;
        v.position = local;
    }
    sketch_.polyline(vertices, coded.closed, n, elevation, coded.constantWidth);
}

TextCommand Painter::readText(Fields& f, bool unicode, bool extended) {
    TextCommand t;
    t.start = f.point();
    t.normal = f.point();
    t.direction = f.point();
    auto readString = [&] { return unicode ? f.unicodeText() : f.text(); };
    if (!extended) {
        t.height = f.real();
        t.widthFactor = f.real();
        t.oblique = f.real();
        t.content = readString();
        return t;
    }
    t.content = readString();
    f.integer(); // length
    f.integer(); // raw
    t.height = f.real();
    t.widthFactor = f.real();
    t.oblique = f.real();
    f.real(); // tracking
    t.backward = f.integer() != 0;
    t.upsideDown = f.integer() != 0;
    for (int i = 0; i < 3; ++i)
        f.integer(); // vertical, underlined, overlined
    if (unicode) {
        for (int i = 0; i < 4; ++i)
            f.integer(); // bold, italic, character set, pitch
        readString();    // typeface
    }
    t.font = readString();
    return t;
}

void Painter::text(const TextCommand& t) {
    const Vec3 n = normal(t.normal);
    const Ocs plane = Ocs::fromNormal(n);
    const Vec3 direction = plane.fromWorld(transform().direction(t.direction));
    const double scale = length(transform().direction(normalized(t.direction)));
    TextData data;
    data.insertion = plane.fromWorld(point(t.start));
    data.alignmentPoint = data.insertion;
    data.height = t.height * scale;
    data.rotation = std::atan2(direction.y, direction.x);
    data.widthFactor = t.widthFactor;
    data.oblique = t.oblique;
    data.backward = t.backward;
    data.upsideDown = t.upsideDown;
    data.content = sketch_.builder().intern(t.content);
    if (!t.font.empty()) {
        const auto& styles = sketch_.drawing().textStyles;
        for (std::size_t i = 0; i < styles.size(); ++i)
            if (upperName(sketch_.drawing().text(styles[i].fontFile)) == upperName(t.font)) {
                data.style = TextStyleIndex(i);
                break;
            }
    }
    sketch_.text(data, n);
}

void Painter::pushTransform(Fields& f) {
    Transform pushed;
    for (std::size_t i = 0; i < 12; ++i)
        pushed.m[i] = f.real();
    for (double v : pushed.m)
        if (!std::isfinite(v))
            f.bits().fail("a transform that is not finite");
    if (transforms_.size() >= kMaxTransforms)
        f.bits().fail("transforms nested too deep");
    transforms_.push_back(transform().after(pushed));
}

void Painter::setLayer(std::uint32_t index) {
    const auto& layers = sketch_.drawing().layers;
    if (index < layers.size())
        sketch_.props.layer = LayerIndex(index);
}

// Files list ByBlock, ByLayer and Continuous first; the model keeps them as
// its first three in another order, the others in the file's.
void Painter::setLinetype(std::uint32_t index) {
    constexpr std::array<LinetypeIndex, 3> kBuiltIn = {kLinetypeByBlock, kLinetypeByLayer,
                                                       kLinetypeContinuous};
    if (index < kBuiltIn.size())
        sketch_.props.linetype = kBuiltIn[index];
    else if (index < sketch_.drawing().linetypes.size())
        sketch_.props.linetype = LinetypeIndex(index);
}

} // namespace

bool isProxyGraphics(std::span<const std::uint8_t> stream) {
    if (stream.size() < 8)
        return false;
    BitReader header(stream);
    const std::uint32_t size = header.rawLong();
    return size >= 8 && size <= stream.size();
}

void drawProxyGraphics(std::span<const std::uint8_t> stream, BlockSketch& sketch,
                       const ProxyGraphicsCodings& codings) {
    if (!isProxyGraphics(stream))
        return;
    Painter painter(sketch, codings);
    std::size_t at = 8;
    try {
        while (stream.size() - at >= 8) {
            BitReader command(stream.subspan(at, 8));
            const std::uint32_t size = command.rawLong(), code = command.rawLong();
            if (size < 8 || size > stream.size() - at)
                break;
            Fields fields(stream.subspan(at + 8, size - 8), codings);
            painter.run(code, fields);
            at += size;
        }
    } catch (const ReadError&) {
        // A command that breaks off ends the drawing; what came before stays.
    }
}

} // namespace cad::dwg
