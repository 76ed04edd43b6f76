/*
 * Computes the XY bounding box of a drawing's model space. ExtentsCalculator walks the model-space
 * entity references and skips invisible entities and those on frozen layers. It hands each
 * remaining entity to a Visitor, which adds the entity's points, arcs, text rectangles or placed
 * block boxes to one Box2 and maps object-coordinate geometry into world coordinates. Block boxes
 * are computed on first use and cached by index. A per-block state and a nesting counter stop
 * self-reference and deep nesting. Any result holding a non-finite bound is dropped as empty.
 */
#include "cad/Extents.h"

#include "cad/Ocs.h"
#include "cad/SplineCurve.h"
#include "cad/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Texts are measured without their fonts (see TextMetrics.h); descenders reach
// this much of the height below the baseline.
constexpr double kDescent = 0.3;
// Depth of nested block() calls at which it stops descending and returns an empty box.
constexpr int kMaxNesting = 64;

// An empty Box2 holds infinities, so it fails here as well, and entity() then returns an empty box
// just the same.
bool finite(const Box2& box) {
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
           std::isfinite(box.maxY);
}

// The points of center + a cos t + b sin t for t from t0 over `sweep` that bound
// it; a sweep that is not in (0, 2 pi) is the whole ellipse.
void addEllipseArc(Box2& box, const Vec3& center, const Vec3& a, const Vec3& b, double t0,
                   double sweep) {
    auto at = [&](double t) {
        box.add(add(center, add(scaled(a, std::cos(t)), scaled(b, std::sin(t)))));
    };
    // fmod of an infinite or NaN angle gives NaN, which the next test turns into the whole
    // ellipse.
    t0 = std::fmod(t0, kTwoPi);
    // Written as a negation so that a NaN sweep, which fails both comparisons, also falls back to
    // the full turn.
    if (!(sweep > 0 && sweep < kTwoPi) || !std::isfinite(t0)) {
        t0 = 0;
        sweep = kTwoPi;
    }
    at(t0);
    // Each candidate below is kept only when its offset from t0, wrapped into [0, 2 pi), is within
    // the sweep. For a circle of radius r (a = (r,0,0), b = (0,r,0)) the candidates are 0, pi,
    // pi/2 and 3 pi/2, and a quarter arc from 0 keeps 0 and pi/2.
    at(t0 + sweep);
    // Where x or y of the ellipse is extreme: at t and t + pi for each.
    for (double extreme : {std::atan2(b.x, a.x), std::atan2(b.y, a.y)})
        for (double t : {extreme, extreme + std::numbers::pi})
            if (std::fmod(std::fmod(t - t0, kTwoPi) + kTwoPi, kTwoPi) <= sweep)
                at(t);
}

// The counter-clockwise sweep from start to end, in (0, 2 pi] (NaN for angles
// too large to tell, which addEllipseArc takes as the whole ellipse).
double sweepOf(double start, double end) {
    // fmod keeps the sign of end - start, and a non-positive result gets a full turn added. Equal
    // angles therefore give 2 pi, and start 3 pi/2 with end pi/2 gives -pi + 2 pi = pi.
    double sweep = std::fmod(end - start, kTwoPi);
    if (sweep <= 0)
        sweep += kTwoPi;
    return sweep;
}

// The box of a box in an object coordinate system at height z.
Box2 toWorld(const Box2& box, const Ocs& ocs, double z = 0) {
    // Empty boxes stay empty and an identity system needs no mapping. Otherwise the four corners
    // are mapped and boxed again, which covers the tilted rectangle.
    if (box.empty() || ocs.identity)
        return box;
    Box2 out;
    for (double x : {box.minX, box.maxX})
        for (double y : {box.minY, box.maxY})
            out.add(ocs.toWorld(Vec3{x, y, z}));
    return out;
}

