#pragma once
// A static bounding-box tree over recorded primitives, so that drawing a small
// part of a big drawing only looks at what lies there. Built once (boxes
// sorted along a space-filling curve and packed 16 to a node), then read-only:
// any number of threads may query it. It keeps the ids of the boxes, not the
// boxes: a query is given them again, so that a big drawing's boxes are held
// once.

#include "cad/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cad::render {

class SpatialIndex {
public:
    SpatialIndex() = default;
    // Indexes every non-empty box; ids are positions in `boxes`. `skip(i)`
    // leaves a box out (primitives handled apart, such as infinite lines).
    template <class Skip> explicit SpatialIndex(std::span<const Box2> boxes, Skip&& skip) {
        std::vector<std::uint32_t> ids;
        ids.reserve(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (!boxes[i].empty() && !skip(i))
                ids.push_back(std::uint32_t(i));
        build(boxes, std::move(ids));
    }

    // Calls visit(id) for every indexed box that meets `area` (in no set order);
    // `boxes` are those the index was built over.
    template <class Visit>
    void query(const Box2& area, std::span<const Box2> boxes, Visit&& visit) const {
        if (levels_.empty())
            return;
        queryNode(area, boxes, levels_.size() - 1, 0, visit);
    }
    std::size_t size() const { return items_.size(); }

private:
    static constexpr std::uint32_t kFanOut = 16;
    struct Node {
        Box2 box;
        std::uint32_t first = 0; // children in the level below, or items at level 0
        std::uint32_t count = 0;
    };

    void build(std::span<const Box2> boxes, std::vector<std::uint32_t> ids);
    // The lowest level, a node over every kFanOut items in their order.
    void buildLeaves(std::span<const Box2> boxes);
    // Node n of a level over `count` children, boxOf(i) the box of child i.
    template <class BoxOf> static Node nodeOver(std::size_t n, std::size_t count, BoxOf&& boxOf);
    static bool meets(const Box2& a, const Box2& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }
    template <class Visit>
    void queryNode(const Box2& area, std::span<const Box2> boxes, std::size_t level,
                   std::uint32_t index, Visit& visit) const {
        const Node& node = levels_[level][index];
        if (!meets(node.box, area))
            return;
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            if (level == 0) {
                if (meets(boxes[items_[i]], area))
                    visit(items_[i]);
            } else {
                queryNode(area, boxes, level - 1, i, visit);
            }
        }
    }

    std::vector<std::uint32_t> items_;      // ids in the order of the curve
    std::vector<std::vector<Node>> levels_; // levels_[0] are the leaves, the last the root
};

} // namespace cad::render
