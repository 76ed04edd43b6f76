/*
 * Model space is built first and kept if it records anything or the drawing has no layouts.
 * Otherwise the scene of the first layout is built and returned.
 */
#include "cad/render/OpeningScene.h"

#include <utility>

namespace cad::render {

OpeningScene buildOpeningScene(const Drawing& drawing, const SceneLimits& limits) {
    auto model = Scene::build(drawing, limits);
    if (model->recording().size() != 0 || drawing.layouts.empty())
        return {SceneContent::kModelSpace, std::move(model)};
    constexpr std::size_t kFirstLayout = 0;
    return {kFirstLayout, Scene::build(drawing, limits, {kFirstLayout, {}})};
}

} // namespace cad::render
