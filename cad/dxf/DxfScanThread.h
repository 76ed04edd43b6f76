#pragma once
// Scans the groups of DXF data on a thread of its own, ahead of the reader that
// takes them, and parses their numbers there: reading a large file then keeps
// two cores busy, one splitting and parsing the text, one building the drawing.
// Groups come to the reader in order, and a fault of the data reaches it where
// it would have met the fault scanning by itself.

#include "cad/dxf/DxfGroupScanner.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace cad::dxf {

class DxfScanThread {
public:
    // Starts scanning. Throws std::system_error when no thread can be started.
    explicit DxfScanThread(DxfGroupScanner scanner);
    // Stops the scan where it is, whether or not the reader took every group.
    ~DxfScanThread();
    DxfScanThread(const DxfScanThread&) = delete;
    DxfScanThread& operator=(const DxfScanThread&) = delete;

    // The next group; false at the end of the data. Throws the ReadError the
    // scan met at this point of the data.
    bool next(DxfGroup& group);
    // Position just past the last group, once next() returned false or threw.
    std::size_t endPosition() const { return batches_[current_ % kBatches].endPosition; }

private:
    // Eight batches of 1,024 groups (56 kB each) stay in the cores' own caches
    // between the scan writing them and the reader taking them; batches of
    // 8,192 did not, and read about an eighth slower.
    static constexpr std::size_t kBatches = 8;
    static constexpr std::size_t kBatchGroups = 1024;

    struct Batch {
        std::vector<DxfGroup> groups;
        std::size_t count = 0;
        bool last = false; // the data ends (or fails) after these groups
        std::exception_ptr fault;
        std::size_t endPosition = 0;
    };

    void scan();
    void fill(Batch& batch);
    // Waits for the next batch; false when the one held is the last.
    bool takeNextBatch();

    DxfGroupScanner scanner_;
    std::array<Batch, kBatches> batches_;
    // Batches filled by the scan and batches given back by the reader, counted
    // from the start; the scan runs at most kBatches ahead.
    std::atomic<std::size_t> filled_{0};
    std::atomic<std::size_t> returned_{0};
    std::atomic<bool> stop_{false};
    std::size_t current_ = 0; // the batch the reader takes groups from
    std::size_t taken_ = 0;   // groups of it already taken
    bool holding_ = false;    // whether the reader holds batch current_
    std::thread thread_;
};

} // namespace cad::dxf
