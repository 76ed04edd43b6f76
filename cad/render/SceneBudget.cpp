#include "cad/render/SceneBudget.h"

#include <algorithm>

namespace cad::render {
namespace {

constexpr std::size_t SceneCost::*kFields[] = {&SceneCost::primitives, &SceneCost::points,
                                               &SceneCost::textBytes, &SceneCost::visits};

} // namespace

SceneBudget::Scope::Scope(SceneBudget& budget, const SceneCost& bound, bool expansion)
    : budget_(budget), savedCeiling_(budget.ceiling_), savedInExpansion_(budget.inExpansion_) {
    if (expansion && budget.inExpansion_)
        return;
    budget.inExpansion_ = budget.inExpansion_ || expansion;
    for (const auto field : kFields) {
        const std::size_t used = budget.used_.*field;
        const std::size_t reach = used + std::min(bound.*field, kUnbounded - used);
        budget.ceiling_.*field = std::min(budget.ceiling_.*field, reach);
    }
}

SceneCost SceneBudget::left() const {
    SceneCost left;
    for (const auto field : kFields)
        left.*field = ceiling_.*field - used_.*field;
    return left;
}

bool SceneBudget::spend(const SceneCost& cost) {
    for (const auto field : kFields) {
        if (cost.*field > ceiling_.*field - used_.*field) {
            truncated_ = true;
            return false;
        }
    }
    for (const auto field : kFields)
        used_.*field += cost.*field;
    return true;
}

bool SceneBudget::exhausted() const {
    return used_.primitives == ceiling_.primitives || used_.points == ceiling_.points ||
           used_.visits == ceiling_.visits;
}

} // namespace cad::render
