/*
 * Maps between drawing units and pixels, with the world point `centre_` at the middle of the view
 * and `scale_` pixels per unit. Every scale change goes through setScale and every size change
 * through resize, so later divisions by scale or size always have a usable value. Pan, zoom and
 * fit only change the centre and scale, and toWorld and toPixel follow from those. ViewHistory
 * keeps earlier views to go back to, skipping a repeat of its last entry and dropping the oldest
 * when full.
 */
#include "cad/render/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace cad::render {
namespace {

// Scales beyond these lose precision in double arithmetic or make a drawing
// unit smaller than any coordinate can tell apart.
constexpr double kMinScale = 1e-12;
constexpr double kMaxScale = 1e12;

} // namespace

// A zero or negative size becomes 1 pixel and a non-finite scale becomes 1, the same as later
// changes.
ViewTransform::ViewTransform(QSize size, Vec2 centre, double scale) : centre_(centre) {
    resize(size);
    setScale(scale);
}

void ViewTransform::setScale(double scale) {
    // NaN and infinities fall back to 1; finite values are clamped, so 0 becomes 1e-12 and 1e15
    // becomes 1e12.
    scale_ = std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1;
}

void ViewTransform::resize(QSize size) {
    // At least one pixel each way, so fitting a box in zoomToWorld never divides by a zero size.
    size_ = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
}

// Example: size 800×600, centre (10, 20), scale 2. Pixel (500, 300) gives (60, 20), and pixel
// (400, 200) gives (10, 70): higher on screen is higher in the world.
Vec2 ViewTransform::toWorld(const QPointF& pixel) const {
    return {centre_.x + (pixel.x() - size_.width() / 2.0) / scale_,
            centre_.y - (pixel.y() - size_.height() / 2.0) / scale_};
}

QPointF ViewTransform::toPixel(const Vec2& world) const {
    return {(world.x - centre_.x) * scale_ + size_.width() / 2.0,
            (centre_.y - world.y) * scale_ + size_.height() / 2.0};
}

// The same map as toPixel in affine form: x·scale + (width/2 − cx·scale), and −y·scale + (height/2
// + cy·scale).
Affine2 ViewTransform::worldToPixel() const {
    return {scale_,
            0,
            0,
            -scale_,
            size_.width() / 2.0 - centre_.x * scale_,
            size_.height() / 2.0 + centre_.y * scale_};
}

Box2 ViewTransform::visibleWorld() const {
    return worldOf(QRectF(QPointF(0, 0), QSizeF(size_)));
}

// Adding both corners to the box orders the coordinates, so the pixel y flip does not matter.
Box2 ViewTransform::worldOf(const QRectF& pixels) const {
    Box2 box;
    box.add(toWorld(pixels.topLeft()));
    box.add(toWorld(pixels.bottomRight()));
    return box;
}

void ViewTransform::pan(const QPointF& delta) {
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y()))
        return;
    // Dragging 10 pixels right at scale 2 moves the centre 5 units left, so the drawing follows
    // the pointer. The y sign is reversed because pixel y runs down.
    centre_.x -= delta.x() / scale_;
    centre_.y += delta.y() / scale_;
}

void ViewTransform::zoomAbout(const QPointF& pixel, double factor) {
    // A NaN factor fails `factor > 0`.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const Vec2 anchor = toWorld(pixel);
    // Clamping may change the scale by less than `factor`. The anchor is measured again after the
    // change, so it still lands under the pixel.
    setScale(scale_ * factor);
    // Put the anchor back under the pixel.
    const QPointF now = toPixel(anchor);
    pan(pixel - now);
}

void ViewTransform::zoomToWorld(const Box2& box, double margin) {
    if (box.empty() || !std::isfinite(box.width()) || !std::isfinite(box.height()))
        return;
    centre_ = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    // The margin is added on both sides: a 100-unit box with margin 0.03 is fitted as 106.
    const double w = box.width() * (1 + 2 * margin), h = box.height() * (1 + 2 * margin);
    if (w <= 0 && h <= 0) {
        // A single point: the area of an empty drawing around it.
        const Box2 area = defaultWorld();
        setScale(std::min(size_.width() / area.width(), size_.height() / area.height()));
        return;
    }
    // A box collapsed in one direction is fitted by the other alone. Example: view 800×600 and box
    // 200×100 with no margin give sx = 4 and sy = 6, so scale 4 fits the width.
    const double sx = w > 0 ? size_.width() / w : INFINITY;
    const double sy = h > 0 ? size_.height() / h : INFINITY;
    setScale(std::min(sx, sy));
}

void ViewTransform::zoomToPixels(const QRectF& rect) {
    const QRectF r = rect.normalized();
    // A click with no drag (under one pixel both ways) leaves the view as it is.
    if (r.width() < 1 && r.height() < 1)
        return;
    zoomToWorld(worldOf(r));
}

Box2 ViewTransform::defaultWorld() {
    Box2 box;
    box.add(0, 0);
    box.add(420, 297); // an A3 sheet in millimetres
    return box;
}

void ViewTransform::zoomExtents(const Box2& extents) {
    const bool usable =
        !extents.empty() && std::isfinite(extents.width()) && std::isfinite(extents.height());
    zoomToWorld(usable ? extents : defaultWorld(), kExtentsMargin);
}

QTransform ViewTransform::pictureTransformFrom(const ViewTransform& earlier) const {
    // pixel_now = W2P_now(P2W_earlier(pixel_then)); both maps are scale + shift.
    const double k = scale_ / earlier.scale_;
    const QPointF origin = toPixel(earlier.toWorld(QPointF(0, 0)));
    return QTransform(k, 0, 0, k, origin.x(), origin.y());
}

void ViewHistory::push(const ViewTransform& view) {
    // A view equal to the last one saved is not stored again.
    if (!views_.empty() && views_.back() == view)
        return;
    if (views_.size() == kLimit)
        views_.erase(views_.begin());
    views_.push_back(view);
}

ViewTransform ViewHistory::pop(const ViewTransform& current) {
    if (views_.empty())
        return current;
    ViewTransform view = views_.back();
    views_.pop_back();
    // The saved centre and scale come back, fitted to the window's current size.
    view.resize(current.size());
    return view;
}

} // namespace cad::render
