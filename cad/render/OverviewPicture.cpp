#include "cad/render/OverviewPicture.h"

#include "cad/render/PainterBackEnd.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace cad::render {
namespace {

// Cells drawn around the extents, so that strokes on their edge show whole.
constexpr int kEdge = 4;
// The coarsest level is no larger than this a side.
constexpr int kCoarsestSide = 64;

// The first of `cells` that is drawn (not the background), else the background.
template <class Cells> QRgb firstDrawn(const Cells& cells, QRgb background) {
    for (const QRgb cell : cells)
        if (cell != background)
            return cell;
    return background;
}

// The next coarser level: each cell the first drawn of the (up to) four below it.
QImage halved(const QImage& cells, QRgb background) {
    const int width = cells.width(), height = cells.height();
    QImage coarser((width + 1) / 2, (height + 1) / 2, QImage::Format_RGB32);
    for (int y = 0; y < coarser.height(); ++y) {
        const auto* upper = reinterpret_cast<const QRgb*>(cells.constScanLine(2 * y));
        const auto* lower =
            reinterpret_cast<const QRgb*>(cells.constScanLine(std::min(2 * y + 1, height - 1)));
        auto* out = reinterpret_cast<QRgb*>(coarser.scanLine(y));
        for (int x = 0; x < coarser.width(); ++x) {
            const int left = 2 * x, right = std::min(2 * x + 1, width - 1);
            out[x] = firstDrawn(
                std::initializer_list<QRgb>{upper[left], upper[right], lower[left], lower[right]},
                background);
        }
    }
    return coarser;
}

// The cells [first, last] of a level that one pixel of a view covers along
// one axis; empty where the pixel lies beyond the level.
struct Span {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
};

// The spans of `count` pixels starting at cell coordinate `origin`, each
// `step` cells wide, over a level `cells` wide.
std::vector<Span> spansOf(double origin, double step, int count, int cells) {
    std::vector<Span> spans(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const double from = origin + i * step;
        const double to = from + step;
        if (!(to > 0 && from < cells))
            continue; // beyond the level, or no number
        spans[std::size_t(i)] = {std::max(0, int(std::floor(from))),
                                 std::min(cells - 1, int(std::ceil(to)) - 1)};
    }
    return spans;
}

} // namespace

OverviewPicture::OverviewPicture(std::vector<QImage> levels, const ViewTransform& finest,
                                 QSize viewSize, QRgb background)
    : levels_(std::move(levels)), finest_(finest), viewSize_(viewSize), background_(background) {}

std::optional<OverviewPicture> OverviewPicture::draw(const Scene& scene, QSize viewSize,
                                                     QRgb background,
                                                     const std::function<bool()>& cancelled) {
    const Box2& extents = scene.extents();
    if (extents.empty() || !std::isfinite(extents.width()) || !std::isfinite(extents.height()))
        return std::nullopt;
    ViewTransform fitted(viewSize, {}, 1);
    fitted.zoomExtents(extents);
    const double longest = std::max(extents.width(), extents.height());
    const double widest = kLongestSide - 2 * kEdge;
    const double scale = std::min(2 * fitted.scale(), longest > 0 ? widest / longest : 1.0);
    const QSize size(int(std::ceil(extents.width() * scale)) + 2 * kEdge,
                     int(std::ceil(extents.height() * scale)) + 2 * kEdge);
    const ViewTransform finest(
        size, {(extents.minX + extents.maxX) / 2, (extents.minY + extents.maxY) / 2}, scale);
    background |= 0xFF000000u;
    std::vector<QImage> levels{QImage(finest.size(), QImage::Format_RGB32)};
    if (levels[0].isNull() || !paintScene(scene, finest, levels[0], background, cancelled))
        return std::nullopt;
    while (std::max(levels.back().width(), levels.back().height()) > kCoarsestSide)
        levels.push_back(halved(levels.back(), background));
    return OverviewPicture(std::move(levels), finest, viewSize, background);
}

bool OverviewPicture::covers(const ViewTransform& view) const {
    return kMostMagnified * finest_.scale() >= view.scale();
}

void OverviewPicture::paint(const ViewTransform& view, QImage& picture) const {
    picture.fill(background_);
    // The level whose cells are between one and two pixels wide, or the coarsest.
    const double perPixel = finest_.scale() / view.scale(); // finest cells a pixel
    std::size_t level = 0;
    while (level + 1 < levels_.size() && perPixel >= double(2ULL << level))
        ++level;
    const QImage& cells = levels_[level];
    const double shrink = double(1ULL << level);
    const QPointF corner = finest_.toPixel(view.toWorld(QPointF(0, 0))) / shrink;
    const double step = perPixel / shrink;
    const std::vector<Span> columns = spansOf(corner.x(), step, picture.width(), cells.width());
    const std::vector<Span> rows = spansOf(corner.y(), step, picture.height(), cells.height());
    const auto shown = [](const Span& s) { return !s.empty(); };
    const auto firstColumn = std::find_if(columns.begin(), columns.end(), shown);
    if (firstColumn == columns.end())
        return;
    const int from = firstColumn->first;
    const int to = std::find_if(columns.rbegin(), columns.rend(), shown)->last;
    // The first drawn cell of each column over the rows of one pixel row.
    std::vector<QRgb> merged(std::size_t(cells.width()));
    for (int y = 0; y < picture.height(); ++y) {
        const Span& span = rows[std::size_t(y)];
        if (span.empty())
            continue;
        std::fill(merged.begin() + from, merged.begin() + to + 1, background_);
        for (int r = span.last; r >= span.first; --r) {
            const auto* line = reinterpret_cast<const QRgb*>(cells.constScanLine(r));
            for (int x = from; x <= to; ++x)
                if (line[x] != background_)
                    merged[std::size_t(x)] = line[x];
        }
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const Span& c = columns[std::size_t(x)];
            if (!c.empty())
                out[x] = firstDrawn(std::span<const QRgb>(merged).subspan(
                                        std::size_t(c.first), std::size_t(c.last - c.first + 1)),
                                    background_);
        }
    }
}

} // namespace cad::render
