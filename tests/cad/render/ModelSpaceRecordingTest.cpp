// Model space recorded in two halves on two threads and joined equals model
// space recorded whole on one, primitive by primitive, with the budget cutting
// where it cuts a whole recording.

#include "cad/render/ModelSpaceRecording.h"
#include "DrawingFixture.h"
#include "cad/render/FrontEnd.h"

#include <gtest/gtest.h>

namespace cad::render {
namespace {

using namespace test;

// The second half starts at i = 12000, and both budgets below are derived from this count: 18000
// and 8000 primitives.
constexpr int kEntities = 24000; // enough to be recorded in halves

// Lines, circles, arcs, filled quads, block references and texts; the second
// half's texts use a style and characters (CJK) the first half never does.
Drawing mixedDrawing() {
    return makeDrawing([](DrawingBuilder& b) {
        TextStyle latin;
        // Only the second half's style names a TrueType file and a big font, so the two halves
        // load different fonts into their catalogs before being joined.
        latin.fontFile = b.intern("txt");
        const TextStyleIndex first = b.defineTextStyle("LATIN", latin);
        TextStyle other;
        other.fontFile = b.intern("arial.ttf");
        other.bigFontFile = b.intern("gbcbig.shx");
        const TextStyleIndex second = b.defineTextStyle("OTHER", other);
        b.beginBlock("MARK", Block{});
        b.add(line({0, 0}, {1, 1}));
        b.endBlock();
        for (int i = 0; i < kEntities; ++i) {
            // Spreads positions over 1000 x 700 units: for example, i = 30 gives x = 1110 % 1000 =
            // 110 and y = 2730 % 700 = 630.
            const double x = (i * 37) % 1000, y = (i * 91) % 700;
            const bool secondHalf = i >= kEntities / 2;
            // Since 12000 is a multiple of 6, each half holds 2000 entities of each of the six
            // kinds.
            switch (i % 6) {
            case 0:
                // Only multiples of 6 reach this case, but 6 and 7 share no factor, so the colour
                // indices 1 to 7 all occur.
                b.add(line({x, y}, {x + 5, y + 3}, Color::fromIndex(std::uint8_t(1 + i % 7))));
                break;
            case 1: {
                Circle c;
                c.center = {x, y, 0};
                c.radius = 1 + i % 5;
                b.add(c);
                break;
            }
            case 2: {
                Arc a;
                a.center = {x, y, 0};
                a.radius = 2;
                a.startAngle = i % 360;
                a.endAngle = (i * 7) % 360;
                b.add(a);
                break;
            }
            case 3: {
                Solid s;
                // A 2 x 2 square whose corners are listed in Z order: the two lower corners, then
                // the two upper ones.
                s.corners = {Vec3{x, y, 0}, Vec3{x + 2, y, 0}, Vec3{x, y + 2, 0},
                             Vec3{x + 2, y + 2, 0}};
                b.add(s);
                break;
            }
            case 4:
                b.add(insertOf(b, "MARK", {x, y, 0}));
                break;
            default: {
                Text t;
                t.text.insertion = {x, y, 0};
                t.text.height = 2;
                t.text.style = secondHalf ? second : first;
                t.text.content = b.intern(secondHalf ? "门 D-12" : "Room 101");
                b.add(t);
                break;
            }
            }
        }
    });
}

void expectSameRecording(const Recording& a, const FontCatalog& fontsA, const Recording& b,
                         const FontCatalog& fontsB) {
    // The sizes are checked first so that a's indices are in range for b; the ASSERTs stop at the
    // first differing primitive and name its index.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Primitive& p = a.primitives()[i];
        const Primitive& q = b.primitives()[i];
        ASSERT_EQ(p.kind, q.kind) << "primitive " << i;
        ASSERT_EQ(p.ink, q.ink) << "primitive " << i;
        ASSERT_EQ(p.source, q.source) << "primitive " << i;
        ASSERT_EQ(p.closed, q.closed) << "primitive " << i;
        // std::equal over both ranges also fails when the point counts differ.
        const auto pointsA = a.pointsOf(p), pointsB = b.pointsOf(q);
        ASSERT_TRUE(std::equal(pointsA.begin(), pointsA.end(), pointsB.begin(), pointsB.end()))
            << "primitive " << i;
        // For a polygon, ringSizes holds the ring count at aux, followed by one size per ring. The
        // aux offsets themselves may differ between the two recordings; only what they point at is
        // compared.
        if (p.kind == PrimitiveKind::Polygon) {
            const std::uint32_t rings = a.ringSizes()[p.aux];
            ASSERT_EQ(rings, b.ringSizes()[q.aux]) << "primitive " << i;
            for (std::uint32_t r = 1; r <= rings; ++r)
                ASSERT_EQ(a.ringSizes()[p.aux + r], b.ringSizes()[q.aux + r]);
        }
        if (p.kind == PrimitiveKind::Text) {
            const TextRun& runA = a.texts()[p.aux];
            const TextRun& runB = b.texts()[q.aux];
            ASSERT_EQ(runA.text, runB.text) << "primitive " << i;
            ASSERT_EQ(runA.advance, runB.advance) << "primitive " << i;
            ASSERT_EQ(runA.toWorld.map(1, 1), runB.toWorld.map(1, 1)) << "primitive " << i;
            // Each run's font is resolved in its own recording's catalog, so the fonts must match
            // even where their indices differ.
            ASSERT_EQ(fontsA.font(runA.font), fontsB.font(runB.font)) << "primitive " << i;
            ASSERT_EQ(fontsA.capHeight(runA.font), fontsB.capHeight(runB.font));
        }
    }
    EXPECT_EQ(a.bounds().minX, b.bounds().minX);
    EXPECT_EQ(a.bounds().maxY, b.bounds().maxY);
}

TEST(ModelSpaceRecording, HalvesOnTwoThreadsJoinIntoTheWholeRecording) {
    const Drawing drawing = mixedDrawing();
    struct Case {
        const char* what;
        SceneLimits limits;
    };
    SceneLimits tight; // the whole fits, half of it does not: recorded again whole
    // The multiplication is done in size_t: 24000 * 3 / 4 = 18000.
    tight.drawing.primitives = std::size_t(kEntities) * 3 / 4;
    SceneLimits cut; // not even the whole fits
    cut.drawing.primitives = kEntities / 3;
    for (const Case& c :
         {Case{"default budget", {}}, Case{"tight budget", tight}, Case{"budget cut", cut}}) {
        SCOPED_TRACE(c.what);
        Recording whole;
        FontCatalog wholeFonts;
        FrontEnd frontEnd(drawing, whole, wholeFonts, c.limits, {});
        frontEnd.drawModelSpace();
        Recording joined;
        FontCatalog joinedFonts;
        // The joined recording must report truncation exactly when the single FrontEnd pass above
        // did.
        const bool truncated = recordModelSpace(drawing, joined, joinedFonts, c.limits, {});
        EXPECT_EQ(truncated, frontEnd.truncated());
        expectSameRecording(whole, wholeFonts, joined, joinedFonts);
    }
}

} // namespace
} // namespace cad::render
