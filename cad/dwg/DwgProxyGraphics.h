#pragma once
// Proxy graphics: the drawing commands a program stores with an entity of a
// class it defines, so that programs that do not know the class can still
// draw it. DWG files keep them in the entity's graphics, DXF files in binary
// groups. A stream starts with its size and command count (two RL); each
// command is an RL size (header included), an RL code and its fields in
// little-endian bytes: geometry (circles, arcs, polylines, polygons, meshes,
// shells, texts, lines through two points) and changes of the attributes the
// next geometry takes (colour, layer, linetype, lineweight, fill, transform).

#include "cad/composed/BlockSketch.h"
#include "cad/dwg/DwgRelease.h"

#include <cstdint>
#include <span>

namespace cad {

class TextDecoder;

namespace dwg {

struct ProxyGraphicsCodings {
    // The release of the file, for the polylines stored in the coding of its
    // LWPOLYLINE entities.
    Release release = Release::R2000;
    // For texts in the drawing's code page.
    TextDecoder* decoder = nullptr;
};

// True when the bytes start as a stream of commands does.
bool isProxyGraphics(std::span<const std::uint8_t> stream);

// Draws the commands of `stream` into `sketch`. Layers and linetypes are named
// by their place in the file's tables. A command that breaks off ends the
// drawing there.
void drawProxyGraphics(std::span<const std::uint8_t> stream, BlockSketch& sketch,
                       const ProxyGraphicsCodings& codings);

} // namespace dwg
} // namespace cad
