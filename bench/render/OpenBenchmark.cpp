// What a user waits for on opening a big drawing: reading the file, recording
// what it shows and drawing the first picture of the view at 1920 x 1080, as
// the drawing view does it, for the million-entity DXF and for the largest DWG
// the reader benchmark builds (releases 2000 and 2018). Each reports the time
// and its steps (read_ms, record_ms, picture_ms), the peak memory of one
// opening in a child process (peak_MB), the time of a full redraw of that
// drawing at its extents (redraw_ms) and of freeing it on closing (close_ms).

#include "LargeDwgDrawing.h"
#include "MillionEntityDrawing.h"
#include "PeakMemory.h"

#include "cad/DrawingFile.h"
#include "cad/render/FirstView.h"
#include "cad/render/OpeningScene.h"
#include "cad/render/PainterBackEnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using namespace cad::render;

const QSize kViewSize(1920, 1080);

std::string dataPath(const char* name) {
    return std::string(TESSVANE_BENCH_DATA_DIR) + "/" + name;
}

std::string millionEntityDxf() {
    static const std::string path = [] {
        const std::string p = dataPath("million-entities.dxf");
        ensureMillionEntityDrawing(p);
        return p;
    }();
    return path;
}

std::string largeDwg(cad::dwg::Release release) {
    const std::string path =
        dataPath(release == cad::dwg::Release::R2000 ? "large-r2000.dwg" : "large-r2018.dwg");
    const std::vector<std::uint8_t> bytes = largeDwgDrawing(release);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

QImage firstPicture(const Scene& scene) {
    ViewTransform view(kViewSize, {}, 1);
    showFirstView(view, scene, FirstView::Saved);
    QImage picture(kViewSize, QImage::Format_RGB32);
    paintScene(scene, view, picture, 0xFF000000);
    return picture;
}

// Milliseconds spent in each step of opening, summed over the openings timed.
struct OpeningSteps {
    double reading = 0;
    double recording = 0;
    double drawing = 0;
};

// Milliseconds from `lapStart` to now; the next lap starts now.
double lapMilliseconds(std::chrono::steady_clock::time_point& lapStart) {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - lapStart).count();
    lapStart = now;
    return elapsed;
}

// Opens the drawing and draws its first picture, as the drawing view does.
QImage openToFirstPicture(const std::string& path, OpeningScene& opened,
                          OpeningSteps* steps = nullptr) {
    auto lap = std::chrono::steady_clock::now();
    const cad::Drawing drawing = cad::readDrawingFile(path);
    const double reading = lapMilliseconds(lap);
    opened = buildOpeningScene(drawing);
    const double recording = lapMilliseconds(lap);
    QImage picture = firstPicture(*opened.scene);
    if (steps) {
        steps->reading += reading;
        steps->recording += recording;
        steps->drawing += lapMilliseconds(lap);
    }
    return picture;
}

// Closing it: what freeing the drawing and its scene costs, in milliseconds.
double releaseMilliseconds(const std::string& path) {
    auto drawing = std::make_unique<const cad::Drawing>(cad::readDrawingFile(path));
    OpeningScene opened = buildOpeningScene(*drawing);
    auto lap = std::chrono::steady_clock::now();
    opened = {};
    drawing.reset();
    return lapMilliseconds(lap);
}

double redrawMilliseconds(const Scene& scene) {
    ViewTransform view(kViewSize, {}, 1);
    view.zoomExtents(scene.extents());
    QImage picture(kViewSize, QImage::Format_RGB32);
    constexpr int kRuns = 5;
    auto lap = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        paintScene(scene, view, picture, 0xFF000000);
    return lapMilliseconds(lap) / kRuns;
}

void openDrawing(benchmark::State& state, const std::string& path) {
    OpeningScene opened;
    OpeningSteps steps;
    for (auto _ : state)
        benchmark::DoNotOptimize(openToFirstPicture(path, opened, &steps).constBits());
    const double openings = double(state.iterations());
    state.counters["read_ms"] = steps.reading / openings;
    state.counters["record_ms"] = steps.recording / openings;
    state.counters["picture_ms"] = steps.drawing / openings;
    state.counters["primitives"] = double(opened.scene->recording().size());
    state.counters["redraw_ms"] = redrawMilliseconds(*opened.scene);
    opened = {};
    state.counters["close_ms"] = releaseMilliseconds(path);
    state.counters["peak_MB"] = peakMegabytesInChild([&path] {
        OpeningScene once;
        openToFirstPicture(path, once);
    });
}

void BM_OpenToFirstPicture_MillionEntityDxf(benchmark::State& state) {
    openDrawing(state, millionEntityDxf());
}
BENCHMARK(BM_OpenToFirstPicture_MillionEntityDxf)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_OpenToFirstPicture_LargeDwg(benchmark::State& state) {
    static const std::string r2000 = largeDwg(cad::dwg::Release::R2000);
    static const std::string r2018 = largeDwg(cad::dwg::Release::R2018);
    openDrawing(state, state.range(0) == 2000 ? r2000 : r2018);
}
BENCHMARK(BM_OpenToFirstPicture_LargeDwg)
    ->ArgName("release")
    ->Arg(2000)
    ->Arg(2018)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
