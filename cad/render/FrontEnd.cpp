/*
 * Walks model space in order and records each shown entity through the per-type drawEntity
 * overloads, with block references recursing through drawBlock under a Context built by
 * blockContext. Before each entity, the budget is checked and charged one visit, and a budget
 * scope is opened. The style helpers resolve layer, colour and linetype through the by-layer and
 * by-block rules into a Pen. source_ holds the position of the model-space entity being drawn and
 * is stamped on every pen, so entities drawn inside a block carry their reference's position.
 */
#include "cad/render/FrontEnd.h"

#include "cad/render/AciPalette.h"
#include "cad/render/OcsFrame.h"

#include <type_traits>

namespace cad::render {

// budget_ is declared before emitter_ and so is built first, which the emitter needs because it
// holds it; styleFonts_ starts with one -1 slot per text style.
FrontEnd::FrontEnd(const Drawing& drawing, Recording& recording, FontCatalog& fonts,
                   const SceneLimits& limits, const LayerSwitches& switches)
    : drawing_(drawing), recording_(recording), fonts_(fonts), pictures_(drawing),
      layers_(drawing, switches), budget_(limits), emitter_(recording, budget_),
      styleFonts_(drawing.textStyles.size(), -1) {}

void FrontEnd::drawModelSpace() {
    drawModelSpacePart(0, drawing_.modelSpaceEntities().size());
}

void FrontEnd::drawModelSpacePart(std::size_t first, std::size_t end) {
    const auto entities = drawing_.modelSpaceEntities();
    // Out-of-range bounds are clamped: with 8 entities, (10, 5) becomes (5, 5) and records
    // nothing.
    end = std::min(end, entities.size());
    first = std::min(first, end);
    // Most entities make one primitive of a few points.
    emitter_.reserve(end - first, (end - first) * 4);
    drawEntities(entities.subspan(first, end - first), Context{}, first);
}

void FrontEnd::drawEntities(std::span<const EntityRef> entities, const Context& ctx,
                            std::size_t firstSource) {
    // Budget is checked before each entity, and a part's sources continue from firstSource, so
    // part [50, 60) stamps 50 to 59.
    for (std::size_t i = 0; i < entities.size() && roomLeft(); ++i) {
        source_ = std::uint32_t(firstSource + i);
        draw(entities[i], ctx);
    }
}

bool FrontEnd::roomLeft() {
    if (!budget_.exhausted())
        return true;
    // Called only on exhaustion, so the cut is noted at the first entity that finds no room.
    budget_.cut();
    return false;
}

void FrontEnd::draw(EntityRef ref, const Context& ctx) {
    // Each visit is charged before visibility is checked, so hidden entities still cost one.
    if (!budget_.spend({.visits = 1}))
        return;
    drawing_.visit(ref, [&](const auto& entity) {
        // A reference on a layer that is off still shows what its block has on
        // other layers; on a frozen layer it shows nothing.
        using T = std::decay_t<decltype(entity)>;
        if constexpr (std::is_same_v<T, Insert> || std::is_same_v<T, Dimension>) {
            if (hiddenReference(entity.props, ctx))
                return;
            // The scope is held in a local so that it lasts through drawEntity; references take an
            // expansion scope, and other entities an entity scope.
            const auto scope = budget_.expansionScope();
            drawEntity(entity, ctx);
        } else {
            if (!shown(entity.props, ctx))
                return;
            const auto scope = budget_.entityScope();
            drawEntity(entity, ctx);
            drawLinetypeTexts();
        }
    });
}

void FrontEnd::drawBlock(BlockIndex block, const Context& ctx) {
    // An unknown block, or a nesting deeper than the limit, draws nothing; depth rises by one in
    // each blockContext, so a block that references itself stops there.
    if (block >= drawing_.blocks.size() || ctx.depth > budget_.maxBlockDepth())
        return;
    for (const EntityRef ref : drawing_.entities(drawing_.blocks[block].entities)) {
        if (!roomLeft())
            return;
        draw(ref, ctx);
    }
}

LayerIndex FrontEnd::effectiveLayer(const EntityProps& props, const Context& ctx) const {
    if (props.layer >= drawing_.layers.size())
        return kLayerZero;
    // Entities on layer "0" inside a block take the layer of the reference that holds them; an
    // out-of-range layer counts as layer "0".
    if (props.layer == kLayerZero && ctx.inBlock)
        return ctx.blockLayer;
    return props.layer;
}

bool FrontEnd::shown(const EntityProps& props, const Context& ctx) const {
    return !props.invisible && layers_.state(effectiveLayer(props, ctx)) == LayerState::Shown;
}

bool FrontEnd::hiddenReference(const EntityProps& props, const Context& ctx) const {
    // A reference is hidden only when its layer is frozen, unlike shown, which requires the Shown
    // state, so references on an off layer still expand.
    return props.invisible || layers_.state(effectiveLayer(props, ctx)) == LayerState::Frozen;
}

Ink FrontEnd::inkFor(Color color, LayerIndex layer, const Context& ctx) const {
    // A layer whose own colour is by block makes this by-block, which takes the reference's ink;
    // indexes 0 and 7 draw in the foreground colour.
    if (color.isByLayer())
        color = drawing_.layers[layer].color;
    switch (color.kind()) {
    case Color::Kind::ByBlock:
        return ctx.blockInk;
    case Color::Kind::Rgb:
        return Ink::rgb(color.rgb());
    case Color::Kind::Index:
        if (color.index() != 7 && color.index() != 0)
            return Ink::palette(aciToRgb(color.index()));
        return Ink::foreground();
    default:
        return Ink::foreground(); // a layer coloured "by layer": treat as the default colour
    }
}

LinetypeIndex FrontEnd::effectiveLinetype(const EntityProps& props, LayerIndex layer,
                                          const Context& ctx) const {
    LinetypeIndex linetype = props.linetype;
    // By-layer is resolved before by-block, so a layer whose linetype is by block takes the
    // reference's; indexes that are still invalid afterwards become continuous.
    if (linetype == kLinetypeByLayer)
        linetype = drawing_.layers[layer].linetype;
    if (linetype == kLinetypeByBlock)
        linetype = ctx.blockLinetype;
    if (linetype >= drawing_.linetypes.size() || linetype <= kLinetypeByBlock)
        return kLinetypeContinuous;
    return linetype;
}

Pen FrontEnd::penFor(const EntityProps& props, const Context& ctx) const {
    const LayerIndex layer = effectiveLayer(props, ctx);
    Pen pen;
    pen.ink = inkFor(props.color, layer, ctx);
    pen.source = source_;
    const LinetypeIndex linetype = effectiveLinetype(props, layer, ctx);
    if (linetype != kLinetypeContinuous) {
        const Linetype& lt = drawing_.linetypes[linetype];
        // The factors multiply: header scale 2, entity scale 0.5, block scaling 3 and dash scale 1
        // give dashes 3 times their defined length.
        const double scale = drawing_.header.ltScale * props.linetypeScale *
                             ctx.toWorld.lengthScale() * ctx.dashScale;
        pen.dashes = DashPattern(Drawing::slice(drawing_.reals, lt.dashes), scale);
        pen.linetype = &lt;
        pen.linetypeScale = scale;
    }
    return pen;
}

FrontEnd::Context FrontEnd::blockContext(const EntityProps& props, const Context& ctx,
                                         const Affine2& toWorld) const {
    Context inner;
    inner.toWorld = toWorld;
    inner.inBlock = true;
    inner.blockLayer = effectiveLayer(props, ctx);
    inner.blockInk = inkFor(props.color, inner.blockLayer, ctx);
    inner.blockLinetype = effectiveLinetype(props, inner.blockLayer, ctx);
    // Only the dash scale passes down unchanged; everything else is derived from this reference,
    // and depth grows by one.
    inner.dashScale = ctx.dashScale;
    inner.depth = ctx.depth + 1;
    return inner;
}

Affine2 FrontEnd::entityFrame(const EntityProps& props, const Context& ctx,
                              double elevation) const {
    // The entity's OCS is mapped into its block first, then the block's transform carries the
    // result into world space.
    return ctx.toWorld * ocsToWorld(normal(props), elevation);
}

Vec3 FrontEnd::normal(const EntityProps& props) const {
    // An extrusion index outside the table gives the +Z normal.
    return props.extrusion < drawing_.extrusions.size() ? drawing_.extrusion(props) : Vec3{0, 0, 1};
}

void FrontEnd::drawEntity(const Viewport&, const Context&) {
    // Viewports show model space on a layout, which draws them (FrontEndLayout.cpp).
}

} // namespace cad::render
