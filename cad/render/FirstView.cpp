/*
 * Derives the world area of a drawing's saved plan view from its header, and sets a view to that
 * area or to the scene's extents.
 */
#include "cad/render/FirstView.h"

#include "cad/render/Scene.h"

#include <cmath>

namespace cad::render {

std::optional<Box2> savedViewArea(const Header& header) {
    const double height = header.savedViewHeight;
    const Vec2 centre = header.savedViewCentre;
    if (!header.savedViewIsPlan || !(height > 0) || !std::isfinite(height) ||
        !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return std::nullopt;
    const double aspect = header.savedViewAspect;
    // A missing or unusable aspect gives a square; height 10 at centre (0, 0) with aspect 1.5
    // spans x from -7.5 to 7.5 and y from -5 to 5.
    const double width = aspect > 0 && std::isfinite(aspect) ? height * aspect : height;
    Box2 area;
    area.add(centre.x - width / 2, centre.y - height / 2);
    area.add(centre.x + width / 2, centre.y + height / 2);
    // Finite but huge inputs can still overflow here.
    if (!std::isfinite(area.width()) || !std::isfinite(area.height()))
        return std::nullopt;
    return area;
}

void showFirstView(ViewTransform& view, const Scene& scene, FirstView choice) {
    if (choice == FirstView::Saved && scene.savedView())
        view.zoomToWorld(*scene.savedView());
    else
        view.zoomExtents(scene.extents());
}

} // namespace cad::render
