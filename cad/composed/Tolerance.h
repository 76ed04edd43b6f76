#pragma once
// Tolerances: feature control frames. The text gives the rows (apart by "^J")
// and in each row the boxes (apart by "%%v"); codes {\Fgdt;x} name the
// symbols of geometric tolerancing by the letter they have in the font that
// draws them. The first box of a row holds the characteristic's symbol and is
// square; the others hold the tolerances and datums, as wide as their texts.

#include "cad/composed/BlockSketch.h"

#include <string>

namespace cad {

struct Tolerance {
    Vec3 insertion; // the middle of the frame's left side, first row
    Vec3 direction{1, 0, 0};
    Vec3 normal{0, 0, 1};
    std::string text;
    double textHeight = 0.18; // the dimension style's, scaled
    double gap = 0.09;        // between a box's side and its text
    TextStyleIndex style = kTextStyleStandard;
};

// The text height and gap of a dimension style, scaled by its scale.
void takeSizes(Tolerance& tolerance, const DimStyle& style);

void composeTolerance(BlockSketch& sketch, const Tolerance& tolerance);

} // namespace cad
