/*
 * Shares bands of rows among the calling thread and helper threads, each taking the next band from
 * an atomic counter; a draw returning false stops new bands from starting.
 */
#include "cad/render/ParallelBands.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace cad::render {

int coreCount() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

bool drawInBands(int height, int bandRows, int threads,
                 const std::function<bool(int firstRow, int endRow)>& draw) {
    bandRows = std::max(1, bandRows);
    // Rounds up: height 10 with bandRows 4 gives 3 bands, the last covering rows 8 to 10.
    const int bands = height <= 0 ? 0 : (height + bandRows - 1) / bandRows;
    threads = std::clamp(threads, 1, std::max(1, bands));
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    const auto work = [&] {
        for (int band = next++; band < bands && !stopped.load(); band = next++) {
            const int first = band * bandRows;
            if (!draw(first, std::min(height, first + bandRows)))
                stopped = true;
        }
    };
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    // Destroying the jthreads joins them, so stopped is final when read.
    helpers.clear(); // joins
    return !stopped.load();
}

} // namespace cad::render
