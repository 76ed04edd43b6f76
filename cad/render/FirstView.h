#pragma once
// What a drawing shows when it opens: the model-space view its author saved
// with it, fitted whole to the window's shape, or its extents where it has no
// usable saved view (or where the extents are asked for).

#include "cad/Tables.h"
#include "cad/render/ViewTransform.h"

#include <optional>

namespace cad::render {

class Scene;

enum class FirstView { Saved, Extents };

// The world area of the view saved in the header, if it is a usable one: a plan
// view of a positive, finite height at a finite centre.
std::optional<Box2> savedViewArea(const Header& header);

// Sets `view` (keeping its size) to what the scene shows first.
void showFirstView(ViewTransform& view, const Scene& scene, FirstView choice);

} // namespace cad::render
