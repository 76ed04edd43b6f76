#pragma once
// A table drawn from its own data, for a table whose block (the picture the
// writing program made of it) is missing: the borders of its rows and columns
// and the text of each cell, in the middle of the cell. Merged cells are drawn
// as the cells they cover.

#include "cad/composed/BlockSketch.h"

#include <string>
#include <vector>

namespace cad {

struct TableCells {
    Vec3 insertion;          // the table's top left corner
    Vec3 direction{1, 0, 0}; // along its rows
    Vec3 normal{0, 0, 1};
    std::vector<double> columnWidths;
    std::vector<double> rowHeights; // from the top row down
    std::vector<std::string> texts; // row by row, MTEXT codes allowed; may be short
    double textHeight = 0;          // 0: a size that fits the rows
};

void composeTable(BlockSketch& sketch, const TableCells& table);

} // namespace cad
