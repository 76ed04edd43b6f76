#include "cad/render/Scene.h"

#include "cad/render/FirstView.h"
#include "cad/render/ModelSpaceRecording.h"

namespace cad::render {
namespace {

bool isInfinite(PrimitiveKind kind) {
    return kind == PrimitiveKind::XLine || kind == PrimitiveKind::Ray;
}

} // namespace

std::shared_ptr<const Scene> Scene::build(const Drawing& drawing, const SceneLimits& limits,
                                          const SceneContent& content) {
    auto scene = std::make_shared<Scene>();
    if (content.layout < drawing.layouts.size()) {
        FrontEnd frontEnd(drawing, scene->recording_, scene->fonts_, limits, content.layers);
        frontEnd.drawLayout(drawing.layouts[content.layout]);
        scene->truncated_ = frontEnd.truncated();
    } else {
        scene->truncated_ =
            recordModelSpace(drawing, scene->recording_, scene->fonts_, limits, content.layers);
    }
    const auto& primitives = scene->recording_.primitives();
    for (std::size_t i = 0; i < primitives.size(); ++i)
        if (isInfinite(primitives[i].kind))
            scene->unindexed_.push_back(std::uint32_t(i));
    // The saved view is one of model space.
    if (content.layout >= drawing.layouts.size())
        scene->savedView_ = savedViewArea(drawing.header);
    scene->extents_ = scene->recording_.bounds();
    for (const std::uint32_t id : scene->unindexed_)
        scene->extents_.add(scene->recording_.boxes()[id]);
    return scene;
}

const SpatialIndex& Scene::index() const {
    std::call_once(indexed_, [this] {
        const auto& primitives = recording_.primitives();
        index_ = SpatialIndex(std::span<const Box2>(recording_.boxes()),
                              [&](std::size_t i) { return isInfinite(primitives[i].kind); });
    });
    return index_;
}

} // namespace cad::render
