#pragma once
// A whole drawing as one picture, as it shows when opened (its saved view, or
// its extents): for thumbnails and the command-line tool.

#include "cad/Drawing.h"
#include "cad/render/FirstView.h"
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

// Model space, or what `content` asks for, as it shows when opened (`first`).
// Needs a QGuiApplication (for the fonts). Antialiased.
DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background,
                             const SceneContent& content = {}, FirstView first = FirstView::Saved);

// A scene already recorded, as above.
DrawingPicture renderToImage(const Scene& scene, QSize size, QRgb background,
                             FirstView first = FirstView::Saved);

} // namespace cad::render
