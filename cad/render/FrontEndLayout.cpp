// Layouts: the sheet of paper, the entities of the layout's paper space, and
// model space through each of its viewports, clipped to the viewport and
// without the layers the viewport freezes.

#include "cad/render/FrontEnd.h"
#include "cad/render/ViewportView.h"

#include <algorithm>

namespace cad::render {

namespace {

// The sheet's edge and its shadow: visible on light and dark backgrounds.
constexpr Ink kSheetEdge = Ink::rgb(0x808080);
constexpr Ink kSheetShadow = Ink::rgb(0x505050);
// The shadow's offset, as a share of the sheet's longer side.
constexpr double kShadowOffset = 0.01;

std::vector<Vec2> corners(const Box2& box) {
    return {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
}

} // namespace

void FrontEnd::drawLayout(const Layout& layout) {
    drawSheet(paperSheet(layout));
    if (layout.block < drawing_.blocks.size())
        drawPaperSpace(drawing_.entities(drawing_.blocks[layout.block].entities));
}

// The sheet in the view's own background colour, so that what is drawn in the
// colour that contrasts with the background stays readable on it, with its edge
// and a shadow to the lower right.
void FrontEnd::drawSheet(const Box2& sheet) {
    if (sheet.empty())
        return;
    const double offset = kShadowOffset * std::max(sheet.width(), sheet.height());
    Box2 shadow;
    shadow.add(sheet.minX + offset, sheet.minY - offset);
    shadow.add(sheet.maxX + offset, sheet.maxY - offset);
    const std::vector<Vec2> rings[] = {corners(shadow), corners(sheet)};
    emitter_.polygon(std::span(rings, 1), false, kSheetShadow, 0);
    emitter_.polygon(std::span(rings + 1, 1), false, Ink::background(), 0);
    emitter_.path(rings[1], true, Pen{kSheetEdge, {}, 0});
}

// The first viewport of a layout is the view of the paper space itself, not
// one onto model space.
void FrontEnd::drawPaperSpace(std::span<const EntityRef> entities) {
    const Context top;
    bool paperView = true;
    for (std::size_t i = 0; i < entities.size() && roomLeft(); ++i) {
        source_ = std::uint32_t(i);
        if (entities[i].type != EntityType::Viewport) {
            draw(entities[i], top);
            continue;
        }
        if (std::exchange(paperView, false))
            continue;
        const Viewport& viewport = drawing_.get<Viewport>(entities[i].index);
        drawViewportView(viewport, entities);
        source_ = std::uint32_t(i);
        drawViewportFrame(viewport);
    }
}

void FrontEnd::drawViewportView(const Viewport& viewport, std::span<const EntityRef> paperSpace) {
    const auto projection = viewportProjection(viewport);
    if (!viewport.on || !projection)
        return;
    Context ctx;
    ctx.toWorld = *projection;
    ctx.dashScale = 1 / projection->lengthScale();
    const LayerFilter paperLayers = layers_;
    layers_ = layers_.freezing(Drawing::slice(drawing_.layerLists, viewport.frozenLayers));
    recording_.beginClip(viewportOutline(drawing_, viewport, paperSpace));
    drawEntities(drawing_.modelSpaceEntities(), ctx);
    recording_.endClip();
    layers_ = paperLayers;
}

// A viewport clipped by a boundary has that entity for its edge; others have
// their rectangle, drawn like any entity of their layer.
void FrontEnd::drawViewportFrame(const Viewport& viewport) {
    const Context top;
    if (viewport.clipBoundary != 0 || !shown(viewport.props, top))
        return;
    emitter_.path(viewportRectangle(viewport), true, penFor(viewport.props, top));
}

} // namespace cad::render
