#pragma once
// Meshes (subdivision meshes) drawn as the edges of their level 0 cage: the
// edges the mesh lists, or where it lists none, the sides of its faces, each
// drawn once.

#include "cad/composed/BlockSketch.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace cad {

struct MeshCage {
    std::vector<Vec3> vertices;
    // Each face as its vertex count followed by its vertices' indices.
    std::vector<std::int64_t> faceList;
    std::vector<std::pair<std::int64_t, std::int64_t>> edges;
};

void composeMesh(BlockSketch& sketch, const MeshCage& mesh);

} // namespace cad
