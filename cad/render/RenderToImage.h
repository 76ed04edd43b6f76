#pragma once
// A whole drawing as one picture, as it shows when opened (its saved view, or
// its extents): for thumbnails and the command-line tool.

#include "cad/Drawing.h"
#include "cad/render/FirstView.h"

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

// Needs a QGuiApplication (for the fonts). Antialiased.
DrawingPicture renderToImage(const Drawing& drawing, QSize size, QRgb background,
                             FirstView view = FirstView::Saved);

} // namespace cad::render
