#include "cad/render/RenderToImage.h"

#include "cad/render/PainterBackEnd.h"

namespace cad::render {

DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background,
                             const SceneContent& content, FirstView first) {
    return renderToImage(*Scene::build(drawing, {}, content), size, background, first);
}

DrawingPicture renderToImage(const Scene& scene, QSize size, QRgb background, FirstView first) {
    ViewTransform view(size, {}, 1);
    showFirstView(view, scene, first);
    return {renderScene(scene, view, background, PaintOptions{.antialiasing = true}),
            scene.truncated()};
}

} // namespace cad::render