// Polyline vertices in their plane, bulge arcs and widths included.
void addPolyVertices(Box2& box, std::span<const PolyVertex> vertices, bool closed) {
    // Only the largest half width of any vertex is kept, and it widens the whole outline once at
    // the end rather than each segment.
    double halfWidth = 0;
    Box2 line;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& v = vertices[i];
        line.add(v.position);
        halfWidth = std::max({halfWidth, std::fabs(v.startWidth) / 2, std::fabs(v.endWidth) / 2});
        const bool last = i + 1 == vertices.size();
        // The last vertex of an open polyline starts no segment, so its bulge is ignored.
        if (v.bulge == 0 || (last && !closed))
            continue;
        const auto& p = v.position;
        const auto& q = vertices[last ? 0 : i + 1].position;
        const double cx = q.x - p.x, cy = q.y - p.y;
        const double chord = std::hypot(cx, cy);
        // Coincident vertices give no arc; the division by chord below needs it nonzero.
        if (chord == 0)
            continue;
        const double b = v.bulge;
        // The centre lies on the chord's perpendicular bisector.
        const double d = chord * (1 - b * b) / (4 * b);
        // d is the signed distance of the centre from the chord midpoint along the left normal
        // (-cy, cx) / chord. With b = 1 (a half circle) d is 0 and the centre is the midpoint;
        // with chord 2 and b = 0.5, d = 2 * 0.75 / 2 = 0.75.
        const Vec3 center{(p.x + q.x) / 2 - cy / chord * d, (p.y + q.y) / 2 + cx / chord * d, 0};
        const double radius = std::hypot(p.x - center.x, p.y - center.y);
        double from = std::atan2(p.y - center.y, p.x - center.x);
        double to = std::atan2(q.y - center.y, q.x - center.x);
        // A negative bulge runs clockwise from p to q, which is the same arc counter-clockwise
        // from q to p.
        if (b < 0)
            std::swap(from, to);
        addEllipseArc(line, center, Vec3{radius, 0, 0}, Vec3{0, radius, 0}, from,
                      sweepOf(from, to));
    }
    if (halfWidth > 0)
        line = line.grownBy(halfWidth);
    box.add(line);
}

// The advance of single-line text, leaving out the file's control codes
// (%%d, %%p, %%c draw one character; %%o, %%u switch lines over and under).
double singleLineAdvance(std::string_view text) {
    // Text between control codes is measured in pieces with textAdvance, and each drawing code
    // adds one digit's advance.
    double advance = 0;
    std::size_t start = 0;
    // The bound needs a code character after the two percent signs, so a trailing "%%" is measured
    // as ordinary text.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '%' || text[i + 1] != '%')
            continue;
        advance += textAdvance(text.substr(start, i - start));
        // Setting bit 0x20 lowercases ASCII letters, so %%O and %%o are both treated as the same
        // code.
        const char code = char(text[i + 2] | 0x20);
        if (code != 'o' && code != 'u')
            advance += characterAdvance(U'0');
        start = i + 3;
        // Together with the loop's increment this resumes just after the code character.
        i += 2;
    }
    return advance + textAdvance(text.substr(start));
}

// The advance of the longest line and the number of lines of MTEXT content,
// measured after the inline formatting codes are taken out.
void measureMText(std::string_view text, double& longest, std::size_t& lines) {
    // Lines starts at 1, so empty content still counts as one line of zero advance.
    longest = 0;
    lines = 1;
    std::string line;
    auto endLine = [&] {
        longest = std::max(longest, textAdvance(line));
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}')
            continue;
        // A backslash as the last character is kept as text, since no code follows it.
        if (c != '\\' || i + 1 >= text.size()) {
            line += c;
            continue;
        }
        const char code = text[++i];
        if (code == 'P' || code == 'X') {
            endLine();
            ++lines;
        } else if (std::string_view("fFHWQTACpa").find(code) != std::string_view::npos) {
            const auto end = text.find(';', i); // codes with an argument up to ';'
            // i lands on the ';' so the loop's increment passes it; with no ';' the rest of the
            // text is dropped.
            i = end == std::string_view::npos ? text.size() : end;
        } else if (std::string_view("LlOoKk").find(code) == std::string_view::npos) {
            line += code; // an escaped character such as \\ or \{
        }
    }
    endLine();
}

