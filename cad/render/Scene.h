#pragma once
// One drawing, recorded for drawing: its primitives, the index over them and
// the fonts of its texts. Immutable once built, so that a render job on
// another thread and the user-interface thread can share it.

#include "cad/Drawing.h"
#include "cad/render/FontCatalog.h"
#include "cad/render/FrontEnd.h"
#include "cad/render/Recording.h"
#include "cad/render/SpatialIndex.h"

#include <memory>
#include <mutex>
#include <optional>

namespace cad::render {

// What a scene shows of its drawing: model space or one of its layouts, and the
// layers the user switched on or off.
struct SceneContent {
    static constexpr std::size_t kModelSpace = std::size_t(-1);
    std::size_t layout = kModelSpace; // into Drawing::layouts
    LayerSwitches layers;
};

class Scene {
public:
    // Records model space or a layout. Needs a QGuiApplication (for the
    // fonts); may run on any thread.
    static std::shared_ptr<const Scene>
    build(const Drawing& drawing, const SceneLimits& limits = {}, const SceneContent& content = {});

    const Recording& recording() const { return recording_; }
    // Built on first use, once (a few tens of milliseconds for a million
    // primitives): a picture of the whole drawing, the first one shown, needs
    // none, and the render job builds it once that picture is delivered.
    const SpatialIndex& index() const;
    // Primitives the index leaves out because they have no finite box (infinite
    // lines): every view looks at them.
    const std::vector<std::uint32_t>& unindexed() const { return unindexed_; }
    const FontCatalog& fonts() const { return fonts_; }
    // What a view zoomed to extents shows: the box of every finite primitive
    // and the base points of infinite lines.
    const Box2& extents() const { return extents_; }
    // The model-space view the drawing was saved with, where it has a usable one.
    const std::optional<Box2>& savedView() const { return savedView_; }
    // True when the drawing asked for more than its budget (SceneLimits) and
    // was recorded only in part.
    bool truncated() const { return truncated_; }

private:
    Recording recording_;
    FontCatalog fonts_;
    mutable std::once_flag indexed_;
    mutable SpatialIndex index_;
    std::vector<std::uint32_t> unindexed_;
    Box2 extents_;
    std::optional<Box2> savedView_;
    bool truncated_ = false;
};

} // namespace cad::render
