#pragma once
// The painting back end: draws the recorded primitives of a scene, as a view
// shows them, onto a picture with QPainter. It draws only what lies in the
// view (through the scene's index), reduces what is smaller than a pixel to a
// dot, and flattens curves as finely as the zoom needs.

#include "cad/render/Scene.h"
#include "cad/render/ViewTransform.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>

namespace cad::render {

struct PaintOptions {
    bool antialiasing = false;
    // Sharp pictures are drawn in bands of rows (0: one band per thread), up
    // to `threads` at once (0: one per core); every split gives the same pixels.
    int bandRows = 0;
    int threads = 0;
    // Only these pixels are painted, the rest of the picture left as it is
    // (a null rectangle: the whole picture).
    QRect area = QRect();
};

// Paints onto `image` (the view's size), over `background`. `cancelled` is
// asked now and then; when it returns true painting stops and false is
// returned.
bool paintScene(const Scene& scene, const ViewTransform& view, QImage& image, QRgb background,
                const std::function<bool()>& cancelled = {}, PaintOptions options = {});

// A new picture of the view.
QImage renderScene(const Scene& scene, const ViewTransform& view, QRgb background,
                   PaintOptions options = {});

} // namespace cad::render