// A rectangle [x0, x1] x [y0, y1] turned by `rotation` and moved to `origin`.
void addRotatedRect(Box2& box, const Vec3& origin, double rotation, double x0, double x1, double y0,
                    double y1) {
    const double c = std::cos(rotation), s = std::sin(rotation);
    for (double x : {x0, x1})
        for (double y : {y0, y1})
            box.add(origin.x + x * c - y * s, origin.y + x * s + y * c);
}

Box2 textBox(const Drawing& d, const TextData& t) {
    Box2 box;
    // The width is the height times the width factor times the measured advance, plus the top
    // edge's shift from the oblique angle. The clamp to ±1.4 rad keeps tan bounded, at about 5.8.
    const double h = std::fabs(t.height);
    const double width = h * std::fabs(t.widthFactor) * singleLineAdvance(d.text(t.content)) +
                         h * std::fabs(std::tan(std::clamp(t.oblique, -1.4, 1.4)));
    const bool leftBaseline = t.hAlign == TextHAlign::Left && t.vAlign == TextVAlign::Baseline;
    // Aligned and fitted texts span the insertion-to-alignment distance instead of their measured
    // width, along that direction.
    if (t.hAlign == TextHAlign::Aligned || t.hAlign == TextHAlign::Fit) {
        const double dx = t.alignmentPoint.x - t.insertion.x;
        const double dy = t.alignmentPoint.y - t.insertion.y;
        addRotatedRect(box, t.insertion, std::atan2(dy, dx), 0, std::hypot(dx, dy), -kDescent * h,
                       h);
        return box;
    }
    // Only left-and-baseline text is anchored at the insertion point; every other alignment uses
    // the alignment point.
    const Vec3& anchor = leftBaseline ? t.insertion : t.alignmentPoint;
    double x0 = 0;
    if (t.hAlign == TextHAlign::Center || t.hAlign == TextHAlign::Middle)
        x0 = -width / 2;
    else if (t.hAlign == TextHAlign::Right)
        x0 = -width;
    double y0 = -kDescent * h;
    // Middle horizontal alignment also centres the text vertically, whatever vAlign says.
    if (t.vAlign == TextVAlign::Middle || t.hAlign == TextHAlign::Middle)
        y0 = -h / 2 - kDescent * h;
    else if (t.vAlign == TextVAlign::Top)
        y0 = -h - kDescent * h;
    else if (t.vAlign == TextVAlign::Bottom)
        y0 = -kDescent * h;
    // The box is h plus the descent tall. For Top with h = 2, y0 = -2.6 and the top edge lands
    // exactly on the anchor.
    addRotatedRect(box, anchor, t.rotation, x0, x0 + width, y0, y0 + h + kDescent * h);
    return box;
}

Box2 mtextBox(const Drawing& d, const MText& m) {
    double longest = 0;
    std::size_t paragraphs = 1;
    measureMText(d.text(m.content), longest, paragraphs);
    const double h = std::fabs(m.height);
    double width = h * longest;
    double lines = double(paragraphs);
    // Wrapping is estimated as floor(width / rectWidth) extra lines, so a 25-unit line in a
    // 10-unit box adds 2.
    if (m.rectWidth > 0 && width > m.rectWidth) {
        // Long lines wrap at the box width.
        lines += std::floor(width / m.rectWidth);
        width = m.rectWidth;
    }
    // The line pitch is 1.667 times the height, scaled by the spacing factor, which counts as 1
    // when it is not positive.
    const double spacing = 1.667 * h * (m.lineSpacingFactor > 0 ? m.lineSpacingFactor : 1);
    const double height = h + spacing * (lines - 1) + kDescent * h;
    // Attachments 1 to 9 form a 3 by 3 grid: column 0 left, 1 centre, 2 right; row 0 top, 1
    // middle, 2 bottom. Attachment 5 gives x0 = -width / 2 and y1 = height / 2.
    const int column = (m.attachment - 1) % 3, row = (m.attachment - 1) / 3;
    const double x0 = -width * column / 2.0;
    const double y1 = height * row / 2.0;
    Box2 box;
    // The rectangle is turned by the direction vector and added without any OCS mapping.
    addRotatedRect(box, m.insertion, std::atan2(m.direction.y, m.direction.x), x0, x0 + width,
                   y1 - height, y1);
    return box;
}

} // namespace

