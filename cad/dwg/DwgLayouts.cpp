#include "cad/dwg/DwgLayouts.h"

#include "cad/PoolGrowth.h"
#include "cad/dwg/DwgObjectTypes.h"

#include <algorithm>

namespace cad::dwg {

namespace {

// Bits of the viewport's status flags.
constexpr std::int32_t kNonRectangularClip = 0x10000;
constexpr std::int32_t kViewportOff = 0x20000;

// The view a viewport shows, stored from release 2000 on (earlier files keep
// it in the viewport's extended data).
void readViewportView(DwgReaderContext& c, BitReader& r, Viewport& viewport) {
    viewport.viewTarget = r.bitPoint3();
    viewport.viewDirection = r.bitPoint3();
    viewport.twist = r.bitDouble();
    viewport.viewHeight = r.bitDouble();
    for (int i = 0; i < 4; ++i)
        r.bitDouble(); // lens length, front and back clip planes, snap angle
    viewport.viewCenter = r.rawPoint2();
    for (int i = 0; i < 3; ++i)
        r.rawPoint2(); // snap base and spacing, grid spacing
    r.bitShort();      // circle zoom
    if (c.since(Release::R2007))
        r.bitShort(); // major grid lines
}

} // namespace

void readViewport(DwgReaderContext& c, DwgObject& o, BlockIndex owner) {
    auto& r = o.data;
    Viewport viewport;
    viewport.center = r.bitPoint3();
    viewport.width = r.bitDouble();
    viewport.height = r.bitDouble();
    if (c.since(Release::R2000)) {
        readViewportView(c, r, viewport);
        const std::int64_t frozen = r.bitLong();
        const std::int32_t flags = r.bitLong();
        viewport.on = !(flags & kViewportOff);
        auto& h = o.handles;
        for (std::size_t i = 0, n = h.count(frozen, 8); i < n; ++i) {
            const auto layer = c.layers.find(h.handle().resolve(o.handle));
            if (layer != c.layers.end())
                appendToRange(c.builder.drawing().layerLists, viewport.frozenLayers, layer->second);
        }
        const std::uint64_t boundary = h.handle().resolve(o.handle);
        if (flags & kNonRectangularClip)
            viewport.clipBoundary = boundary;
    }
    addEntity(c, o, owner, viewport, Coordinates::World);
}

namespace {

// The plot settings every layout starts with, as far as they place the sheet.
void readPlotSettings(DwgReaderContext& c, DwgObject& o, PaperSetup& paper) {
    auto& r = o.data;
    o.text();     // page setup name
    o.text();     // printer or configuration file
    r.bitShort(); // plot flags
    paper.leftMargin = r.bitDouble();
    paper.bottomMargin = r.bitDouble();
    paper.rightMargin = r.bitDouble();
    paper.topMargin = r.bitDouble();
    paper.width = r.bitDouble();
    paper.height = r.bitDouble();
    o.text(); // paper size name
    paper.plotOrigin = r.bitPoint2();
    paper.units = std::uint8_t(std::clamp<int>(r.bitShort(), 0, 2));
    paper.rotation = std::uint8_t(r.bitShort() & 3);
    r.bitShort();  // plot type
    r.bitPoint2(); // plot window
    r.bitPoint2();
    if (!c.since(Release::R2004))
        o.text(); // plot view name (a handle from release 2004 on)
    const double paperUnits = r.bitDouble();
    paper.scale = r.bitDouble() / paperUnits; // drawing units for those
    o.text();                                 // plot style table
    r.bitShort();                             // standard scale
    r.bitDouble();                            // and its factor
    r.bitPoint2();                            // paper image origin
    if (c.since(Release::R2004))
        for (int i = 0; i < 3; ++i)
            r.bitShort(); // shade plot mode, resolution and dots per inch
}

void readLayout(DwgReaderContext& c, DwgObject& o) {
    auto& r = o.data;
    Layout layout;
    readPlotSettings(c, o, layout.paper);
    layout.name = c.internText(o);
    layout.tabOrder = r.bitShort();
    r.bitShort();  // flags
    r.bitPoint3(); // insertion base
    layout.limitsMin = r.rawPoint2();
    layout.limitsMax = r.rawPoint2();
    auto& h = o.handles;
    if (c.since(Release::R2004))
        h.handle(); // plot view
    if (c.since(Release::R2007))
        h.handle(); // visual style of shaded plots
    const std::uint64_t block = h.handle().resolve(o.handle);
    if (block == c.modelSpaceBlock)
        return;
    layout.block = DwgReaderContext::lookup(c.blocks, block, kNoBlock);
    if (layout.block != kNoBlock)
        c.builder.addLayout(layout);
}

} // namespace

void readLayouts(DwgReaderContext& c) {
    for (const auto& entry : c.objects) {
        if (entry.entity || objectType(c.file, entry.type).name != "LAYOUT")
            continue;
        try {
            DwgObject o = c.read(entry);
            readLayout(c, o);
        } catch (const ReadError&) {
            c.unread(entry.type); // the layout is left out; its block stays
        }
    }
}

} // namespace cad::dwg
