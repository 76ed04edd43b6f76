// The thumbnailer as file managers run it, one process per thumbnail: its time and, as the
// counter peak_MB, its peak memory, on the million-entity drawing (over the budget: refused
// at once) and on the same drawing cut just under the budget's file size (drawn). The
// counter exit_status tells which happened.
#include "MillionEntityDrawing.h"

#include "drawing/RenderedThumbnail.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const std::filesystem::path kData(TESSVANE_BENCH_DATA_DIR);

std::string millionEntities() {
    const std::string path = (kData / "million-entities.dxf").string();
    ensureMillionEntityDrawing(path);
    return path;
}

// The first entities of the million-entity drawing, as many as fit in a file 1 MB below the
// budget's limit, closed as a whole drawing.
std::string justUnderTheBudget() {
    const std::string path = (kData / "under-thumbnail-budget.dxf").string();
    if (std::filesystem::exists(path))
        return path;
    std::ifstream in(millionEntities(), std::ios::binary);
    std::string text(std::size_t(kThumbnailFileLimit - 1024 * 1024), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(text.rfind("\n  0\nLINE\n") + 1);
    std::ofstream(path, std::ios::binary) << text << "  0\nENDSEC\n  0\nEOF\n";
    return path;
}

struct Run {
    int status = -1;
    double peakMegabytes = -1;
};

Run thumbnail(const std::string& drawing) {
    const std::string out = (kData / "thumbnail.png").string();
    std::string program = TESSVANE_THUMBNAILER, size = "256", option = "-s";
    std::string in = drawing, to = out;
    char* argv[] = {program.data(), option.data(), size.data(), in.data(), to.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return {};
    return {WEXITSTATUS(status), double(usage.ru_maxrss) / 1024.0}; // ru_maxrss is in KiB
}

void thumbnailOf(benchmark::State& state, std::string (*drawingPath)()) {
    const std::string drawing = drawingPath();
    Run run;
    for (auto _ : state)
        run = thumbnail(drawing);
    state.counters["exit_status"] = run.status;
    state.counters["peak_MB"] = run.peakMegabytes;
    state.counters["file_MB"] = double(std::filesystem::file_size(drawing)) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK_CAPTURE(thumbnailOf, million_entities, &millionEntities)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(thumbnailOf, just_under_the_budget, &justUnderTheBudget)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
