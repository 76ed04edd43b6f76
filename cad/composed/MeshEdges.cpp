#include "cad/composed/MeshEdges.h"

#include <algorithm>
#include <set>

namespace cad {

namespace {

using Edge = std::pair<std::int64_t, std::int64_t>;

// The sides of the faces, each once whatever its direction; a face whose
// count runs past the list ends it.
std::vector<Edge> sidesOfFaces(const std::vector<std::int64_t>& faceList) {
    std::set<Edge> sides;
    std::size_t at = 0;
    while (at < faceList.size()) {
        const std::int64_t count = faceList[at++];
        if (count < 0 || std::uint64_t(count) > faceList.size() - at)
            break;
        for (std::int64_t i = 0; count > 1 && i < count; ++i) {
            const std::int64_t a = faceList[at + std::size_t(i)];
            const std::int64_t b = faceList[at + std::size_t((i + 1) % count)];
            sides.insert({std::min(a, b), std::max(a, b)});
        }
        at += std::size_t(count);
    }
    return {sides.begin(), sides.end()};
}

bool isVertex(const MeshCage& mesh, std::int64_t index) {
    return index >= 0 && std::uint64_t(index) < mesh.vertices.size();
}

} // namespace

void composeMesh(BlockSketch& sketch, const MeshCage& mesh) {
    const std::vector<Edge> edges = mesh.edges.empty() ? sidesOfFaces(mesh.faceList) : mesh.edges;
    for (const auto& [a, b] : edges)
        if (isVertex(mesh, a) && isVertex(mesh, b) && a != b)
            sketch.line(mesh.vertices[std::size_t(a)], mesh.vertices[std::size_t(b)]);
}

} // namespace cad
