#include "cad/render/SpatialIndex.h"

#include "cad/render/ParallelBands.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>

namespace cad::render {
namespace {

// Interleaves the bits of two 16-bit numbers: nearby boxes get nearby keys.
std::uint32_t mortonKey(std::uint32_t x, std::uint32_t y) {
    auto spread = [](std::uint32_t v) {
        v &= 0xFFFF;
        v = (v | (v << 8)) & 0x00FF00FF;
        v = (v | (v << 4)) & 0x0F0F0F0F;
        v = (v | (v << 2)) & 0x33333333;
        v = (v | (v << 1)) & 0x55555555;
        return v;
    };
    return spread(x) | (spread(y) << 1);
}

using Keyed = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Below this many items one thread builds the index: starting another costs
// more than it saves.
constexpr std::size_t kItemsWorthSplitting = std::size_t(1) << 16;

// The ranges [bounds[i], bounds[i + 1]) of n items worked on at once: two
// halves where there are many items and a second core, else one range.
std::vector<std::size_t> partsOf(std::size_t n) {
    if (n >= kItemsWorthSplitting && coreCount() > 1)
        return {0, n / 2, n};
    return {0, n};
}

// Calls work(part) for every part of `bounds`, all but the first on threads
// of their own where they can be started (here where not).
template <class Work> void forEachPart(const std::vector<std::size_t>& bounds, Work&& work) {
    std::vector<std::jthread> helpers;
    for (std::size_t part = 1; part + 1 < bounds.size(); ++part) {
        try {
            helpers.emplace_back([&work, part] { work(part); });
        } catch (const std::system_error&) {
            work(part);
        }
    }
    work(std::size_t(0));
}

// Sorts (key, id) pairs by key, ids of equal keys kept in order: a radix sort
// in two passes of 16 bits, a few times faster than a comparison sort on the
// million boxes of a big drawing. Each part counts and places its own items,
// after those of the parts before it in every bucket: the order is the one a
// single pass would give.
void sortByKey(Keyed& keyed, const std::vector<std::size_t>& bounds) {
    constexpr std::size_t kBuckets = 65536;
    const std::size_t parts = bounds.size() - 1;
    Keyed spare(keyed.size());
    std::vector<std::vector<std::uint32_t>> next(parts, std::vector<std::uint32_t>(kBuckets));
    for (const int shift : {0, 16}) {
        const auto bucket = [shift](const auto& item) { return (item.first >> shift) & 0xFFFF; };
        forEachPart(bounds, [&](std::size_t part) {
            std::fill(next[part].begin(), next[part].end(), 0);
            for (std::size_t i = bounds[part]; i < bounds[part + 1]; ++i)
                ++next[part][bucket(keyed[i])];
        });
        std::uint32_t at = 0;
        for (std::size_t b = 0; b < kBuckets; ++b)
            for (std::size_t part = 0; part < parts; ++part)
                at += std::exchange(next[part][b], at);
        forEachPart(bounds, [&](std::size_t part) {
            for (std::size_t i = bounds[part]; i < bounds[part + 1]; ++i)
                spare[next[part][bucket(keyed[i])]++] = keyed[i];
        });
        keyed.swap(spare);
    }
}

} // namespace

template <class BoxOf>
SpatialIndex::Node SpatialIndex::nodeOver(std::size_t n, std::size_t count, BoxOf&& boxOf) {
    Node node;
    node.first = std::uint32_t(n * kFanOut);
    node.count = std::uint32_t(std::min<std::size_t>(kFanOut, count - node.first));
    for (std::size_t i = node.first; i < node.first + node.count; ++i)
        node.box.add(boxOf(i));
    return node;
}

void SpatialIndex::build(std::span<const Box2> boxes, std::vector<std::uint32_t> ids) {
    if (ids.empty())
        return;
    const std::vector<std::size_t> parts = partsOf(ids.size());
    std::vector<Box2> partBoxes(parts.size() - 1);
    forEachPart(parts, [&](std::size_t part) {
        for (std::size_t i = parts[part]; i < parts[part + 1]; ++i)
            partBoxes[part].add(boxes[ids[i]]);
    });
    Box2 all;
    for (const Box2& box : partBoxes)
        all.add(box);
    const double sx = all.width() > 0 ? 65535 / all.width() : 0;
    const double sy = all.height() > 0 ? 65535 / all.height() : 0;
    Keyed keyed(ids.size());
    forEachPart(parts, [&](std::size_t part) {
        for (std::size_t i = parts[part]; i < parts[part + 1]; ++i) {
            const Box2& b = boxes[ids[i]];
            const double cx = ((b.minX + b.maxX) / 2 - all.minX) * sx;
            const double cy = ((b.minY + b.maxY) / 2 - all.minY) * sy;
            const auto cell = [](double v) {
                return std::isfinite(v) ? std::uint32_t(std::clamp(v, 0.0, 65535.0)) : 0u;
            };
            keyed[i] = {mortonKey(cell(cx), cell(cy)), ids[i]};
        }
    });
    std::vector<std::uint32_t>().swap(ids);
    sortByKey(keyed, parts);
    items_.resize(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        items_[i] = keyed[i].second;
    Keyed().swap(keyed);
    buildLeaves(boxes);
    // Levels of nodes over the leaves until one root is left.
    for (std::size_t count = levels_.back().size(); count > 1; count = levels_.back().size()) {
        std::vector<Node> nodes((count + kFanOut - 1) / kFanOut);
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n] = nodeOver(
                n, count, [&](std::size_t i) -> const Box2& { return levels_.back()[i].box; });
        levels_.push_back(std::move(nodes));
    }
}

void SpatialIndex::buildLeaves(std::span<const Box2> boxes) {
    std::vector<Node> leaves((items_.size() + kFanOut - 1) / kFanOut);
    // The parts of the items, taken to the leaves over them.
    std::vector<std::size_t> parts = partsOf(items_.size());
    for (std::size_t& bound : parts)
        bound = (bound + kFanOut - 1) / kFanOut;
    forEachPart(parts, [&](std::size_t part) {
        for (std::size_t n = parts[part]; n < parts[part + 1]; ++n)
            leaves[n] = nodeOver(n, items_.size(),
                                 [&](std::size_t i) -> const Box2& { return boxes[items_[i]]; });
    });
    levels_.push_back(std::move(leaves));
}

} // namespace cad::render
