#include "cad/composed/UnderlayFrame.h"

#include "cad/Ocs.h"

#include <cmath>

namespace cad {

namespace {

std::vector<Vec2> outline(const std::vector<Vec2>& boundary) {
    if (boundary.size() != 2)
        return boundary;
    const Vec2 a = boundary[0], b = boundary[1];
    return {a, {b.x, a.y}, b, {a.x, b.y}};
}

} // namespace

void composeUnderlay(BlockSketch& sketch, const UnderlayFrame& underlay) {
    if (underlay.boundary.size() < 2) {
        sketch.point(underlay.insertion);
        return;
    }
    const Ocs plane = Ocs::fromNormal(normalized(underlay.normal, {0, 0, 1}));
    const double c = std::cos(underlay.rotation), s = std::sin(underlay.rotation);
    std::vector<Vec3> points;
    for (const Vec2& p : outline(underlay.boundary)) {
        const double x = p.x * underlay.scale.x, y = p.y * underlay.scale.y;
        points.push_back(
            add(underlay.insertion, plane.directionToWorld({x * c - y * s, x * s + y * c, 0})));
    }
    sketch.polyline(points, true);
}

void composeOleFrame(BlockSketch& sketch, const Vec3& upperLeft, const Vec3& lowerRight) {
    const Vec3 corners[] = {upperLeft,
                            {lowerRight.x, upperLeft.y, upperLeft.z},
                            lowerRight,
                            {upperLeft.x, lowerRight.y, upperLeft.z}};
    sketch.polyline(corners, true);
}

} // namespace cad
