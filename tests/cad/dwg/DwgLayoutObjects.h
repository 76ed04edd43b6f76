#pragma once
// Paper space of hand-built DWG files: the control object of the block headers,
// layouts and viewports, and a drawing with two layouts made of them.

#include "tests/cad/dwg/DwgBuilder.h"

namespace dwgtest {

inline constexpr std::uint64_t kModelSpace = 0x1F, kSheetA = 0xD2, kSheetB = 0xD6, kHidden = 0x12;

// The control object of the block headers, naming model space and the paper
// space of the active layout.
inline Object blockControl() {
    Object o;
    o.type = 0x30;
    o.handle = 0x01;
    o.entity = false;
    o.fields.bl(0); // no entries besides the two spaces
    o.handles.handle(3, kModelSpace).handle(3, kSheetB);
    return o;
}

// A layout on A4 paper turned a quarter, with its limits, naming its block.
inline Object layout(std::uint64_t handle, std::string_view name, int tab, std::uint64_t block,
                     Release release) {
    Object o;
    o.type = 0x52;
    o.handle = handle;
    o.entity = false;
    putText(o, release, "");            // page setup
    putText(o, release, "none_device"); // printer
    o.fields.bs(688).bd(7.5).bd(20).bd(7.5).bd(20).bd(210).bd(297);
    putText(o, release, "ISO_A4");
    o.fields.bd(1).bd(2).bs(1).bs(1).bs(5).bd(0).bd(0).bd(0).bd(0);
    if (!release.since(Release::R2004))
        putText(o, release, ""); // plot view
    o.fields.bd(2).bd(1);        // 2 paper units (millimetres) for 1 drawing unit
    putText(o, release, "");     // plot style table
    o.fields.bs(16).bd(1).bd(0).bd(0);
    if (release.since(Release::R2004))
        o.fields.bs(0).bs(2).bs(300);
    putText(o, release, name);
    o.fields.bs(std::int16_t(tab)).bs(1).point3(0, 0, 0).rd(-20).rd(-7.5).rd(277).rd(202.5);
    o.fields.point3(0, 0, 0).point3(1, 0, 0).point3(0, 1, 0).bd(0).bs(0);
    o.fields.point3(0, 0, 0).point3(0, 0, 0);
    if (release.since(Release::R2004)) {
        o.fields.bl(0);         // viewports
        o.handles.handle(4, 0); // plot view
    }
    if (release.since(Release::R2007))
        o.handles.handle(4, 0); // visual style
    o.handles.handle(4, block).handle(4, 0).handle(5, 0).handle(5, 0);
    return o;
}

// A viewport of 80 x 60 at (100, 50) showing model space 120 high about (40,
// 30) from below, turned a quarter, with layer kHidden frozen and clipped by
// the entity 0x60.
inline Object viewport(std::uint64_t handle, Release release) {
    Object o;
    o.type = 0x22;
    o.handle = handle;
    o.fields.point3(100, 50, 0).bd(80).bd(60);
    o.fields.point3(1, 2, 0).point3(0, 0, -1).bd(1.5).bd(120).bd(50).bd(0).bd(0).bd(0);
    o.fields.rd(40).rd(30).rd(0).rd(0).rd(10).rd(10).rd(10).rd(10).bs(100);
    if (release.since(Release::R2007))
        o.fields.bs(5);
    o.fields.bl(1).bl(0x10000);
    o.handles.handle(5, kHidden).handle(5, 0x60);
    return ownedBy(kSheetA, o);
}

inline Object inPaperSpace(Object o) {
    o.mode = 1;
    return o;
}

// Two layouts besides model space's own: "Sheet B" (tab 1, the active one,
// holding a line marked as paper space) and "Sheet A" (tab 2, holding a viewport
// that freezes layer kHidden); in the order of their handles, as the object map
// lists them.
inline std::vector<Object> layoutDrawingObjects(Release release) {
    return {blockControl(),
            layer(0x10, "0", 7, release),
            layer(kHidden, "Hidden", 1, release),
            blockHeader(kModelSpace, "*Model_Space", release),
            line(0x40, 0, 0, 1, 1),
            inPaperSpace(line(0x41, 5, 5, 6, 6)),
            viewport(0x42, release),
            layout(0x50, "Model", 0, kModelSpace, release),
            layout(0x51, "Sheet A", 2, kSheetA, release),
            layout(0x52, "Sheet B", 1, kSheetB, release),
            blockHeader(kSheetA, "*Paper_Space", release),
            blockHeader(kSheetB, "*Paper_Space", release)};
}

} // namespace dwgtest
