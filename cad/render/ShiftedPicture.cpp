#include "cad/render/ShiftedPicture.h"

#include "cad/render/PainterBackEnd.h"

#include <QRect>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cad::render {
namespace {

// How far from whole pixels a move may be and still count as whole: far less
// than any drawing can show.
constexpr double kWholePixel = 1e-6;

} // namespace

std::optional<QImage> shiftedPicture(const Scene& scene, const QImage& earlier,
                                     const ViewTransform& earlierView, const ViewTransform& view,
                                     QRgb background, const std::function<bool()>& cancelled) {
    const QSize size = view.size();
    if (earlierView.size() != size || earlier.size() != size ||
        earlierView.scale() != view.scale() || earlier.format() != QImage::Format_RGB32)
        return std::nullopt;
    // Where the earlier picture's corner lies in this view.
    const QPointF corner = view.toPixel(earlierView.toWorld(QPointF(0, 0)));
    const double dx = std::round(corner.x()), dy = std::round(corner.y());
    if (!(std::abs(corner.x() - dx) <= kWholePixel && std::abs(corner.y() - dy) <= kWholePixel))
        return std::nullopt;
    const int w = size.width(), h = size.height();
    if (!(std::abs(dx) < w && std::abs(dy) < h))
        return std::nullopt;
    const int x = int(dx), y = int(dy);
    const qint64 kept = qint64(w - std::abs(x)) * (h - std::abs(y));
    const qint64 all = qint64(w) * h;
    if (8 * (all - kept) > all)
        return std::nullopt;

    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return std::nullopt;
    // What both show: rows [y0, y1) and columns [x0, x0 + width) of the new picture.
    const int y0 = std::max(0, y), y1 = std::min(h, h + y);
    const int x0 = std::max(0, x), width = w - std::abs(x);
    for (int row = y0; row < y1; ++row)
        std::memcpy(picture.scanLine(row) + qsizetype(x0) * 4,
                    earlier.constScanLine(row - y) + qsizetype(x0 - x) * 4, std::size_t(width) * 4);
    // What comes into view: whole rows above or below, then columns beside.
    const QRect rows = y > 0 ? QRect(0, 0, w, y) : QRect(0, h + y, w, -y);
    const QRect columns = x > 0 ? QRect(0, y0, x, y1 - y0) : QRect(w + x, y0, -x, y1 - y0);
    for (const QRect& part : {rows, columns}) {
        if (!part.isEmpty() &&
            !paintScene(scene, view, picture, background, cancelled, {.area = part}))
            return std::nullopt;
    }
    return picture;
}

} // namespace cad::render
