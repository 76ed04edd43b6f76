#pragma once
// The columns of an MTEXT entity as releases 2007 to 2013 keep them in the
// entity's extended data, the same in DXF and DWG files: sections that marker
// strings open (ACAD_MTEXT_COLUMN_INFO_BEGIN: the columns' type, count, width,
// gutter and heights; ACAD_MTEXT_COLUMNS_BEGIN: the handles of the MTEXT
// entities that hold the further columns of a static set;
// ACAD_MTEXT_DEFINED_HEIGHT_BEGIN: the columns' height), in which a code and
// its value alternate.

#include "cad/Drawing.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace cad {

// One value of extended data, by its group code: 1000 a string (`text`),
// 1005 a handle, 1040 a real, 1070 an integer; the readers pass the others too.
struct XDataItem {
    int code = 0;
    std::string_view text{};
    std::uint64_t handle = 0;
    double real = 0;
    std::int32_t integer = 0;
};

class MTextColumnXData {
public:
    MTextColumnXData(Drawing& drawing, MText& mtext) : drawing_(drawing), mtext_(mtext) {}

    // Takes the next item of the entity's extended data.
    void take(const XDataItem& item);

    // The MTEXT entities that hold the further columns, in order.
    const std::vector<std::uint64_t>& continuations() const { return continuations_; }

private:
    void takeMarker(std::string_view marker);
    void takeNumber(double value, bool real);
    void takeColumnValue(int code, double value);

    Drawing& drawing_;
    MText& mtext_;
    std::vector<std::uint64_t> continuations_;
    enum class Section { None, Info, Columns, DefinedHeight } section_ = Section::None;
    int pendingCode_ = 0; // the code whose value comes next
    int heightsLeft_ = 0; // column heights still to come
};

} // namespace cad
