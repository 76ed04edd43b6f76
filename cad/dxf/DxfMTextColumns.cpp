#include "cad/dxf/DxfMTextColumns.h"

#include "cad/PoolGrowth.h"

#include <algorithm>

namespace cad::dxf {

namespace {

constexpr std::uint16_t kMaxColumns = 100;

} // namespace

bool MTextColumnGroups::takeEntityGroup() {
    MTextBackground& b = mtext_.background;
    switch (c_.group.code) {
    case 46:
        mtext_.columns.height = c_.real();
        return true;
    case 90: {
        // 1 the colour, 2 the view's background (3 writes both: the background wins).
        const auto flags = c_.integer(0, 0xFFFF);
        b.fill = (flags & 2) ? 2 : (flags & 1) ? 1 : 0;
        return true;
    }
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

void MTextColumnGroups::takeColumnValue(int code, double value) {
    MTextColumns& columns = mtext_.columns;
    switch (code) {
    case 75:
        columns.type = std::uint8_t(std::clamp(value, 0.0, 2.0));
        break;
    case 76:
        columns.count = std::uint16_t(std::clamp(value, 0.0, double(kMaxColumns)));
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
        heightsLeft_ = int(std::clamp(value, 0.0, double(kMaxColumns)));
        break;
    case 46:
        columns.height = value;
        break;
    default:
        break;
    }
}

void MTextColumnGroups::takeEmbeddedGroup() {
    MTextColumns& columns = mtext_.columns;
    switch (c_.group.code) {
    case 71:
        columns.type = std::uint8_t(c_.integer(0, 2));
        break;
    case 72:
        columns.count = std::uint16_t(c_.integer(0, kMaxColumns));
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
        if (columns.heights.count < kMaxColumns)
            appendToRange(c_.drawing().reals, columns.heights, c_.real());
        break;
    default:
        break;
    }
}

void MTextColumnGroups::takeExtendedData() {
    const int code = c_.group.code;
    if (code == 1000) {
        const std::string_view marker = c_.name();
        if (marker == "ACAD_MTEXT_COLUMN_INFO_BEGIN")
            section_ = Section::Info;
        else if (marker == "ACAD_MTEXT_COLUMNS_BEGIN")
            section_ = Section::Columns;
        else if (marker == "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN")
            section_ = Section::DefinedHeight;
        else
            section_ = Section::None;
        pendingCode_ = 0;
        return;
    }
    if (section_ == Section::None)
        return;
    if (code == 1005) {
        if (section_ == Section::Columns && continuations_.size() < kMaxColumns)
            continuations_.push_back(c_.handle());
        return;
    }
    if (code != 1070 && code != 1040)
        return;
    const double value = code == 1070 ? double(c_.integer()) : c_.real();
    if (heightsLeft_ > 0 && code == 1040) {
        --heightsLeft_;
        appendToRange(c_.drawing().reals, mtext_.columns.heights, value);
        return;
    }
    // Codes and their values alternate; the column handles follow a count.
    if (pendingCode_ == 0) {
        pendingCode_ = int(value);
        return;
    }
    if (section_ != Section::Columns)
        takeColumnValue(pendingCode_, value);
    pendingCode_ = 0;
}

} // namespace cad::dxf
