#pragma once
// Recording model space, on two cores where the drawing is big enough: each
// half of the entities is recorded on its own thread with half the budget, and
// the second half joined after the first, which gives the recording of the
// whole drawn at once. Where a half runs out of its budget the drawing is
// recorded again whole, so that the budget's cut falls where it always did.

#include "cad/Drawing.h"
#include "cad/render/FontCatalog.h"
#include "cad/render/LayerFilter.h"
#include "cad/render/Recording.h"
#include "cad/render/SceneBudget.h"

namespace cad::render {

// Records model space into `recording` (empty) with fonts from `fonts`
// (empty); returns true when the budget cut the recording short.
bool recordModelSpace(const Drawing& drawing, Recording& recording, FontCatalog& fonts,
                      const SceneLimits& limits, const LayerSwitches& switches);

} // namespace cad::render
