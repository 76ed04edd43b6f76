/*
 * Reads, item by item, the extended data an MTEXT carries about its columns and fills in the
 * entity's column settings. A 1000 marker string selects the section that the following numbers
 * belong to. Inside a section, numbers arrive as a group code followed by its value. After code
 * 50, the next real values are column heights appended to the drawing's reals. In the columns
 * section, 1005 handles are collected, up to kMaxMTextColumns.
 */
#include "cad/MTextColumnXData.h"

#include "cad/PoolGrowth.h"

#include <algorithm>

namespace cad {

void MTextColumnXData::take(const XDataItem& item) {
    switch (item.code) {
    case 1000:
        takeMarker(item.text);
        break;
    case 1005:
        if (section_ == Section::Columns && continuations_.size() < kMaxMTextColumns)
            continuations_.push_back(item.handle);
        break;
    case 1040:
        takeNumber(item.real, true);
        break;
    case 1070:
        takeNumber(item.integer, false);
        break;
    default:
        break;
    }
}

void MTextColumnXData::takeMarker(std::string_view marker) {
    if (marker == "ACAD_MTEXT_COLUMN_INFO_BEGIN")
        section_ = Section::Info;
    else if (marker == "ACAD_MTEXT_COLUMNS_BEGIN")
        section_ = Section::Columns;
    else if (marker == "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN")
        section_ = Section::DefinedHeight;
    else
        section_ = Section::None;
    // A new marker discards any code still waiting for its value.
    pendingCode_ = 0;
}

void MTextColumnXData::takeNumber(double value, bool real) {
    if (section_ == Section::None)
        return;
    // Pending heights take only real values; integers meanwhile go on pairing codes and values.
    if (heightsLeft_ > 0 && real) {
        --heightsLeft_;
        appendToRange(drawing_.reals, mtext_.columns.heights, value);
        return;
    }
    // Codes and their values alternate; the column handles follow a count.
    if (pendingCode_ == 0) {
        // The code is truncated toward zero when converted to int.
        pendingCode_ = int(value);
        return;
    }
    // Pairs in the columns section are consumed but not stored.
    if (section_ != Section::Columns)
        takeColumnValue(pendingCode_, value);
    pendingCode_ = 0;
}

void MTextColumnXData::takeColumnValue(int code, double value) {
    MTextColumns& columns = mtext_.columns;
    switch (code) {
    case 75:
        // Clamping first keeps the narrowing conversion in range; the value is then truncated, so
        // 1.9 gives type 1.
        columns.type = std::uint8_t(std::clamp(value, 0.0, 2.0));
        break;
    case 76:
        columns.count = std::uint16_t(std::clamp(value, 0.0, double(kMaxMTextColumns)));
        break;
    case 78:
        columns.flowReversed = value != 0;
        break;
    case 48:
        columns.width = value;
        break;
    case 49:
        columns.gutter = value;
        break;
    case 50:
        // The height count is capped like the column count, so no more than kMaxMTextColumns
        // heights are appended.
        heightsLeft_ = int(std::clamp(value, 0.0, double(kMaxMTextColumns)));
        break;
    case 46:
        columns.height = value;
        break;
    default:
        break;
    }
}

} // namespace cad
