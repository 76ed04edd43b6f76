/*
 * Checks how dash patterns cut paths into dashes. A DashPattern takes elements (positive dashes,
 * negative gaps, zero dots) and a scale that multiplies them. appendDashes and appendDashedSpan
 * append each dash as a pair of points. The pattern runs on across corners and around a closed
 * path's last side. A span is measured from the pattern's origin, and a point limit stops output
 * with a false result.
 */
#include "cad/render/Dashes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cad::render {
namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// Groups the output in twos, one pair per dash; a trailing odd point is dropped.
std::vector<std::pair<Vec2, Vec2>> pairs(const std::vector<Vec2>& points) {
    std::vector<std::pair<Vec2, Vec2>> out;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        out.emplace_back(points[i], points[i + 1]);
    return out;
}

TEST(Dashes, PatternRunsOnAcrossCorners) {
    const double elements[] = {3, -1};
    const DashPattern pattern(elements, 1);
    const Vec2 path[] = {{0, 0}, {2, 0}, {2, 10}};
    std::vector<Vec2> out;
    appendDashes(out, path, false, pattern, kNoLimit);
    const auto dashes = pairs(out);
    // 3 along: 2 on the first leg, 1 on the second; then gap 1, dash 3 ...
    ASSERT_EQ(dashes.size(), 4u);
    // The first dash crosses the corner, so it comes out as one pair per leg, both meeting at (2,
    // 0).
    EXPECT_EQ(dashes[0].first, (Vec2{0, 0}));
    EXPECT_EQ(dashes[0].second, (Vec2{2, 0}));
    EXPECT_EQ(dashes[1].first, (Vec2{2, 0}));
    EXPECT_EQ(dashes[1].second, (Vec2{2, 1}));
    EXPECT_EQ(dashes[2].first, (Vec2{2, 2}));
    EXPECT_EQ(dashes[2].second, (Vec2{2, 5}));
    EXPECT_EQ(dashes[3].first, (Vec2{2, 6}));
    EXPECT_EQ(dashes[3].second, (Vec2{2, 9})); // and the gap 9..10 ends the path
}

TEST(Dashes, DotsAreZeroLengthPairs) {
    const double elements[] = {0, -1};
    // Scale 2 turns the gap of 1 into 2, so a path 7 long has dots at 0, 2, 4 and 6.
    const DashPattern pattern(elements, 2);
    const Vec2 path[] = {{0, 0}, {7, 0}};
    std::vector<Vec2> out;
    appendDashes(out, path, false, pattern, kNoLimit);
    const auto dots = pairs(out);
    ASSERT_EQ(dots.size(), 4u); // at 0, 2, 4, 6
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i].first, dots[i].second);
        EXPECT_EQ(dots[i].first.x, 2.0 * i);
    }
}

TEST(Dashes, ClosedPathsIncludeTheClosingSegment) {
    const double elements[] = {1, -1};
    const DashPattern pattern(elements, 1);
    const Vec2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    std::vector<Vec2> open, closed;
    appendDashes(open, square, false, pattern, kNoLimit);
    appendDashes(closed, square, true, pattern, kNoLimit);
    // The period is 2 on sides of 4. The open path, 12 long, has six dashes, starting at 0 through
    // 10; closing adds 4 more length and two dashes.
    EXPECT_EQ(pairs(open).size(), 6u);
    EXPECT_EQ(pairs(closed).size(), 8u);
}

TEST(Dashes, UnusablePatternsAreContinuous) {
    const double onlyDash[] = {5};
    const double zeros[] = {0, 0};
    const double withNan[] = {1, NAN};
    const double fine[] = {1, -1};
    // Each of these lacks a gap, has no length, holds NaN or scales to zero, so it cannot repeat
    // and is drawn solid.
    EXPECT_TRUE(DashPattern(onlyDash, 1).continuousFor(100));
    EXPECT_TRUE(DashPattern(zeros, 1).continuousFor(100));
    EXPECT_TRUE(DashPattern(withNan, 1).continuousFor(100));
    EXPECT_TRUE(DashPattern(fine, 0).continuousFor(100));
    EXPECT_TRUE(DashPattern().continuousFor(100));
    EXPECT_FALSE(DashPattern(fine, 1).continuousFor(100));
    // Far more repeats than could be seen: drawn solid.
    EXPECT_TRUE(DashPattern(fine, 1e-6).continuousFor(100));
}

TEST(Dashes, SpanAnchorsThePatternAtItsOrigin) {
    const double elements[] = {2, -2};
    const DashPattern pattern(elements, 1);
    std::vector<Vec2> out;
    // Points are origin + t·direction, so x equals the parameter; period 4 anchored at t = 0 puts
    // dashes at [0, 2], [4, 6] and [8, 10].
    appendDashedSpan(out, {0, 0}, {1, 0}, 3, 9, pattern, kNoLimit);
    const auto dashes = pairs(out);
    ASSERT_EQ(dashes.size(), 2u); // [4, 6] and [8, 9]; [3, 4) is in a gap
    EXPECT_EQ(dashes[0].first.x, 4);
    EXPECT_EQ(dashes[0].second.x, 6);
    EXPECT_EQ(dashes[1].first.x, 8);
    EXPECT_EQ(dashes[1].second.x, 9);
}

TEST(Dashes, StopAtThePointsAllowed) {
    const double elements[] = {1, -1};
    const DashPattern pattern(elements, 1);
    const Vec2 path[] = {{0, 0}, {100, 0}};
    std::vector<Vec2> out;
    // Each dash costs two points: a limit of 11 fits five dashes (10 points), and a limit of 7
    // fits three.
    EXPECT_FALSE(appendDashes(out, path, false, pattern, 11));
    EXPECT_EQ(out.size(), 10u);
    out.clear();
    EXPECT_FALSE(appendDashedSpan(out, {0, 0}, {1, 0}, 0, 100, pattern, 7));
    EXPECT_EQ(out.size(), 6u);
}

TEST(Dashes, SpansTooFineOrUnboundedForTheirPattern) {
    const double elements[] = {1e-6, -1e-6};
    const DashPattern pattern(elements, 1);
    std::vector<Vec2> out;
    // A hundred million dashes read as a solid line.
    EXPECT_TRUE(appendDashedSpan(out, {0, 0}, {1, 0}, 1e20, 1e20 + 1e8, pattern, kNoLimit));
    // Near 1e20, doubles step by 16384, far coarser than the pattern, so the span comes out as one
    // segment of two points.
    ASSERT_EQ(out.size(), 2u);
    out.clear();
    const double inf = std::numeric_limits<double>::infinity();
    // Unbounded or NaN ends still report true but add nothing.
    EXPECT_TRUE(appendDashedSpan(out, {0, 0}, {1, 0}, -inf, inf, pattern, kNoLimit));
    EXPECT_TRUE(appendDashedSpan(out, {0, 0}, {1, 0}, 0, NAN, pattern, kNoLimit));
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace cad::render
