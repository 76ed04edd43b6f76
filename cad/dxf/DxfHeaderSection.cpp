// The HEADER section: the variables a viewer needs, and the release and code
// page that decide how the text of the rest of the file is decoded.

#include "cad/dxf/DxfSections.h"

namespace cad::dxf {

namespace {

// Reads the groups of one variable (up to the next 9 or 0 group) through take().
template <class F> void readVariable(DxfReaderContext& c, F&& take) {
    while (c.nextInObject()) {
        if (c.group.code == 9) {
            // The 9 that starts the next variable is pushed back so that the section loop sees it.
            c.tokens.pushBack();
            return;
        }
        take();
    }
}

void readExtent(DxfReaderContext& c, Vec3& point, bool& given) {
    // coordinate() is called before `given` is tested, so it still takes its group once `given` is
    // already true.
    readVariable(c, [&] { given = c.coordinate(10, point) || given; });
}

} // namespace

void readHeaderSection(DxfReaderContext& c) {
    auto& header = c.drawing().header;
    bool hasMin = false, hasMax = false;
    for (c.nextInSection(); !c.atEndOfSection(); c.nextInSection()) {
        // A 0 group here means an object inside the header, which fails the read.
        if (c.group.code == 0)
            c.fail("the header holds the object " + std::string(c.name()));
        // Groups outside a variable are passed over.
        if (c.group.code != 9)
            continue;
        const std::string_view variable = c.name();
        if (variable == "$ACADVER") {
            readVariable(c, [&] {
                if (c.group.code == 1)
                    header.version = std::string(c.name());
            });
            // Release 2007 (AC1021) and later store text as UTF-8.
            if (header.version >= "AC1021")
                c.decoder.setUtf8();
        } else if (variable == "$DWGCODEPAGE") {
            readVariable(c, [&] {
                if (c.group.code == 3)
                    header.codePage = std::string(c.name());
            });
            // The decoder is set as soon as this variable is read, so it applies to the text read
            // after this point.
            c.decoder.setCodePage(header.codePage);
        } else if (variable == "$EXTMIN") {
            readExtent(c, header.extMin, hasMin);
        } else if (variable == "$EXTMAX") {
            readExtent(c, header.extMax, hasMax);
        } else if (variable == "$LTSCALE") {
            readVariable(c,
                         [&] { header.ltScale = c.group.code == 40 ? c.real() : header.ltScale; });
        } else if (variable == "$INSUNITS") {
            readVariable(c, [&] {
                if (c.group.code == 70)
                    header.insUnits = std::int16_t(c.integer(0, 32767));
            });
        } else if (variable == "$PDMODE") {
            readVariable(c, [&] {
                if (c.group.code == 70)
                    header.pdMode = std::int16_t(c.integer(-32768, 32767));
            });
        } else if (variable == "$VIEWCTR") {
            readVariable(c, [&] {
                if (c.group.code == 10)
                    header.savedViewCentre.x = c.real();
                else if (c.group.code == 20)
                    header.savedViewCentre.y = c.real();
            });
        } else if (variable == "$VIEWSIZE") {
            readVariable(c, [&] {
                header.savedViewHeight = c.group.code == 40 ? c.real() : header.savedViewHeight;
            });
        } else if (variable == "$PDSIZE") {
            readVariable(c, [&] { header.pdSize = c.group.code == 40 ? c.real() : header.pdSize; });
        }
    }
    // Extents count only when both corners were given and are ordered on x and y. For example, min
    // (0,0) with max (-1,5) gives false.
    header.hasExtents = hasMin && hasMax && header.extMin.x <= header.extMax.x &&
                        header.extMin.y <= header.extMax.y;
}

} // namespace cad::dxf
