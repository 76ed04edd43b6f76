#pragma once
// How a viewport shows model space on its layout's sheet: the map from model
// space to paper space its view makes, and the outline its view is clipped to.

#include "cad/Drawing.h"
#include "cad/render/Affine2.h"

#include <optional>
#include <span>
#include <vector>

namespace cad::render {

// Model space (world XY) to paper space: model space seen along the view
// direction towards the target (display coordinates), turned by the twist,
// scaled so that the view height fills the viewport's height, with the view
// centre at the viewport's centre. Nothing where the viewport shows no view (no
// height, values out of range).
std::optional<Affine2> viewportProjection(const Viewport& viewport);

// The viewport's rectangle in paper space, counter-clockwise.
std::vector<Vec2> viewportRectangle(const Viewport& viewport);

// The viewport's clipping outline in paper space: the outline of its clipping
// boundary when that is one of `paperSpace` and has an area (a polyline, circle,
// ellipse or spline), else its rectangle.
std::vector<Vec2> viewportOutline(const Drawing& drawing, const Viewport& viewport,
                                  std::span<const EntityRef> paperSpace);

} // namespace cad::render
