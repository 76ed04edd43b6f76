// The boxes of ellipse arcs and of polylines with bulges hold every point of
// their curves and no more than their ends and extremes need: checked against
// points sampled along the curves.

#include "cad/render/Curves.h"
#include "cad/render/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace cad::render {
namespace {

// An ellipse arc without its centre: the point at parameter t is centre + u cos t + v sin t, for t
// from t0 to t1; u and v need not be perpendicular or of equal length.
struct ArcCase {
    const char* what;
    Vec2 u, v;
    double t0, t1;
};

// Boxes 20001 points spaced evenly in t, both ends included; every sample lies on the arc, so this
// box can only fall short of the true one, for the whole circle by some 6e-8.
Box2 sampledBox(const Vec2& c, const ArcCase& arc) {
    Box2 box;
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = arc.t0 + (arc.t1 - arc.t0) * i / kSamples;
        box.add(c.x + arc.u.x * std::cos(t) + arc.v.x * std::sin(t),
                c.y + arc.u.y * std::cos(t) + arc.v.y * std::sin(t));
    }
    return box;
}

// Holds: each side reaches the sampled one, less 1e-12 for rounding. Fits: none lies further out
// than 1e-3 times the largest of 1, sampled width and sampled height; width 10 of the whole circle
// gives 0.01.
void expectHoldsAndFits(const Box2& box, const Box2& sampled) {
    const double slack = 1e-3 * std::max({1.0, sampled.width(), sampled.height()});
    EXPECT_LE(box.minX, sampled.minX + 1e-12);
    EXPECT_LE(box.minY, sampled.minY + 1e-12);
    EXPECT_GE(box.maxX, sampled.maxX - 1e-12);
    EXPECT_GE(box.maxY, sampled.maxY - 1e-12);
    EXPECT_NEAR(box.minX, sampled.minX, slack);
    EXPECT_NEAR(box.minY, sampled.minY, slack);
    EXPECT_NEAR(box.maxX, sampled.maxX, slack);
    EXPECT_NEAR(box.maxY, sampled.maxY, slack);
}

TEST(ArcBox, HoldsTheArcAndFitsItClosely) {
    constexpr double pi = std::numbers::pi;
    // The cases cross the axis extremes, wrap past 2π, run at negative parameters and turn
    // clockwise (mirrored: from u toward v the other way round). They also shear the axes and
    // flatten v to zero, so that arc is a segment.
    const ArcCase cases[] = {
        {"whole circle", {5, 0}, {0, 5}, 0, 2 * pi},
        {"whole rotated ellipse", {3, 4}, {-1, 0.75}, 0.3, 0.3 + 2 * pi},
        {"quarter in the first quadrant", {2, 0}, {0, 2}, 0.1, pi / 2 - 0.1},
        {"across the top", {2, 0}, {0, 2}, pi / 4, 3 * pi / 4},
        {"across the left and bottom", {2, 0}, {0, 2}, 0.9 * pi, 1.6 * pi},
        {"across the start of the turn", {2, 0}, {0, 2}, 1.8 * pi, 2.3 * pi},
        {"negative angles", {2, 0}, {0, 2}, -2.5, -0.5},
        {"almost whole", {2, 0}, {0, 2}, 0.2, 0.2 + 2 * pi - 1e-3},
        {"tiny", {7, 1}, {-1, 7}, 1.0, 1.0 + 1e-6},
        {"mirrored ellipse", {0, 3}, {5, 0}, 0.5, 2.5},
        {"sheared", {4, 1}, {3, 2}, -1, 3},
        {"flat", {4, 0}, {0, 0}, 0.5, 4},
    };
    // An off-origin centre catches boxes that are not moved by it.
    const Vec2 c{10, -20};
    for (const ArcCase& arc : cases) {
        SCOPED_TRACE(arc.what);
        expectHoldsAndFits(ellipseArcBox(c, arc.u, arc.v, arc.t0, arc.t1), sampledBox(c, arc));
    }
}

TEST(ArcBox, HoldsPolylinesWithBulgesAndFitsThemClosely) {
    const struct {
        const char* what;
        std::vector<Vec2> pairs; // vertex, (bulge, 0), ...
        bool closed;
    } cases[] = {
        {"quarter, counter-clockwise", {{10, 0}, {0.41421356, 0}, {0, 10}, {0, 0}}, false},
        {"quarter, clockwise", {{10, 0}, {-0.41421356, 0}, {0, 10}, {0, 0}}, false},
        {"half circle", {{-5, 3}, {1, 0}, {5, 3}, {0, 0}}, false},
        {"most of a circle", {{-5, 3}, {7.5, 0}, {5, 3}, {0, 0}}, false},
        {"most of a circle, clockwise", {{-5, 3}, {-7.5, 0}, {5, 3}, {0, 0}}, false},
        {"slant chord", {{1, 2}, {0.8, 0}, {7, -4}, {0, 0}}, false},
        {"nearly straight", {{0, 0}, {1e-8, 0}, {100, 30}, {0, 0}}, false},
        {"closed with two arcs",
         {{0, 0}, {1, 0}, {10, 0}, {0, 0}, {10, 5}, {-0.5, 0}, {0, 5}, {0, 0}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t vertices = c.pairs.size() / 2;
        std::vector<Vec2> sampled{c.pairs[0]};
        // Open paths have one segment fewer than vertices; closed ones wrap back to the first
        // through (i + 1) % vertices. Segment i bends by the x of pairs[2i + 1], tan of a quarter
        // of its swept angle: 0.41421356 for a quarter turn.
        for (std::size_t i = 0; i < (c.closed ? vertices : vertices - 1); ++i)
            appendBulgeSegment(sampled, c.pairs[2 * i], c.pairs[2 * ((i + 1) % vertices)],
                               c.pairs[2 * i + 1].x, 1e-4);
        Box2 sampledBox;
        for (const Vec2& p : sampled)
            sampledBox.add(p);
        expectHoldsAndFits(bulgePathBox(c.pairs, c.closed), sampledBox);
    }
}

} // namespace
} // namespace cad::render
