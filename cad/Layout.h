#pragma once
// The layouts of a drawing: the sheets its paper space is arranged on. Each
// layout draws the entities of its own block (its paper space) on a sheet of
// paper, with model space shown through the viewports among them.

#include "cad/Geometry.h"
#include "cad/StringPool.h"
#include "cad/Tables.h"

#include <cstdint>

namespace cad {

// The plot settings that place a layout's sheet, as files store them: sizes,
// margins and the plot origin in millimetres whatever the paper units.
struct PaperSetup {
    double width = 0; // the paper as it lies in the printer, before rotation
    double height = 0;
    double leftMargin = 0; // the unprintable margins, same orientation
    double bottomMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    Vec2 plotOrigin;           // offset of the plot from the printable area's corner
    std::uint8_t units = 1;    // 0 inches, 1 millimetres, 2 pixels
    std::uint8_t rotation = 0; // quarter turns counter-clockwise, 0 to 3
    // The print scale: paper-space units per unit of `units` on paper (a
    // drawing in inches laid out on paper measured in millimetres has 1 / 25.4).
    double scale = 1;
};

struct Layout {
    StringId name = kEmptyString;
    int tabOrder = 0;
    BlockIndex block = kNoBlock; // its paper space
    PaperSetup paper;
    // The layout's limits in paper units; writers set them to the sheet.
    Vec2 limitsMin;
    Vec2 limitsMax;
};

// The sheet of paper in the layout's paper-space units (through the print
// scale): the printable area's lower left corner plus the plot origin lies at
// the origin. From the plot
// settings where they give a paper size, else from the limits where they span
// an area; empty when neither does.
Box2 paperSheet(const Layout& layout);

} // namespace cad
