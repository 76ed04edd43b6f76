// Full redraws of the million-entity drawing at 1920 x 1080, zoomed to its
// extents and into a small area, and the longest stretch the user-interface
// thread spends per frame while the view pans or zooms by the wheel with the
// background render job.

#include "MillionEntityDrawing.h"
#include "cad/dxf/DxfReader.h"
#include "cad/render/OverviewPicture.h"
#include "cad/render/PainterBackEnd.h"
#include "cad/render/RenderJob.h"
#include "cad/render/Scene.h"
#include "cad/render/ShiftedPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace cad::render;

const QSize kViewSize(1920, 1080);

const Scene& millionEntityScene() {
    static const std::shared_ptr<const Scene> scene = [] {
        const std::string path = std::string(TESSVANE_BENCH_DATA_DIR) + "/million-entities.dxf";
        ensureMillionEntityDrawing(path);
        const cad::Drawing drawing = cad::readDxfFile(path);
        const auto start = std::chrono::steady_clock::now();
        auto built = Scene::build(drawing);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "recorded %zu primitives from %zu entities in %.2f s\n",
                     built->recording().size(), std::size_t(drawing.modelSpace.count), seconds);
        return built;
    }();
    return *scene;
}

ViewTransform extentsView() {
    ViewTransform view(kViewSize, {}, 1);
    view.zoomExtents(millionEntityScene().extents());
    return view;
}

// The extents zoomed in twice about the centre, where the drawing fills the view.
ViewTransform zoomedInTwice() {
    ViewTransform view = extentsView();
    view.zoomAbout(QPointF(kViewSize.width() / 2.0, kViewSize.height() / 2.0), 2);
    return view;
}

// A view of about 1/50 of the drawing's width, off its centre.
ViewTransform smallAreaView() {
    const cad::Box2& all = millionEntityScene().extents();
    ViewTransform view(kViewSize, {all.minX + all.width() * 0.37, all.minY + all.height() * 0.61},
                       1);
    view.zoomToWorld([&] {
        cad::Box2 area;
        const cad::Vec2 c = view.centre();
        area.add(c.x - all.width() / 100, c.y - all.height() / 100);
        area.add(c.x + all.width() / 100, c.y + all.height() / 100);
        return area;
    }());
    return view;
}

