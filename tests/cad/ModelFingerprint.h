#pragma once
// A text that tells two models read from the same data apart when they differ in
// anything a reader decides: the tables, the sizes of every pool, and every
// entity of model space with its handle, layer, linetype and exact box.

#include "cad/Drawing.h"
#include "cad/Extents.h"

#include <cstdio>
#include <string>

inline std::string modelFingerprint(const cad::Drawing& d) {
    std::string out;
    auto put = [&out](const char* format, auto... values) {
        char line[160];
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    put("%s tables %zu %zu %zu %zu blocks %zu layouts %zu strings %zu\n", d.header.version.c_str(),
        d.layers.size(), d.linetypes.size(), d.textStyles.size(), d.dimStyles.size(),
        d.blocks.size(), d.layouts.size(), d.strings.size());
    put("pools %zu %zu %zu %zu %zu %zu %zu %zu %zu %zu order %zu\n", d.polyVertices.size(),
        d.polyfaceFaces.size(), d.points3.size(), d.points2.size(), d.reals.size(),
        d.hatchPaths.size(), d.hatchEdges.size(), d.hatchPatternLines.size(),
        d.mlineVertices.size(), d.layerLists.size(), d.entityOrder.size());
    for (const auto& [type, count] : d.skippedEntities)
        put("skipped %s %zu\n", type.c_str(), count);
    for (const auto& [type, count] : d.unreadObjects)
        put("unread %s %zu\n", type.c_str(), count);
    cad::ExtentsCalculator extents(d);
    for (const cad::EntityRef ref : d.modelSpaceEntities()) {
        const cad::EntityProps& p = d.props(ref);
        const cad::Box2 box = extents.entity(ref);
        put("%d %llx %u %u %.17g %.17g %.17g %.17g\n", int(ref.type),
            static_cast<unsigned long long>(p.handle), unsigned(p.layer), unsigned(p.linetype),
            box.minX, box.minY, box.maxX, box.maxY);
    }
    return out;
}
