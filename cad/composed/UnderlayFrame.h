#pragma once
// Underlays (PDF, DWF and DGN pages laid under a drawing) and OLE frames are
// drawn as the outline of what they show, the way CAD programs show them
// when their content is not shown: an underlay as its clip boundary (its
// insertion point alone where it has none, since the page's size lies in the
// page's own file), an OLE frame as its rectangle.

#include "cad/composed/BlockSketch.h"

#include <vector>

namespace cad {

struct UnderlayFrame {
    Vec3 insertion; // world coordinates
    Vec3 scale{1, 1, 1};
    double rotation = 0;
    Vec3 normal{0, 0, 1};
    // In the underlay's coordinates; two points are opposite corners of a
    // rectangle, more a polygon.
    std::vector<Vec2> boundary;
};

void composeUnderlay(BlockSketch& sketch, const UnderlayFrame& underlay);

// The rectangle of an OLE frame from two opposite corners (world coordinates,
// its sides along the axes).
void composeOleFrame(BlockSketch& sketch, const Vec3& upperLeft, const Vec3& lowerRight);

} // namespace cad
