#pragma once
// The scene a drawing is first shown in: model space, or its first layout where
// model space records nothing to draw (a drawing kept wholly on its sheets).
// The drawing view opens on it, and drawn thumbnails show it.

#include "cad/render/Scene.h"

#include <cstddef>
#include <memory>

namespace cad::render {

struct OpeningScene {
    std::size_t layout = SceneContent::kModelSpace; // what `scene` shows
    std::shared_ptr<const Scene> scene;
};

// Needs a QGuiApplication (for the fonts); may run on any thread.
OpeningScene buildOpeningScene(const Drawing& drawing, const SceneLimits& limits = {});

} // namespace cad::render
