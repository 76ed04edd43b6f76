#include "cad/render/RenderToImage.h"

#include "cad/render/PainterBackEnd.h"

namespace cad::render {

DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background,
                             const SceneContent& content) {
    const auto scene = Scene::build(drawing, {}, content);
    ViewTransform view(size, {}, 1);
    view.zoomExtents(scene->extents());
    return {renderScene(*scene, view, background, PaintOptions{true}), scene->truncated()};
}

} // namespace cad::render
