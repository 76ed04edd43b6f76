/*
 * Routes the MTEXT groups that describe columns and background fill into the MText being read. The
 * caller picks the method by where a group stands: the entity's own groups set the background and
 * the overall column height, the embedded object's groups set the column layout, and extended data
 * groups become items handed to the MTextColumnXData member. That member also collects the
 * continuation handles that continuations() returns.
 */
#include "cad/dxf/DxfMTextColumns.h"

#include "cad/PoolGrowth.h"

#include <cstdint>

namespace cad::dxf {

// Here group 46 is the height shared by all columns, while in the embedded object it is one
// column's height. The caller's choice of method decides which meaning applies. Out-of-range
// integers are clamped: a color number of 300 becomes 256.
bool MTextColumnGroups::takeEntityGroup() {
    MTextBackground& b = mtext_.background;
    switch (c_.group.code) {
    case 46:
        mtext_.columns.height = c_.real();
        return true;
    case 90:
        b.fill = MTextBackground::fillOf(std::uint32_t(c_.integer(0, 0xFFFF)));
        return true;
    case 63:
        b.color = Color::fromColorNumber(int(c_.integer(0, 256)));
        return true;
    case 421:
        b.color = Color::fromRgbValue(std::uint32_t(c_.integer()));
        return true;
    case 45:
        b.scale = c_.real();
        return true;
    default:
        return false;
    }
}

void MTextColumnGroups::takeEmbeddedGroup() {
    MTextColumns& columns = mtext_.columns;
    switch (c_.group.code) {
    case 71:
        columns.type = std::uint8_t(c_.integer(0, 2));
        break;
    case 72:
        columns.count = std::uint16_t(c_.integer(0, kMaxMTextColumns));
        break;
    case 44:
        columns.width = c_.real();
        break;
    case 45:
        columns.gutter = c_.real();
        break;
    case 74:
        columns.flowReversed = c_.flag();
        break;
    case 46:
        // Heights beyond kMaxMTextColumns are dropped, so only the first ones are kept. Each is
        // appended to the drawing's shared pool of reals, and columns.heights records its range.
        if (columns.heights.count < kMaxMTextColumns)
            appendToRange(c_.drawing().reals, columns.heights, c_.real());
        break;
    default:
        break;
    }
}

void MTextColumnGroups::takeExtendedData() {
    XDataItem item{.code = c_.group.code};
    // Only these four codes are kept; any other code returns before take(), so its value is
    // dropped. Code 1070 is clamped to the int32 range.
    switch (item.code) {
    case 1000:
        item.text = c_.name();
        break;
    case 1005:
        item.handle = c_.handle();
        break;
    case 1040:
        item.real = c_.real();
        break;
    case 1070:
        item.integer = std::int32_t(c_.integer(INT32_MIN, INT32_MAX));
        break;
    default:
        return;
    }
    extendedData_.take(item);
}

} // namespace cad::dxf
