/*
 * Large drawings on machines with more than one core are recorded in two halves at once, each on
 * its own thread with half the budget, then joined. If either half runs out, that work is
 * discarded and model space is recorded again in one pass under the full budget.
 */
#include "cad/render/ModelSpaceRecording.h"

#include "cad/render/FrontEnd.h"
#include "cad/render/ParallelBands.h"

#include <exception>
#include <thread>

namespace cad::render {
namespace {

// Below this many entities one thread records model space: starting another
// costs more than it saves.
constexpr std::size_t kEntitiesWorthSplitting = 20000;

SceneCost halved(const SceneCost& cost) {
    // Unbounded limits stay unbounded, and the others are halved rounding down, so 7 becomes 3.
    const auto half = [](std::size_t v) { return v == kUnbounded ? v : v / 2; };
    return {half(cost.primitives), half(cost.points), half(cost.textBytes), half(cost.visits)};
}

// True when both halves fitted their budgets and `recording` holds the whole.
bool recordInHalves(const Drawing& drawing, Recording& recording, FontCatalog& fonts,
                    const SceneLimits& limits, const LayerSwitches& switches) {
    SceneLimits half = limits;
    half.drawing = halved(limits.drawing);
    const std::size_t count = drawing.modelSpaceEntities().size();
    const std::size_t middle = count / 2;
    Recording second;
    FontCatalog secondFonts;
    bool secondCut = true;
    std::exception_ptr failure;
    bool firstCut = true;
    {
        // The second half records into its own recording and font catalog, and an exception is
        // kept to be rethrown once the thread is joined.
        std::jthread worker([&] {
            try {
                FrontEnd frontEnd(drawing, second, secondFonts, half, switches);
                frontEnd.drawModelSpacePart(middle, count);
                secondCut = frontEnd.truncated();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        // Room for both halves, so that joining them copies without regrowing.
        recording.reserve(count, count * 4);
        FrontEnd frontEnd(drawing, recording, fonts, half, switches);
        frontEnd.drawModelSpacePart(0, middle);
        firstCut = frontEnd.truncated();
    }
    // The jthread joins when the block above ends, so failure and secondCut are read only after
    // the worker has finished.
    if (failure)
        std::rethrow_exception(failure);
    if (firstCut || secondCut)
        return false;
    recording.append(std::move(second), fonts.adopt(secondFonts));
    return true;
}

} // namespace

bool recordModelSpace(const Drawing& drawing, Recording& recording, FontCatalog& fonts,
                      const SceneLimits& limits, const LayerSwitches& switches) {
    if (drawing.modelSpaceEntities().size() >= kEntitiesWorthSplitting && coreCount() > 1) {
        // Both halves fitted, so the joined recording was not truncated.
        if (recordInHalves(drawing, recording, fonts, limits, switches))
            return false;
        // The halves' partial output is cleared so the single pass starts from an empty recording
        // and catalog.
        recording = Recording();
        fonts = FontCatalog();
    }
    FrontEnd whole(drawing, recording, fonts, limits, switches);
    whole.drawModelSpace();
    return whole.truncated();
}

} // namespace cad::render
