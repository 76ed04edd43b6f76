// Reading DWG drawings held in memory, as time per object:
//  - the large drawing built bit by bit (LargeDwgDrawing.h) in the codes of
//    release 2000 and of release 2018;
//  - the drawings of the shared corpus of release 2000, and those of release
//    2018: all of them, and the fuller ones (custom objects, an exported
//    sample, dynamic blocks).
// An object of release 2018 should cost no more than one of release 2000.

#include "LargeDwgDrawing.h"

#include "cad/dwg/DwgFile.h"
#include "cad/dwg/DwgReader.h"
#include "tests/cad/CorpusTwins.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace {

using cad::dwg::Release;

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t objectCount(const std::vector<std::uint8_t>& bytes) {
    cad::TextDecoder decoder;
    return cad::dwg::readDwgDirectory(bytes, decoder).objects.size();
}

// Reads every drawing of `drawings` per iteration; reports seconds per object
// and the entities found.
void readDrawings(benchmark::State& state, const std::vector<std::vector<std::uint8_t>>& drawings) {
    if (drawings.empty()) {
        state.SkipWithError("no drawings: the corpus ../shared/corpus is not there");
        return;
    }
    std::size_t objects = 0, entities = 0;
    for (const auto& bytes : drawings)
        objects += objectCount(bytes);
    for (auto _ : state) {
        entities = 0;
        for (const auto& bytes : drawings)
            entities += cad::readDwg(bytes).entityCount();
        benchmark::DoNotOptimize(entities);
    }
    state.counters["objects"] = double(objects);
    state.counters["entities"] = double(entities);
    state.counters["s_per_object"] =
        benchmark::Counter(double(objects) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void readLargeDrawing(benchmark::State& state, Release release) {
    static const std::vector<std::vector<std::uint8_t>> r2000 = {largeDwgDrawing(Release::R2000)};
    static const std::vector<std::vector<std::uint8_t>> r2018 = {largeDwgDrawing(Release::R2018)};
    readDrawings(state, release == Release::R2000 ? r2000 : r2018);
}
BENCHMARK_CAPTURE(readLargeDrawing, release2000, Release::R2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readLargeDrawing, release2018, Release::R2018)->Unit(benchmark::kMillisecond);

// The corpus drawings of a release folder whose names `wanted` accepts.
template <class Wanted>
std::vector<std::vector<std::uint8_t>> corpusDrawings(const char* folder, Wanted wanted) {
    std::vector<std::vector<std::uint8_t>> drawings;
    for (const auto& path : corpustest::drawingsOf(folder))
        if (wanted(path.filename().string()))
            drawings.push_back(fileBytes(path));
    return drawings;
}

bool fullerDrawing(const std::string& name) {
    return name == "AecObjects.dwg" || name == "export_sample.dwg" || name.starts_with("BLOCK");
}

void readCorpus2000(benchmark::State& state) {
    static const auto drawings = corpusDrawings("2000", [](const std::string&) { return true; });
    readDrawings(state, drawings);
}
BENCHMARK(readCorpus2000)->Unit(benchmark::kMillisecond);

void readCorpus2018(benchmark::State& state) {
    static const auto drawings = corpusDrawings("2018", [](const std::string&) { return true; });
    readDrawings(state, drawings);
}
BENCHMARK(readCorpus2018)->Unit(benchmark::kMillisecond);

void readCorpus2018Fuller(benchmark::State& state) {
    static const auto drawings = corpusDrawings("2018", fullerDrawing);
    readDrawings(state, drawings);
}
BENCHMARK(readCorpus2018Fuller)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