// Gathers one entity's box. It reaches back to the calculator for block boxes and for whether the
// entity sits inside a block.
struct ExtentsCalculator::Visitor {
    ExtentsCalculator& calc;
    const Drawing& d;
    Box2 box;

    // The entity's plane comes from its extrusion vector.
    Ocs ocs(const EntityProps& p) const { return Ocs::fromNormal(d.extrusion(p)); }
    void inOcs(const EntityProps& p, const Box2& local, double z = 0) {
        box.add(toWorld(local, ocs(p), z));
    }

    void operator()(const Line& e) {
        box.add(e.start);
        box.add(e.end);
    }
    // Unbounded lines and viewports add nothing to the extents.
    void operator()(const InfiniteLine&) {}
    void operator()(const Viewport&) {}
    void operator()(const Point& e) { box.add(e.position); }
    void operator()(const Circle& e) {
        Box2 local;
        local.add(e.center.x - e.radius, e.center.y - e.radius);
        local.add(e.center.x + e.radius, e.center.y + e.radius);
        // The square around the circle is built in its plane at the centre's z, then mapped to
        // world coordinates.
        inOcs(e.props, local, e.center.z);
    }
    void operator()(const Arc& e) {
        Box2 local;
        addEllipseArc(local, e.center, Vec3{e.radius, 0, 0}, Vec3{0, e.radius, 0}, e.startAngle,
                      sweepOf(e.startAngle, e.endAngle));
        inOcs(e.props, local, e.center.z);
    }
    void operator()(const Ellipse& e) {
        // The minor axis is extrusion × major axis scaled by the ratio. The result is already in
        // world coordinates, so no OCS mapping follows.
        const Vec3 minor = scaled(cross(d.extrusion(e.props), e.majorAxis), e.ratio);
        addEllipseArc(box, e.center, e.majorAxis, minor, e.startParam,
                      sweepOf(e.startParam, e.endParam));
    }
    void operator()(const LwPolyline& e) {
        Box2 local;
        addPolyVertices(local, Drawing::slice(d.polyVertices, e.vertices), e.closed);
        inOcs(e.props, local, e.elevation);
    }
    void operator()(const Polyline& e) {
        const auto vertices = Drawing::slice(d.polyVertices, e.vertices);
        // Any kind other than a 2D polyline has world-coordinate vertices and only they are added,
        // with no bulges or widths.
        if (e.kind != PolylineKind::Polyline2D) {
            for (const auto& v : vertices)
                box.add(v.position);
            return;
        }
        Box2 local;
        addPolyVertices(local, vertices, e.closed);
        // A 2D polyline's plane height is taken from its first vertex.
        inOcs(e.props, local, vertices.empty() ? 0 : vertices.front().position.z);
    }
    void operator()(const Spline& e) {
        const auto controls = Drawing::slice(d.points3, e.controlPoints);
        const auto curve = sampleSpline(e.degree, Drawing::slice(d.reals, e.knots), controls,
                                        Drawing::slice(d.reals, e.weights), 16);
        // When sampling returns no points, the control points are used instead; fit points are
        // added either way.
        for (const auto& p : curve.empty() ? controls : std::span<const Vec3>(curve))
            box.add(p);
        for (const auto& p : Drawing::slice(d.points3, e.fitPoints))
            box.add(p);
    }
    void operator()(const Text& e) { inOcs(e.props, textBox(d, e.text)); }
    void operator()(const Attrib& e) {
        // Attributes with flag bit 1 set are left out.
        if (!(e.flags & 1))
            inOcs(e.props, textBox(d, e.text));
    }
    void operator()(const AttDef& e) {
        // Attribute definitions count only when they are not inside a block being measured.
        if (!calc.insideBlock_)
            inOcs(e.props, textBox(d, e.text));
    }
    void operator()(const MText& e) { box.add(mtextBox(d, e)); }
    void operator()(const Insert& e) {
        // Attached attributes count even when the block is missing or has an empty box.
        for (const auto& attrib : Drawing::slice(d.store<Attrib>(), e.attribs))
            (*this)(attrib);
        if (e.block == kNoBlock)
            return;
        const Block& block = d.blocks[e.block];
        const Box2 inner = calc.block(e.block);
        if (inner.empty())
            return;
        const double c = std::cos(e.rotation), s = std::sin(e.rotation);
        const Ocs system = ocs(e.props);
        // Each block point is taken relative to the block base, scaled, shifted to its array copy,
        // rotated, moved to the insertion point and mapped from the OCS.
        auto place = [&](double x, double y, double dx, double dy) {
            const double px = (x - block.base.x) * e.scale.x + dx;
            const double py = (y - block.base.y) * e.scale.y + dy;
            box.add(system.toWorld(Vec3{e.insertion.x + px * c - py * s,
                                        e.insertion.y + px * s + py * c, e.insertion.z}));
        };
        // Array copies differ only by a shift, so the first and last column and row bound them
        // all; only those four copies' corners are placed.
        const double lastColumn = (e.columns - 1) * e.columnSpacing;
        const double lastRow = (e.rows - 1) * e.rowSpacing;
        for (double dx : {0.0, lastColumn})
            for (double dy : {0.0, lastRow})
                for (double x : {inner.minX, inner.maxX})
                    for (double y : {inner.minY, inner.maxY})
                        place(x, y, dx, dy);
    }
    void operator()(const Dimension& e) {
        // A dimension drawn by a block takes that block's box; otherwise its defining points are
        // used.
        if (e.block != kNoBlock) {
            box.add(calc.block(e.block));
            return;
        }
        box.add(e.definitionPoint);
        for (const auto& p : e.points)
            box.add(p);
    }
    void operator()(const Leader& e) {
        for (const auto& p : Drawing::slice(d.points3, e.vertices))
            box.add(p);
    }
    void operator()(const Hatch& e) {
        Box2 local;
        for (const auto& path : Drawing::slice(d.hatchPaths, e.paths))
            for (const auto& edge : Drawing::slice(d.hatchEdges, path.edges))
                addEdge(local, edge);
        inOcs(e.props, local, e.elevation);
    }
    // Hatch edges are 2D in the hatch's plane. Arcs and ellipses keep their centre in `start`, and
    // an ellipse keeps its major axis in `end`.
    void addEdge(Box2& local, const HatchEdge& edge) {
        const Vec3 center{edge.start.x, edge.start.y, 0};
        switch (edge.type) {
        case HatchEdgeType::Line:
            local.add(edge.start);
            local.add(edge.end);
            break;
        case HatchEdgeType::Arc:
            addEllipseArc(local, center, Vec3{edge.radius, 0, 0}, Vec3{0, edge.radius, 0},
                          edge.startAngle, sweepOf(edge.startAngle, edge.endAngle));
            break;
        case HatchEdgeType::Ellipse: {
            const Vec3 major{edge.end.x, edge.end.y, 0};
            // The minor axis is the major axis turned a quarter counter-clockwise and scaled by
            // `radius`, which holds the axis ratio here.
            const Vec3 minor{-major.y * edge.radius, major.x * edge.radius, 0};
            addEllipseArc(local, center, major, minor, edge.startAngle,
                          sweepOf(edge.startAngle, edge.endAngle));
            break;
        }
        // Spline edges are bounded by their control and fit points rather than a sampled curve.
        case HatchEdgeType::Spline:
            for (const auto& p : Drawing::slice(d.points2, edge.controlPoints))
                local.add(p);
            for (const auto& p : Drawing::slice(d.points2, edge.fitPoints))
                local.add(p);
            break;
        case HatchEdgeType::Polyline:
            addPolyVertices(local, Drawing::slice(d.polyVertices, edge.vertices), edge.closed);
            break;
        }
    }
    // SOLID and TRACE; a 3DFACE is in world coordinates.
    void operator()(const Quad& e) {
        Box2 local;
        for (const auto& p : e.corners)
            local.add(p);
        // The plane height is taken from the first corner.
        inOcs(e.props, local, e.corners[0].z);
    }
    void operator()(const Face3D& e) {
        for (const auto& p : e.corners)
            box.add(p);
    }
    void operator()(const RasterFrame& e) {
        const auto clip = Drawing::slice(d.points2, e.clip);
        // A clip of at least two points bounds the image. Type 1 with exactly two points is a
        // rectangle given by opposite corners in pixel coordinates.
        if (e.clipping && clip.size() >= 2) {
            if (e.clipType == 1 && clip.size() == 2) {
                for (double x : {clip[0].x, clip[1].x})
                    for (double y : {clip[0].y, clip[1].y})
                        box.add(rasterPixelToWorld(e, Vec2{x, y}));
            } else {
                for (const auto& p : clip)
                    box.add(rasterPixelToWorld(e, p));
            }
            return;
        }
        // Without a clip the frame is the parallelogram spanned by u and v from the insertion
        // point.
        const Vec3 u = scaled(e.uVector, e.pixelSize.x), v = scaled(e.vVector, e.pixelSize.y);
        box.add(e.insertion);
        box.add(add(e.insertion, u));
        box.add(add(e.insertion, v));
        box.add(add(add(e.insertion, u), v));
    }
    void operator()(const MLine& e) {
        for (const auto& v : Drawing::slice(d.mlineVertices, e.vertices)) {
            box.add(v.position);
            // Each line element lies at its offset along the vertex's miter direction.
            for (double offset : Drawing::slice(d.reals, v.elementOffsets))
                box.add(add(v.position, scaled(v.miter, offset)));
        }
    }
};

