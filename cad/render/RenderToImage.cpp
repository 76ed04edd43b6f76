#include "cad/render/RenderToImage.h"

#include "cad/render/PainterBackEnd.h"

namespace cad::render {

DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background,
                             const SceneContent& content) {
    return renderToImage(*Scene::build(drawing, {}, content), size, background);
}

DrawingPicture renderToImage(const Scene& scene, QSize size, QRgb background) {
    ViewTransform view(size, {}, 1);
    view.zoomExtents(scene.extents());
    return {renderScene(scene, view, background, PaintOptions{true}), scene.truncated()};
}

} // namespace cad::render
