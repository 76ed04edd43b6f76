#include "viewer/DDVue.h"

#include "cad/DrawingFile.h"
#include "cad/ReadError.h"
#include "cad/render/AciPalette.h"
#include "cad/render/FirstView.h"
#include "cad/render/OpeningScene.h"
#include "platform/Colors.h"
#include "viewer/WorkWhilePainting.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <new>
#include <utility>

namespace {

// How much one notch of the mouse wheel zooms.
constexpr double kWheelZoomStep = 1.25;
// Wheel notches further apart than this start a new step for the previous view.
constexpr qint64 kWheelRunGapMs = 1000;
// The shortest side, in pixels, of a zoom rectangle; a shorter one is taken for a click.
constexpr int kMinZoomWindowSide = 3;

// A layer's colour as a list shows it: colour 7 in white, as palettes show it.
QColor layerColor(cad::Color color) {
    if (color.kind() == cad::Color::Kind::Rgb)
        return QColor::fromRgb(QRgb(color.rgb()));
    const std::uint8_t index = color.kind() == cad::Color::Kind::Index ? color.index() : 7;
    return QColor::fromRgb(QRgb(cad::render::aciToRgb(index)));
}

short buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return DDVue::RightButton;
    case Qt::MiddleButton:
        return DDVue::MiddleButton;
    default:
        return DDVue::LeftButton;
    }
}

} // namespace

DDVue::DDVue(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&renderJob, &cad::render::RenderJob::rendered, this, &DDVue::takePicture);
    fitFirstView();
}

bool DDVue::Open(const QString& path) {
    lastOpenError.clear();
    if (fileOpener)
        return fileOpener(path);
    std::shared_ptr<const cad::Drawing> read;
    try {
        const std::string file = QFile::encodeName(path).toStdString();
        workWhilePainting(
            [&] { read = std::make_shared<const cad::Drawing>(cad::readDrawingFile(file)); });
    } catch (const cad::ReadError& error) {
        lastOpenError = QFile::decodeName(QByteArray(error.what()));
        return false;
    } catch (const std::bad_alloc&) {
        lastOpenError = tr("%1: there is not enough memory to read the drawing.").arg(path);
        return false;
    }
    std::swap(drawing, read);
    const cad::render::LayerSwitches earlierSwitches = std::exchange(layerSwitches, {});
    const auto [space, opened] = openingScene();
    if (!opened) {
        // The drawing shown stays, as it was.
        std::swap(drawing, read);
        layerSwitches = earlierSwitches;
        lastOpenError = tr("%1: there is not enough memory to draw the drawing.").arg(path);
        return false;
    }
    shownSpace = space;
    showScene(opened);
    return true;
}

bool DDVue::Close() {
    drawing.reset();
    shownSpace = kModelSpace;
    layerSwitches.clear();
    showScene(nullptr);
    return true;
}

