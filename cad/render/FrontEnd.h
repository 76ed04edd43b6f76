#pragma once
// The front end: walks model space or a layout (and the blocks they reference)
// and records each visible entity as graphic primitives, with colours, layers
// and linetypes resolved. Its output serves every back end.

#include "cad/Drawing.h"
#include "cad/render/Affine2.h"
#include "cad/render/Emitter.h"
#include "cad/render/FontCatalog.h"
#include "cad/render/LayerFilter.h"
#include "cad/render/RasterPictures.h"
#include "cad/render/Recording.h"
#include "cad/render/SceneBudget.h"
#include "cad/render/TextLayout.h"

#include <vector>

namespace cad::render {

class FrontEnd {
public:
    FrontEnd(const Drawing& drawing, Recording& recording, FontCatalog& fonts,
             const SceneLimits& limits = {}, const LayerSwitches& switches = {});

    // Records model space, or one layout (FrontEndLayout.cpp). Call one of them once.
    void drawModelSpace();
    // Records model space's entities [first, end) only, each with its position
    // in the whole list as its source: parts recorded apart and joined in order
    // (Recording::append) equal the whole recorded at once.
    void drawModelSpacePart(std::size_t first, std::size_t end);
    void drawLayout(const Layout& layout);
    // True when a limit cut the recording short.
    bool truncated() const { return budget_.truncated(); }

private:
    // What entities inside a block reference inherit from it.
    struct Context {
        Affine2 toWorld;
        bool inBlock = false;
        LayerIndex blockLayer = kLayerZero; // for entities on layer "0"
        Ink blockInk = Ink::foreground();   // for colour by block
        LinetypeIndex blockLinetype = kLinetypeContinuous;
        // Dashes are this much longer than toWorld makes them: in a viewport
        // they keep their length on paper whatever its scale.
        double dashScale = 1;
        int depth = 0;
    };

    // Style
    LayerIndex effectiveLayer(const EntityProps& props, const Context& ctx) const;
    bool shown(const EntityProps& props, const Context& ctx) const;
    bool hiddenReference(const EntityProps& props, const Context& ctx) const;
    Ink inkFor(Color color, LayerIndex layer, const Context& ctx) const;
    LinetypeIndex effectiveLinetype(const EntityProps& props, LayerIndex layer,
                                    const Context& ctx) const;
    Pen penFor(const EntityProps& props, const Context& ctx) const;
    Context blockContext(const EntityProps& props, const Context& ctx,
                         const Affine2& toWorld) const;
    // The OCS-to-world map of an entity at that OCS height, within the context.
    Affine2 entityFrame(const EntityProps& props, const Context& ctx, double elevation) const;
    Vec3 normal(const EntityProps& props) const;

    void draw(EntityRef ref, const Context& ctx);
    void drawBlock(BlockIndex block, const Context& ctx);
    // The entities in order, each with its position in the list as its source.
    void drawEntities(std::span<const EntityRef> entities, const Context& ctx,
                      std::size_t firstSource = 0);
    // False, noting the cut, once the budget of the open scopes is spent.
    bool roomLeft();

    // Curves (FrontEndCurves.cpp)
    void drawEntity(const Line& e, const Context& ctx);
    void drawEntity(const XLine& e, const Context& ctx);
    void drawEntity(const Ray& e, const Context& ctx);
    void drawEntity(const Point& e, const Context& ctx);
    void drawEntity(const Circle& e, const Context& ctx);
    void drawEntity(const Arc& e, const Context& ctx);
    void drawEntity(const Ellipse& e, const Context& ctx);
    void drawEntity(const LwPolyline& e, const Context& ctx);
    void drawEntity(const Polyline& e, const Context& ctx);
    void drawEntity(const Spline& e, const Context& ctx);
    void drawEntity(const Leader& e, const Context& ctx);
    void drawEntity(const MLine& e, const Context& ctx);
    void drawPolylineVertices(std::span<const PolyVertex> vertices, bool closed,
                              const Affine2& frame, const Pen& pen, double constantWidth);
    void drawPolyfaceMesh(const Polyline& e, const Affine2& frame, const Pen& pen);
    void drawPolygonMesh(const Polyline& e, const Affine2& frame, const Pen& pen);
    void drawInfiniteLine(const InfiniteLine& e, bool ray, const Context& ctx);

    // Areas (FrontEndAreas.cpp)
    void drawEntity(const Hatch& e, const Context& ctx);
    void drawEntity(const Solid& e, const Context& ctx);
    void drawEntity(const Trace& e, const Context& ctx);
    void drawEntity(const Face3D& e, const Context& ctx);
    void drawEntity(const Wipeout& e, const Context& ctx);
    void drawEntity(const Image& e, const Context& ctx);
    void drawEntity(const Viewport& e, const Context& ctx);
    void drawFilledQuad(const Quad& e, const Context& ctx);

    // Texts (FrontEndText.cpp)
    void drawEntity(const Text& e, const Context& ctx);
    void drawEntity(const Attrib& e, const Context& ctx);
    void drawEntity(const AttDef& e, const Context& ctx);
    void drawEntity(const MText& e, const Context& ctx);
    MTextSetting mtextSetting(const MText& e, double height) const;
    void drawMTextBackground(const MText& e, const Box2& block, const Affine2& frame, double height,
                             const Context& ctx);
    void drawTextData(const TextData& data, std::string_view content, const EntityProps& props,
                      const Context& ctx);
    void emitTextRun(const QString& text, std::uint16_t font, const Affine2& toWorld,
                     const Pen& pen);
    // The part of a text's content the budget allows, spent.
    std::string_view affordableText(std::string_view content);
    std::uint16_t styleFont(TextStyleIndex style);
    // The texts of complex linetypes along the paths just drawn.
    void drawLinetypeTexts();
    double styleHeight(TextStyleIndex style, double height) const;

    // Blocks (FrontEndBlocks.cpp)
    void drawEntity(const Insert& e, const Context& ctx);
    void drawEntity(const Dimension& e, const Context& ctx);

    // Layouts (FrontEndLayout.cpp)
    void drawSheet(const Box2& sheet);
    void drawPaperSpace(std::span<const EntityRef> entities);
    void drawViewportView(const Viewport& viewport, std::span<const EntityRef> paperSpace);
    void drawViewportFrame(const Viewport& viewport);

    const Drawing& drawing_;
    Recording& recording_;
    FontCatalog& fonts_;
    RasterPictures pictures_;
    LayerFilter layers_;
    SceneBudget budget_;
    Emitter emitter_;
    std::uint32_t source_ = 0;
    std::vector<int> styleFonts_; // FontCatalog id per text style, -1 until needed
};

} // namespace cad::render