// Each block gets one cache slot and starts Unknown.
ExtentsCalculator::ExtentsCalculator(const Drawing& drawing)
    : drawing_(drawing), blockBoxes_(drawing.blocks.size()),
      blockStates_(drawing.blocks.size(), State::Unknown) {}

Box2 ExtentsCalculator::entity(EntityRef ref) {
    const auto& props = drawing_.props(ref);
    // Frozen layers are checked only for layer indexes within the table.
    if (props.invisible ||
        (props.layer < drawing_.layers.size() && drawing_.layers[props.layer].frozen))
        return {};
    Visitor visitor{*this, drawing_, {}};
    drawing_.visit(ref, [&visitor](const auto& e) { visitor(e); });
    return finite(visitor.box) ? visitor.box : Box2{};
}

// The previous flag is restored, so the flag stays set for nested blocks and is cleared again once
// the outermost block is done.
Box2 ExtentsCalculator::entityInBlock(EntityRef ref) {
    const bool outer = insideBlock_;
    insideBlock_ = true;
    const Box2 box = entity(ref);
    insideBlock_ = outer;
    return box;
}

Box2 ExtentsCalculator::block(BlockIndex index) {
    if (index >= blockStates_.size())
        return {};
    if (blockStates_[index] == State::Done)
        return blockBoxes_[index];
    // A block that (through others) holds itself adds nothing the second time;
    // very deep nesting is cut off rather than overrunning the stack.
    if (blockStates_[index] == State::Computing || nesting_ >= kMaxNesting)
        return {};
    // Marked Computing before descending, so a reference back to this block while it is measured
    // returns an empty box.
    blockStates_[index] = State::Computing;
    ++nesting_;
    Box2 box;
    for (const auto& ref : drawing_.entities(drawing_.blocks[index].entities))
        box.add(entityInBlock(ref));
    --nesting_;
    blockBoxes_[index] = box;
    blockStates_[index] = State::Done;
    return box;
}

Box2 ExtentsCalculator::modelSpace() {
    Box2 box;
    for (const auto& ref : drawing_.modelSpaceEntities())
        box.add(entity(ref));
    return box;
}

Box2 modelSpaceExtents(const Drawing& drawing) {
    return ExtentsCalculator(drawing).modelSpace();
}

} // namespace cad
