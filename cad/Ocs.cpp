#include "cad/Ocs.h"

#include <cmath>

namespace cad {

Ocs Ocs::fromNormal(const Vec3& normal) {
    Ocs ocs;
    if (normal.x == 0 && normal.y == 0 && normal.z > 0)
        return ocs;
    constexpr double kLimit = 1.0 / 64.0;
    const Vec3 worldAxis = (std::fabs(normal.x) < kLimit && std::fabs(normal.y) < kLimit)
                               ? Vec3{0, 1, 0}
                               : Vec3{0, 0, 1};
    ocs.zAxis = normal;
    ocs.xAxis = normalized(cross(worldAxis, normal));
    ocs.yAxis = normalized(cross(normal, ocs.xAxis));
    ocs.identity = false;
    return ocs;
}

} // namespace cad
