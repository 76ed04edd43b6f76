#pragma once
// The columns and background fill of an MTEXT entity, as each release writes
// them: the entity's own groups (background, the columns' height), the
// embedded object of release 2018 (columns), and the extended data of releases
// 2007 to 2013 (columns, and the handles of the MTEXT entities that hold the
// further columns of static column sets; read as in DWG files, see
// MTextColumnXData.h).

#include "cad/MTextColumnXData.h"
#include "cad/dxf/DxfReaderContext.h"

#include <cstdint>
#include <vector>

namespace cad::dxf {

class MTextColumnGroups {
public:
    MTextColumnGroups(DxfReaderContext& c, MText& mtext)
        : c_(c), mtext_(mtext), extendedData_(c.drawing(), mtext) {}

    // Takes the entity's own group in c.group when it is one of these; true if so.
    bool takeEntityGroup();
    // Takes a group of the embedded object.
    void takeEmbeddedGroup();
    // Takes a group of extended data.
    void takeExtendedData();

    // The MTEXT entities that hold the further columns, in order.
    const std::vector<std::uint64_t>& continuations() const {
        return extendedData_.continuations();
    }

private:
    DxfReaderContext& c_;
    MText& mtext_;
    MTextColumnXData extendedData_;
};

} // namespace cad::dxf
