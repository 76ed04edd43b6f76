#include "drawing/RenderedThumbnail.h"

#include "cad/DrawingFile.h"
#include "cad/ReadError.h"
#include "cad/render/OpeningScene.h"
#include "cad/render/RenderToImage.h"
#include "drawing/FileAccess.h"

#include <QFile>

#include <algorithm>
#include <new>

namespace {

constexpr QRgb kBackground = qRgb(0, 0, 0); // the drawing view's default background

[[noreturn]] void fail(const QString& fileName, const QString& reason) {
    throw ThumbnailError(QStringLiteral("%1: %2").arg(fileName, reason).toStdString());
}

// Opening the file the way the preview reader does refuses folders, named pipes and devices
// before anything waits on them.
void checkBudget(const QString& fileName) {
    std::int64_t size = 0;
    try {
        size = LocalFileAccess(fileName).size();
    } catch (const DrawingFileError& error) {
        throw ThumbnailError(error.what());
    }
    constexpr std::int64_t kMegabyte = 1024 * 1024;
    if (size > kThumbnailFileLimit)
        fail(fileName, QStringLiteral("too big for a thumbnail (%1 MB, the limit is %2 MB)")
                           .arg((size + kMegabyte - 1) / kMegabyte)
                           .arg(kThumbnailFileLimit / kMegabyte));
}

cad::Drawing readDrawing(const QString& fileName) {
    try {
        return cad::readDrawingFile(QFile::encodeName(fileName).toStdString());
    } catch (const cad::ReadError& error) {
        throw ThumbnailError(error.what()); // the reader's message names the file
    }
}

bool drawnPixel(QRgb pixel) {
    return (pixel & RGB_MASK) != (kBackground & RGB_MASK);
}

bool rowDrawn(const QImage& image, int y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    return std::any_of(line, line + image.width(), drawnPixel);
}

bool columnDrawn(const QImage& image, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        if (drawnPixel(image.pixel(x, y)))
            return true;
    return false;
}

// The smallest rectangle that holds every pixel not of the background; empty when there is
// none.
QRect drawnArea(const QImage& image) {
    int top = 0, bottom = image.height() - 1;
    while (top <= bottom && !rowDrawn(image, top))
        ++top;
    while (bottom > top && !rowDrawn(image, bottom))
        --bottom;
    if (top > bottom)
        return {};
    int left = 0, right = image.width() - 1;
    while (!columnDrawn(image, left, top, bottom))
        ++left;
    while (!columnDrawn(image, right, top, bottom))
        --right;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QImage RenderThumbnail(const QString& FileName, int Size) {
    checkBudget(FileName);
    const int side = std::clamp(Size, 1, kThumbnailSideLimit);
    try {
        const cad::Drawing drawing = readDrawing(FileName);
        const QImage picture =
            cad::render::renderToImage(*cad::render::buildOpeningScene(drawing).scene,
                                       QSize(side, side), kBackground)
                .image.convertToFormat(QImage::Format_RGB32);
        // A thin border of background keeps the drawing off the thumbnail's edge. An empty
        // drawing shows as the empty view it opens in.
        const int margin = std::max(1, side / 64);
        const QRect drawn = drawnArea(picture);
        const QRect kept =
            drawn.isEmpty() ? picture.rect()
                            : drawn.marginsAdded({margin, margin, margin, margin}) & picture.rect();
        return picture.copy(kept).convertToFormat(QImage::Format_RGB888);
    } catch (const std::bad_alloc&) {
        fail(FileName, QStringLiteral("not enough memory to draw a thumbnail"));
    }
}
