#pragma once
// A picture of a view that only moved by whole pixels since an earlier one,
// made from that picture: what both show is copied across, and only what the
// move brings into view is drawn. While the user drags a big drawing, such a
// picture takes a small share of a full redraw.

#include "cad/render/Scene.h"
#include "cad/render/ViewTransform.h"

#include <QImage>
#include <QRgb>

#include <functional>
#include <optional>

namespace cad::render {

// The picture of `view` made from `earlier`, a picture of `earlierView` drawn
// over the same background. Nothing when the views differ in size or scale,
// when the move is not by whole pixels, when it brings more than an eighth of
// the picture into view (drawing that takes about a third of a fresh
// picture's time), or when `cancelled` stopped the drawing.
std::optional<QImage> shiftedPicture(const Scene& scene, const QImage& earlier,
                                     const ViewTransform& earlierView, const ViewTransform& view,
                                     QRgb background, const std::function<bool()>& cancelled = {});

} // namespace cad::render
