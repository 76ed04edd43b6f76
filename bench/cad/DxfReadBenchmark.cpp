// Reading the million-entity drawing: our reader (scanning ahead on a second core,
// as it does for large files, and on one thread) against Debian's libdxflib with
// callbacks that only count, in the same run. Each benchmark reports the read
// time (after one read untimed) and, as the counter peak_MB, the peak memory of
// one read in a child process.

#include "MillionEntityDrawing.h"
#include "PeakMemory.h"

#include "cad/dxf/DxfReader.h"

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <filesystem>

namespace {

std::string drawingPath() {
    static const std::string path = [] {
        const auto p = std::filesystem::path(TESSVANE_BENCH_DATA_DIR) / "million-entities.dxf";
        ensureMillionEntityDrawing(p.string());
        return p.string();
    }();
    return path;
}

// Scanning ahead as for any large file, or (Never) on the reader's own thread,
// to show what the second core gains.
template <cad::dxf::DxfScanAhead Scan> std::size_t readWithTessvane(const std::string& path) {
    const cad::Drawing drawing = cad::readDxfFile(path, Scan);
    return drawing.modelSpaceEntities().size();
}

class CountingAdapter : public DL_CreationAdapter {
public:
    std::size_t entities = 0;
    void addLine(const DL_LineData&) override { ++entities; }
    void addCircle(const DL_CircleData&) override { ++entities; }
    void addArc(const DL_ArcData&) override { ++entities; }
    void addPolyline(const DL_PolylineData&) override { ++entities; }
    void addText(const DL_TextData&) override { ++entities; }
};

std::size_t readWithDxflib(const std::string& path) {
    CountingAdapter adapter;
    DL_Dxf dxf;
    dxf.in(path, &adapter);
    return adapter.entities;
}

template <std::size_t (*Read)(const std::string&)> void readDrawing(benchmark::State& state) {
    const std::string path = drawingPath();
    // One read before the timed ones: the first read of a process also waits
    // for the system to clear the fresh memory it fills (for a model of 140 MB
    // on a slow virtual machine, about as long as the reading), and that would
    // go to whichever reader runs first. The open benchmark and a whole-process
    // run of the render tool keep that cost in.
    Read(path);
    std::size_t entities = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entities = Read(path));
    if (entities != kBenchmarkEntityCount)
        state.SkipWithError("the reader did not find every entity");
    state.counters["entities"] = double(entities);
    state.counters["MB_per_s"] = benchmark::Counter(double(std::filesystem::file_size(path)) / 1e6 *
                                                        double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytesInChild([&path] { Read(path); });
}

} // namespace

BENCHMARK(readDrawing<readWithTessvane<cad::dxf::DxfScanAhead::WhenLarge>>)
    ->Name("ReadDxf/tessvane")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(readDrawing<readWithTessvane<cad::dxf::DxfScanAhead::Never>>)
    ->Name("ReadDxf/tessvane-one-thread")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(readDrawing<readWithDxflib>)
    ->Name("ReadDxf/libdxflib")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
