#pragma once
// A whole drawing as one picture, zoomed to its extents: for saved pictures,
// thumbnails and the command-line tool.

#include "cad/Drawing.h"
#include "cad/render/Scene.h"

#include <QImage>
#include <QRgb>
#include <QSize>

namespace cad::render {

struct DrawingPicture {
    QImage image;
    // The drawing holds more than its budget allows (SceneLimits): the
    // picture shows part of it.
    bool partial = false;
};

// Model space, or what `content` asks for. Needs a QGuiApplication (for the
// fonts). Antialiased.
DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background,
                             const SceneContent& content = {});

// A scene already recorded, as above.
DrawingPicture renderToImage(const Scene& scene, QSize size, QRgb background);

} // namespace cad::render