std::shared_ptr<const cad::render::Scene> DDVue::sceneOf(int space) const {
    const std::size_t layout =
        space == kModelSpace ? cad::render::SceneContent::kModelSpace : std::size_t(space);
    std::shared_ptr<const cad::render::Scene> built;
    try {
        workWhilePainting([&, shown = drawing, switches = layerSwitches] {
            built = cad::render::Scene::build(*shown, {}, {layout, switches});
        });
        return built;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::pair<int, std::shared_ptr<const cad::render::Scene>> DDVue::openingScene() const {
    cad::render::OpeningScene opening;
    try {
        workWhilePainting(
            [&, shown = drawing] { opening = cad::render::buildOpeningScene(*shown); });
        const bool model = opening.layout == cad::render::SceneContent::kModelSpace;
        return {model ? kModelSpace : int(opening.layout), std::move(opening.scene)};
    } catch (const std::bad_alloc&) {
        return {kModelSpace, nullptr};
    }
}

QStringList DDVue::layoutNames() const {
    QStringList names;
    if (drawing)
        for (const cad::Layout& layout : drawing->layouts)
            names << QString::fromUtf8(drawing->text(layout.name));
    return names;
}

bool DDVue::showLayout(int layout) {
    if (!drawing || layout < kModelSpace || layout >= int(drawing->layouts.size()))
        return false;
    auto shown = sceneOf(layout);
    if (!shown)
        return false;
    shownSpace = layout;
    showScene(std::move(shown));
    return true;
}

std::vector<DDVue::LayerEntry> DDVue::layers() const {
    std::vector<LayerEntry> entries;
    if (!drawing)
        return entries;
    const cad::render::LayerFilter filter(*drawing, layerSwitches);
    for (std::size_t i = 0; i < drawing->layers.size(); ++i) {
        const cad::Layer& layer = drawing->layers[i];
        entries.push_back({QString::fromUtf8(drawing->text(layer.name)), layerColor(layer.color),
                           filter.state(cad::LayerIndex(i)) == cad::render::LayerState::Shown});
    }
    return entries;
}

void DDVue::setLayerShown(int layer, bool shown) {
    if (!drawing || layer < 0 || std::size_t(layer) >= drawing->layers.size())
        return;
    const cad::render::LayerSwitches earlier = layerSwitches;
    layerSwitches[cad::LayerIndex(layer)] = shown;
    auto rebuilt = sceneOf(shownSpace);
    if (!rebuilt) {
        layerSwitches = earlier;
        return;
    }
    // Only what is drawn changes: the view and the views to go back to stay.
    scene = std::move(rebuilt);
    renderJob.setScene(scene);
    viewChanged();
}

void DDVue::showScene(std::shared_ptr<const cad::render::Scene> shown) {
    scene = std::move(shown);
    renderJob.cancel();
    renderJob.setScene(scene);
    picture = QImage();
    history.clear();
    currentInteraction = Interaction::None;
    dragging = false;
    wheelRun = false;
    fitFirstView();
}

// What the drawing shows when it opens (its saved view, else its extents; the default
// area without a drawing); not a step to go back from.
void DDVue::fitFirstView() {
    currentView = fittedView(Fitted::FirstView);
    fitted = Fitted::FirstView;
    viewChanged();
}

// The current view moved to show the drawing's first view or its extents (or the default
// area) at the view's size.
DDVue::ViewTransform DDVue::fittedView(Fitted what) const {
    ViewTransform view = currentView;
    view.resize(size());
    if (!scene)
        view.zoomExtents(cad::Box2());
    else
        cad::render::showFirstView(view, *scene,
                                   what == Fitted::FirstView ? cad::render::FirstView::Saved
                                                             : cad::render::FirstView::Extents);
    return view;
}

void DDVue::ScreenToWorld(double x, double y, double& worldX, double& worldY) const {
    const cad::Vec2 world = currentView.toWorld(QPointF(x, y));
    worldX = world.x;
    worldY = world.y;
}

bool DDVue::ViewCommand(short command) {
    switch (command) {
    case CommandPan:
        currentInteraction = Interaction::Pan;
        return true;
    case CommandZoomWindow:
        currentInteraction = Interaction::ZoomWindow;
        return true;
    case CommandPreviousView:
        currentInteraction = Interaction::None;
        if (history.empty())
            return false;
        currentView = history.pop(currentView);
        fitted = Fitted::None;
        wheelRun = false;
        viewChanged();
        return true;
    default:
        return false;
    }
}

void DDVue::ZoomExtents() {
    currentInteraction = Interaction::None;
    showView(fittedView(Fitted::Extents));
    fitted = Fitted::Extents;
}

void DDVue::setBackColor(quint32 value) {
    if (value == backColorValue)
        return;
    backColorValue = value;
    // A picture over the old background would show its colour around the drawing.
    picture = QImage();
    viewChanged();
}

QRgb DDVue::backgroundRgb() const {
    return colorFromValue(backColorValue).rgb();
}

void DDVue::showView(const ViewTransform& next) {
    wheelRun = false;
    if (next == currentView)
        return;
    history.push(currentView);
    currentView = next;
    fitted = Fitted::None;
    viewChanged();
}

// Asks for a picture of the current view and shows the last one meanwhile.
void DDVue::viewChanged() {
    if (scene)
        renderJob.request(currentView, backgroundRgb());
    update();
}

void DDVue::takePicture(const QImage& rendered, const ViewTransform& renderedFor) {
    picture = rendered;
    pictureView = renderedFor;
    update();
}

void DDVue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = colorFromValue(backColorValue);
    painter.fillRect(rect(), background);
    if (!picture.isNull()) {
        painter.setTransform(currentView.pictureTransformFrom(pictureView));
        painter.drawImage(QPointF(0, 0), picture);
        painter.resetTransform();
    }
    if (dragging && currentInteraction == Interaction::ZoomWindow) {
        const QColor band = background.lightness() < 128 ? Qt::white : Qt::black;
        painter.setPen(QPen(band, 1, Qt::DashLine));
        painter.drawRect(QRect(dragStart, dragLast).normalized());
    }
}

void DDVue::resizeEvent(QResizeEvent*) {
    if (fitted != Fitted::None) {
        currentView = fittedView(fitted);
        viewChanged();
        return;
    }
    currentView.resize(size());
    viewChanged();
}

void DDVue::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // The right button ends the interaction, so the next drag is an ordinary one.
        currentInteraction = Interaction::None;
        dragging = false;
        update();
    } else if (event->button() == Qt::LeftButton && currentInteraction != Interaction::None) {
        dragging = true;
        dragStart = dragLast = at;
        viewAtDragStart = currentView;
    }
    emit OnMouseDown(at.x(), at.y(), buttonCode(event->button()));
}

void DDVue::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragging && currentInteraction == Interaction::Pan && at != dragLast) {
        currentView.pan(QPointF(at - dragLast));
        fitted = Fitted::None;
        viewChanged();
    } else if (dragging) {
        update();
    }
    dragLast = at;
    emit OnMouseMove(at.x(), at.y());
}

void DDVue::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragging && event->button() == Qt::LeftButton) {
        if (currentInteraction == Interaction::ZoomWindow) {
            finishZoomWindow(at);
        } else if (currentView != viewAtDragStart) {
            history.push(viewAtDragStart);
            wheelRun = false;
        }
        dragging = false;
        currentInteraction = Interaction::None;
        update();
    }
    emit OnMouseUp(at.x(), at.y(), buttonCode(event->button()));
    emit OnClick();
}

void DDVue::finishZoomWindow(QPoint releasedAt) {
    const QRectF window = QRectF(QPointF(dragStart), QPointF(releasedAt)).normalized();
    if (window.width() < kMinZoomWindowSide || window.height() < kMinZoomWindowSide)
        return;
    ViewTransform zoomed = currentView;
    zoomed.zoomToPixels(window);
    showView(zoomed);
}

void DDVue::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    emit OnDblClick();
}

void DDVue::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    event->accept();
    if (notches != 0.0)
        zoomByWheel(event->position(), std::pow(kWheelZoomStep, notches));
}

void DDVue::zoomByWheel(QPointF at, double factor) {
    if (!wheelRun || sinceLastWheel.elapsed() > kWheelRunGapMs)
        history.push(currentView);
    wheelRun = true;
    sinceLastWheel.start();
    currentView.zoomAbout(at, factor);
    fitted = Fitted::None;
    viewChanged();
}
