#include "cad/composed/TableCells.h"

#include <algorithm>

namespace cad {

namespace {

// Text height where the table gives none: the share of the row a table
// style's default text takes.
constexpr double kTextShareOfRow = 0.36;

// Points of the table's plane from its corner: x along the rows, y down.
class TableFrame {
public:
    explicit TableFrame(const TableCells& table)
        : origin_(table.insertion), along_(normalized(table.direction)),
          down_(scaled(normalized(cross(table.normal, along_)), -1)) {}

    Vec3 at(double x, double y) const {
        return add(origin_, add(scaled(along_, x), scaled(down_, y)));
    }
    const Vec3& along() const { return along_; }

private:
    Vec3 origin_;
    Vec3 along_;
    Vec3 down_;
};

// Offsets of the lines between cells, from 0 to the sum of the sizes.
std::vector<double> boundaries(const std::vector<double>& sizes) {
    std::vector<double> edges{0};
    for (const double size : sizes)
        edges.push_back(edges.back() + std::max(size, 0.0));
    return edges;
}

void drawGrid(BlockSketch& sketch, const TableFrame& frame, const std::vector<double>& columns,
              const std::vector<double>& rows) {
    for (const double y : rows)
        sketch.line(frame.at(0, y), frame.at(columns.back(), y));
    for (const double x : columns)
        sketch.line(frame.at(x, 0), frame.at(x, rows.back()));
}

void drawTexts(BlockSketch& sketch, const TableFrame& frame, const TableCells& table,
               const std::vector<double>& columns, const std::vector<double>& rows) {
    const std::size_t columnCount = columns.size() - 1;
    const std::size_t cells = std::min(table.texts.size(), columnCount * (rows.size() - 1));
    for (std::size_t i = 0; i < cells; ++i) {
        if (table.texts[i].empty())
            continue;
        const std::size_t row = i / columnCount;
        const std::size_t column = i % columnCount;
        MText text;
        text.insertion =
            frame.at((columns[column] + columns[column + 1]) / 2, (rows[row] + rows[row + 1]) / 2);
        text.direction = frame.along();
        text.height =
            table.textHeight > 0 ? table.textHeight : kTextShareOfRow * (rows[row + 1] - rows[row]);
        text.attachment = 5; // middle centre
        text.content = sketch.builder().intern(table.texts[i]);
        sketch.mtext(text);
    }
}

} // namespace

void composeTable(BlockSketch& sketch, const TableCells& table) {
    if (table.columnWidths.empty() || table.rowHeights.empty())
        return;
    const TableFrame frame(table);
    const auto columns = boundaries(table.columnWidths);
    const auto rows = boundaries(table.rowHeights);
    drawGrid(sketch, frame, columns, rows);
    drawTexts(sketch, frame, table, columns, rows);
}

} // namespace cad
