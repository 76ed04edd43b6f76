/*
 * Checks that SpatialIndex reports, through query's callback, exactly the ids of the boxes that
 * meet an area. The answer is compared with a brute-force scan through meets. The index is built
 * from a span of boxes and a predicate naming indices to leave out. Left-out and empty boxes are
 * neither counted in size nor found. Queries pass the same boxes again.
 */
#include "cad/render/SpatialIndex.h"
#include "DrawingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace cad::render {
namespace {

using test::box;

// The bounds are closed, so boxes that only touch at an edge or corner meet. This is why a point
// box is found by any area around it.
bool meets(const Box2& a, const Box2& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Indexes of many boxes are built on two threads: they find the same.
class SpatialIndexOf : public testing::TestWithParam<int> {};

TEST_P(SpatialIndexOf, FindsExactlyWhatMeetsTheArea) {
    // A fixed seed keeps the boxes and the queries the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> where(-1000, 1000), size(0, 30);
    std::vector<Box2> boxes;
    for (int i = 0; i < GetParam(); ++i) {
        const double x = where(random), y = where(random);
        boxes.push_back(box(x, y, x + size(random), y + size(random)));
    }
    boxes.push_back(box(-5000, -1, 5000, 1)); // one long box across everything
    boxes.push_back({});                      // an empty one is never found
    // The predicate leaves out index 5, so size drops by two: that box and the empty one.
    const SpatialIndex index(std::span<const Box2>(boxes), [](std::size_t i) { return i == 5; });
    EXPECT_EQ(index.size(), boxes.size() - 2);
    for (int q = 0; q < 50; ++q) {
        const double x = where(random), y = where(random), s = size(random) * 10;
        const Box2 area = box(x, y, x + s, y + s);
        std::vector<std::uint32_t> found;
        // Ids come in no stated order, so both lists are sorted before they are compared.
        index.query(area, boxes, [&](std::uint32_t id) { found.push_back(id); });
        std::sort(found.begin(), found.end());
        std::vector<std::uint32_t> expected;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (i != 5 && !boxes[i].empty() && meets(boxes[i], area))
                expected.push_back(std::uint32_t(i));
        EXPECT_EQ(found, expected) << "query " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SpatialIndexOf, testing::Values(20'000, 150'000));

TEST(SpatialIndex, EmptyAndSingleIndexes) {
    const std::vector<Box2> none;
    SpatialIndex empty(std::span<const Box2>(none), [](std::size_t) { return false; });
    int calls = 0;
    empty.query(box(-1, -1, 1, 1), none, [&](std::uint32_t) { ++calls; });
    EXPECT_EQ(calls, 0);
    const std::vector<Box2> one = {box(0, 0, 0, 0)}; // a point
    SpatialIndex single(std::span<const Box2>(one), [](std::size_t) { return false; });
    // The point at the origin is found with id 0, which adds 1. The area from (2, 2) misses it,
    // and the empty index never called back, so the total stays at 1.
    single.query(box(-1, -1, 1, 1), one, [&](std::uint32_t id) { calls += int(id) + 1; });
    single.query(box(2, 2, 3, 3), one, [&](std::uint32_t) { calls += 10; });
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace cad::render
