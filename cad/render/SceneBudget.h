#pragma once
// How much the front end may record of one drawing: primitives, their points
// and the text they draw, and how many entities and array cells it
// may visit, for the drawing as a whole, for each block reference with all it
// nests, and for each entity. A drawing that asks for more (damaged, or made
// to multiply) is recorded up to the bound and the rest left out, so that
// recording ends in bounded time and memory whatever the file holds.

#include <cstddef>
#include <limits>

namespace cad::render {

struct SceneCost {
    std::size_t primitives = 0;
    std::size_t points = 0;
    // Bytes of text content, formatting codes included: what laying texts out
    // costs, and a bound on the characters drawn.
    std::size_t textBytes = 0;
    // Entities drawn and array cells placed, also those that record nothing.
    std::size_t visits = 0;
};

inline constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

struct SceneLimits {
    // A drawing of a million entities (about a primitive and four points
    // each) fits twice over; reaching the bound costs some 300 MB and about
    // as much time as recording such a drawing.
    SceneCost drawing{std::size_t(2) << 20, std::size_t(8) << 20, std::size_t(16) << 20,
                      std::size_t(16) << 20};
    // One block reference in model space with everything it nests: half the
    // drawing's, so that one reference that multiplies leaves room for the
    // rest of the drawing.
    SceneCost expansion{std::size_t(1) << 20, std::size_t(4) << 20, std::size_t(8) << 20,
                        std::size_t(8) << 20};
    // One entity: a hatch, a text, a polyline.
    SceneCost entity{std::size_t(1) << 16, std::size_t(1) << 20, std::size_t(1) << 18, kUnbounded};
    int maxBlockDepth = 24;
};

class SceneBudget {
public:
    explicit SceneBudget(const SceneLimits& limits) : limits_(limits), ceiling_(limits.drawing) {}

    // What may still be spent within every open scope.
    SceneCost left() const;
    // Spends `cost` when it fits what is left; otherwise spends nothing, notes
    // that the recording is incomplete and returns false.
    bool spend(const SceneCost& cost);
    // Notes that something was left out (a generator stopped at what was left).
    void cut() { truncated_ = true; }
    bool truncated() const { return truncated_; }
    // Nothing more can be recorded or visited in the open scopes: a walk over
    // entities may stop.
    bool exhausted() const;
    int maxBlockDepth() const { return limits_.maxBlockDepth; }

    // While the returned scope lives, spending is also bounded per entity, or
    // per block reference in model space (references nested in one count
    // toward it).
    class Scope {
    public:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            budget_.ceiling_ = savedCeiling_;
            budget_.inExpansion_ = savedInExpansion_;
        }

    private:
        friend class SceneBudget;
        Scope(SceneBudget& budget, const SceneCost& bound, bool expansion);
        SceneBudget& budget_;
        SceneCost savedCeiling_;
        bool savedInExpansion_;
    };
    [[nodiscard]] Scope entityScope() { return Scope(*this, limits_.entity, false); }
    [[nodiscard]] Scope expansionScope() { return Scope(*this, limits_.expansion, true); }

private:
    SceneLimits limits_;
    SceneCost used_;
    SceneCost ceiling_; // what used_ may reach in the open scopes
    bool inExpansion_ = false;
    bool truncated_ = false;
};

} // namespace cad::render