// The benchmark's argument is the number of threads drawing (0: one per core).
void redraw(benchmark::State& state, const ViewTransform& view) {
    const Scene& scene = millionEntityScene();
    QImage picture(kViewSize, QImage::Format_RGB32);
    PaintOptions options;
    options.threads = int(state.range(0));
    for (auto _ : state) {
        paintScene(scene, view, picture, 0xFF000000, {}, options);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["primitives"] = double(scene.recording().size());
}

void BM_RedrawZoomedToExtents(benchmark::State& state) {
    redraw(state, extentsView());
}
BENCHMARK(BM_RedrawZoomedToExtents)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RedrawSmallArea(benchmark::State& state) {
    redraw(state, smallAreaView());
}
BENCHMARK(BM_RedrawSmallArea)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The overview the render job draws once for coarse pictures while the view
// moves, and a coarse picture of the extents made from it.
void BM_DrawOverview(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            OverviewPicture::draw(millionEntityScene(), kViewSize, 0xFF000000));
}
BENCHMARK(BM_DrawOverview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoarsePictureZoomedToExtents(benchmark::State& state) {
    const auto overview = OverviewPicture::draw(millionEntityScene(), kViewSize, 0xFF000000);
    QImage picture(kViewSize, QImage::Format_RGB32);
    const ViewTransform view = extentsView();
    for (auto _ : state) {
        overview->paint(view, picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_CoarsePictureZoomedToExtents)->Unit(benchmark::kMillisecond)->UseRealTime();

// A picture of the drawing zoomed in twice about its centre, where it fills the
// view, moved by the benchmark's argument in pixels to the right and half as
// far up, from the picture before the move.
void BM_MovedPictureZoomedIn(benchmark::State& state) {
    const Scene& scene = millionEntityScene();
    scene.index();
    const ViewTransform from = zoomedInTwice();
    const QImage earlier = renderScene(scene, from, 0xFF000000);
    ViewTransform to = from;
    to.pan(QPointF(double(state.range(0)), -double(state.range(0) / 2)));
    for (auto _ : state)
        if (!shiftedPicture(scene, earlier, from, to, 0xFF000000))
            state.SkipWithError("not moved");
}
BENCHMARK(BM_MovedPictureZoomedIn)
    ->ArgName("pixels")
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames of a pan or of wheel zooms as the drawing view makes them on the
// user-interface thread: move the view, ask the job for it, take in delivered
// pictures, and paint the last picture, placed for the current view, into the
// frame. Reports the longest frame and the 99th percentile (a machine shared
// with other programs may hold any thread up now and then), and the longest
// wait between two pictures delivered while the view moves. Each run moves
// from `start`, where the view is shown still first, as a drawing is after
// opening, so that the job draws its overview.
template <class Move>
void userInterfaceFrames(benchmark::State& state, const ViewTransform& start, Move move) {
    const auto scene = std::shared_ptr<const Scene>(&millionEntityScene(), [](const Scene*) {});
    RenderJob job;
    job.setScene(scene);
    QImage lastPicture(kViewSize, QImage::Format_RGB32);
    lastPicture.fill(Qt::black);
    ViewTransform lastView = start;
    int delivered = 0;
    auto lastDelivery = std::chrono::steady_clock::now();
    double longestWait = 0; // milliseconds
    QObject::connect(&job, &RenderJob::rendered, [&](const QImage& p, const ViewTransform& v) {
        lastPicture = p;
        lastView = v;
        ++delivered;
        const auto now = std::chrono::steady_clock::now();
        longestWait = std::max(
            longestWait, std::chrono::duration<double, std::milli>(now - lastDelivery).count());
        lastDelivery = now;
    });
    job.request(start, 0xFF000000);
    const auto still = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - still < std::chrono::seconds(2))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    delivered = 0;
    longestWait = 0;
    QImage frame(kViewSize, QImage::Format_RGB32);
    std::vector<double> frames; // milliseconds
    for (auto _ : state) {
        ViewTransform view = start;
        const auto begun = std::chrono::steady_clock::now();
        lastDelivery = begun;
        for (int step = 0; step < 120; ++step) {
            const auto frameStart = std::chrono::steady_clock::now();
            move(view, step);
            job.request(view, 0xFF000000);
            QCoreApplication::processEvents();
            {
                QPainter painter(&frame);
                painter.fillRect(frame.rect(), Qt::black);
                painter.setTransform(view.pictureTransformFrom(lastView));
                painter.drawImage(0, 0, lastPicture);
            }
            const auto frameEnd = std::chrono::steady_clock::now();
            frames.push_back(
                std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
            // The rest of a 60 Hz frame is the user's.
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    }
    job.cancel();
    std::sort(frames.begin(), frames.end());
    state.counters["longest_ui_block_ms"] = frames.back();
    state.counters["p99_ui_block_ms"] = frames[frames.size() * 99 / 100];
    state.counters["pictures_delivered"] = delivered;
    state.counters["longest_picture_wait_ms"] = longestWait;
}

void panBy(ViewTransform& view, int) {
    view.pan(QPointF(6, -3));
}

void BM_PanUserInterfaceBlock(benchmark::State& state) {
    userInterfaceFrames(state, extentsView(), panBy);
}
BENCHMARK(BM_PanUserInterfaceBlock)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The same pan where the drawing fills the view, so that every move brings
// more of it into view.
void BM_PanZoomedInUserInterfaceBlock(benchmark::State& state) {
    userInterfaceFrames(state, zoomedInTwice(), panBy);
}
BENCHMARK(BM_PanZoomedInUserInterfaceBlock)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// A wheel notch every fourth frame, zooming in about a point off the centre.
void BM_WheelZoomUserInterfaceBlock(benchmark::State& state) {
    userInterfaceFrames(state, extentsView(), [](ViewTransform& view, int step) {
        if (step % 4 == 0)
            view.zoomAbout(QPointF(700, 400), 1.25);
    });
}
BENCHMARK(BM_WheelZoomUserInterfaceBlock)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    millionEntityScene();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
