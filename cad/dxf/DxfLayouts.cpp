// Paper space: the VIEWPORT entities that show model space on a sheet, and the
// LAYOUT objects of the OBJECTS section that name each sheet's block and paper.

#include "cad/Names.h"
#include "cad/PoolGrowth.h"
#include "cad/dxf/DxfEntities.h"
#include "cad/dxf/DxfEntityCommon.h"

namespace cad::dxf {

namespace {

// Bits of the viewport's status flags (group 90).
constexpr std::int64_t kNonRectangularClip = 0x10000;
constexpr std::int64_t kViewportOff = 0x20000;

// Release 12 files keep a viewport's view in its extended data of the application "ACAD",
// after the string "MVIEW": the view target and the view direction (its first two points,
// 1010), the twist in degrees, the view height and the view centre (its first four reals,
// 1040), and the names of the layers the viewport freezes (1003).
struct ExtendedView {
    static constexpr int kPoints = 2, kReals = 4;

    bool ofAcad = false;  // within the data of the application "ACAD"
    bool reading = false; // after its "MVIEW"
    int points = 0;       // points begun, up to one more than kept
    int reals = 0;        // reals kept
    Vec3 point[kPoints];
    double real[kReals] = {};

    bool complete() const { return points >= kPoints && reals == kReals; }
    // The point the groups 1020 and 1030 now fill, or none.
    Vec3* pointFilled() { return points >= 1 && points <= kPoints ? &point[points - 1] : nullptr; }
};

void freezeNamedLayer(DxfReaderContext& c, Viewport& viewport, std::string_view name) {
    const Drawing& drawing = c.drawing();
    const LayerIndex layer = drawing.findLayer(name);
    if (layer < drawing.layers.size() && sameName(drawing.text(drawing.layers[layer].name), name))
        appendToRange(c.drawing().layerLists, viewport.frozenLayers, layer);
}

// A value after "MVIEW": the points and reals kept, the names of frozen layers.
void takeExtendedViewValue(DxfReaderContext& c, ExtendedView& view, Viewport& viewport) {
    const int code = c.group.code;
    if (code == 1010 && view.points <= ExtendedView::kPoints) {
        if (view.points < ExtendedView::kPoints)
            view.point[view.points].x = c.real();
        ++view.points;
    } else if ((code == 1020 || code == 1030) && view.pointFilled()) {
        (code == 1020 ? view.pointFilled()->y : view.pointFilled()->z) = c.real();
    } else if (code == 1040 && view.reals < ExtendedView::kReals) {
        view.real[view.reals++] = c.real();
    } else if (code == 1003) {
        freezeNamedLayer(c, viewport, c.text());
    }
}

// Takes one group of the extended data; false for groups that are not extended data.
bool readExtendedView(DxfReaderContext& c, ExtendedView& view, Viewport& viewport) {
    const int code = c.group.code;
    if (code == 1001) {
        view.ofAcad = sameName(c.text(), "ACAD");
        view.reading = false;
    } else if (code == 1000) {
        view.reading = view.reading || (view.ofAcad && c.text() == "MVIEW");
    } else if (view.reading) {
        takeExtendedViewValue(c, view, viewport);
    }
    return code >= 1000;
}

// The view of the extended data, for a viewport whose groups give none.
void useExtendedView(const ExtendedView& view, Viewport& viewport) {
    if (viewport.viewHeight != 0 || !view.complete())
        return;
    viewport.viewTarget = view.point[0];
    viewport.viewDirection = view.point[1];
    viewport.twist = degrees(view.real[0]);
    viewport.viewHeight = view.real[1];
    viewport.viewCenter = {view.real[2], view.real[3]};
}

} // namespace

void readViewport(DxfReaderContext& c) {
    EntityCommon common;
    Viewport viewport;
    Vec3 viewCenter;
    std::int64_t flags = 0;
    std::uint64_t boundary = 0;
    const auto field = [&] {
        if (c.coordinate(10, viewport.center) || c.coordinate(12, viewCenter) ||
            c.coordinate(16, viewport.viewDirection) || c.coordinate(17, viewport.viewTarget))
            return;
        switch (c.group.code) {
        case 40:
            viewport.width = c.real();
            break;
        case 41:
            viewport.height = c.real();
            break;
        case 45:
            viewport.viewHeight = c.real();
            break;
        case 51:
            viewport.twist = c.angle();
            break;
        case 68:
            viewport.on = c.integer() != 0;
            break;
        case 69:
            viewport.id = std::uint16_t(c.integer(0, 65535));
            break;
        case 90:
            flags = c.integer();
            break;
        case 340:
            boundary = c.handle();
            break;
        case 331: // as most writers store the frozen layers
        case 341: // as the format's reference names them
            if (auto it = c.layerHandles.find(c.handle()); it != c.layerHandles.end())
                appendToRange(c.drawing().layerLists, viewport.frozenLayers, it->second);
            break;
        default:
            break;
        }
    };
    // The extended data is taken before the common groups, which pass over it.
    ExtendedView extended;
    while (c.nextInObject())
        if (!readExtendedView(c, extended, viewport) && !readCommonGroup(c, common))
            field();
    viewport.viewCenter = Vec2{viewCenter.x, viewCenter.y};
    useExtendedView(extended, viewport);
    viewport.on = viewport.on && !(flags & kViewportOff);
    if (flags & kNonRectangularClip)
        viewport.clipBoundary = boundary;
    addEntity(c, viewport, common, Coordinates::World);
}

namespace {

// The groups of a LAYOUT: its plot settings (subclass AcDbPlotSettings), then
// the layout's own (AcDbLayout), where some codes mean other things.
void readLayoutGroup(DxfReaderContext& c, Layout& layout, Vec2& printScale, std::uint64_t& block,
                     bool ownPart) {
    PaperSetup& paper = layout.paper;
    if (ownPart) {
        if (c.coordinate(10, layout.limitsMin) || c.coordinate(11, layout.limitsMax))
            return;
        if (c.group.code == 1)
            layout.name = c.internText();
        else if (c.group.code == 71)
            layout.tabOrder = int(c.integer(-32768, 32767));
        else if (c.group.code == 330)
            block = c.handle();
        return;
    }
    switch (c.group.code) {
    case 40:
        paper.leftMargin = c.real();
        break;
    case 41:
        paper.bottomMargin = c.real();
        break;
    case 42:
        paper.rightMargin = c.real();
        break;
    case 43:
        paper.topMargin = c.real();
        break;
    case 44:
        paper.width = c.real();
        break;
    case 45:
        paper.height = c.real();
        break;
    case 46:
        paper.plotOrigin.x = c.real();
        break;
    case 47:
        paper.plotOrigin.y = c.real();
        break;
    case 72:
        paper.units = std::uint8_t(c.integer(0, 2));
        break;
    case 73:
        paper.rotation = std::uint8_t(c.integer(0, 3));
        break;
    case 142:
        printScale.x = c.real(); // paper units
        break;
    case 143:
        printScale.y = c.real(); // drawing units for those
        break;
    default:
        break;
    }
}

// The block a layout names through its block record; kNoBlock for model space
// and for records the file does not hold.
BlockIndex layoutBlock(DxfReaderContext& c, std::uint64_t record) {
    const auto it = c.blockRecordNames.find(record);
    if (it == c.blockRecordNames.end() || sameName(it->second, "*Model_Space"))
        return kNoBlock;
    return c.drawing().findBlock(it->second);
}

} // namespace

void readLayout(DxfReaderContext& c) {
    Layout layout;
    Vec2 printScale{1, 1};
    std::uint64_t record = 0;
    bool ownPart = false;
    while (c.nextInObject()) {
        if (c.group.code == 100)
            ownPart = c.name() == "AcDbLayout";
        else
            readLayoutGroup(c, layout, printScale, record, ownPart);
    }
    layout.paper.scale = printScale.y / printScale.x;
    const BlockIndex block = layoutBlock(c, record);
    if (block == kNoBlock)
        return;
    layout.block = block;
    c.builder.addLayout(layout);
}

} // namespace cad::dxf
