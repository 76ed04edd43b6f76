#include "cad/render/RenderToImage.h"

#include "cad/render/PainterBackEnd.h"
#include "cad/render/Scene.h"

namespace cad::render {

DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background, FirstView first) {
    const auto scene = Scene::build(drawing);
    ViewTransform view(size, {}, 1);
    showFirstView(view, *scene, first);
    return {renderScene(*scene, view, background, PaintOptions{true}), scene->truncated()};
}

} // namespace cad::render
