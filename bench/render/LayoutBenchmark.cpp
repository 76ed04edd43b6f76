// What layouts and layer switches cost on the million-entity drawing: recording
// model space (the baseline), recording it again with a layer hidden (what the
// view does when the user switches a layer), recording a layout that shows
// model space through two viewports, and redrawing that layout at 1920 x 1080.

#include "MillionEntityDrawing.h"
#include "cad/dxf/DxfReader.h"
#include "cad/render/PainterBackEnd.h"
#include "cad/render/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace cad;
using namespace cad::render;

// A viewport of 200 x 150 at `centre` on the sheet, showing the whole drawing.
Viewport viewportOver(const Box2& all, Vec2 centre) {
    Viewport v;
    v.center = {centre.x, centre.y, 0};
    v.width = 200;
    v.height = 150;
    v.viewCenter = {(all.minX + all.maxX) / 2, (all.minY + all.maxY) / 2};
    v.viewHeight = std::max(all.height(), all.width() * 0.75);
    return v;
}

// The drawing with a layout on an A3 sheet holding its paper-space view and
// two viewports onto the whole of model space.
const Drawing& drawingWithLayout() {
    static const Drawing drawing = [] {
        const std::string path = std::string(TESSVANE_BENCH_DATA_DIR) + "/million-entities.dxf";
        ensureMillionEntityDrawing(path);
        Drawing d = readDxfFile(path);
        const Box2 all = Scene::build(d)->extents();
        auto& viewports = d.store<Viewport>();
        Block sheet;
        sheet.entities = {std::uint32_t(d.entityOrder.size()), 3};
        const Viewport placed[] = {viewportOver(all, {210, 148.5}), viewportOver(all, {110, 148.5}),
                                   viewportOver(all, {310, 148.5})};
        for (const Viewport& v : placed) {
            d.entityOrder.push_back({EntityType::Viewport, std::uint32_t(viewports.size())});
            viewports.push_back(v);
        }
        Layout layout;
        layout.block = BlockIndex(d.blocks.size());
        layout.paper.width = 420;
        layout.paper.height = 297;
        d.blocks.push_back(sheet);
        d.layouts.push_back(layout);
        return d;
    }();
    return drawing;
}

void record(benchmark::State& state, const SceneContent& content) {
    const Drawing& drawing = drawingWithLayout();
    std::size_t primitives = 0;
    for (auto _ : state) {
        const auto scene = Scene::build(drawing, {}, content);
        primitives = scene->recording().size();
        benchmark::DoNotOptimize(scene.get());
    }
    state.counters["primitives"] = double(primitives);
}

void BM_RecordModelSpace(benchmark::State& state) {
    record(state, {});
}
BENCHMARK(BM_RecordModelSpace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One of the ten layers the entities are spread over.
void BM_RecordModelSpaceWithALayerHidden(benchmark::State& state) {
    record(state, {SceneContent::kModelSpace, {{drawingWithLayout().findLayer("LAYER3"), false}}});
}
BENCHMARK(BM_RecordModelSpaceWithALayerHidden)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_RecordLayoutWithTwoViewports(benchmark::State& state) {
    record(state, {0, {}});
}
BENCHMARK(BM_RecordLayoutWithTwoViewports)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_RedrawLayoutZoomedToExtents(benchmark::State& state) {
    const auto scene = Scene::build(drawingWithLayout(), {}, {0, {}});
    ViewTransform view(QSize(1920, 1080), {}, 1);
    view.zoomExtents(scene->extents());
    QImage picture(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        paintScene(*scene, view, picture, 0xFF000000);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["primitives"] = double(scene->recording().size());
}
BENCHMARK(BM_RedrawLayoutZoomedToExtents)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
