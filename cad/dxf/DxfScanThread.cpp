/*
 * Runs a DxfGroupScanner on a worker thread that fills a ring of kBatches batches with groups and
 * their parsed numbers, while next() hands the groups out in order on the reader's thread. Two
 * counters link the sides: filled_ rises after the scan writes a batch, and returned_ rises after
 * the reader gives one back. The scan waits while it is kBatches ahead. A scan fault is stored in
 * its batch and rethrown only once the reader has taken every group before it.
 */
#include "cad/dxf/DxfScanThread.h"

#include "cad/dxf/DxfValueText.h"
#include "cad/dxf/DxfValueType.h"

namespace cad::dxf {

namespace {

// Parses the number a text group's code says it holds. A value that is not one
// is left as text: the reader meets the fault only if it asks for the number.
void parseNumber(DxfGroup& group) {
    // Groups from binary files already hold their numbers, so nothing is parsed here.
    if (group.binaryNumber)
        return;
    switch (dxfValueType(group.code)) {
    case DxfValueType::Real:
        if (parseDxfReal(group.text, group.real))
            group.parsed = DxfGroup::kRealParsed;
        return;
    case DxfValueType::Int16:
    case DxfValueType::Int32:
    case DxfValueType::Int64:
    case DxfValueType::Bool:
        if (parseDxfInteger(group.text, group.integer))
            group.parsed = DxfGroup::kIntegerParsed;
        return;
    case DxfValueType::String:
    case DxfValueType::Bytes:
        return;
    }
}

} // namespace

DxfScanThread::DxfScanThread(DxfGroupScanner scanner) : scanner_(scanner) {
    for (Batch& batch : batches_)
        batch.groups.resize(kBatchGroups);
    thread_ = std::thread(&DxfScanThread::scan, this);
}

DxfScanThread::~DxfScanThread() {
    // The extra fetch_add changes returned_ so that a scan blocked in wait() wakes, sees stop_ and
    // returns before the join.
    stop_.store(true);
    returned_.fetch_add(1);
    returned_.notify_all();
    thread_.join();
}

void DxfScanThread::scan() {
    for (std::size_t n = 0; !stop_.load(); ++n) {
        std::size_t returned = returned_.load(std::memory_order_acquire);
        // With 8 batches, batch n = 8 reuses slot 0, so it waits until the reader has returned
        // batch 0 (returned_ = 1).
        while (n - returned >= kBatches) {
            if (stop_.load())
                return;
            returned_.wait(returned);
            returned = returned_.load(std::memory_order_acquire);
        }
        Batch& batch = batches_[n % kBatches];
        fill(batch);
        // The release store pairs with the acquire load in takeNextBatch, so the batch's contents
        // are visible before the reader uses them.
        filled_.store(n + 1, std::memory_order_release);
        filled_.notify_one();
        // After the last batch the thread ends and filled_ stops rising. The reader never waits
        // past this point because takeNextBatch stops at a batch marked last.
        if (batch.last)
            return;
    }
}

void DxfScanThread::fill(Batch& batch) {
    // The slot is reused, so values left from its previous round are cleared first.
    batch.count = 0;
    batch.last = false;
    batch.fault = nullptr;
    try {
        while (batch.count < kBatchGroups) {
            DxfGroup& group = batch.groups[batch.count];
            if (!scanner_.next(group)) {
                batch.last = true;
                break;
            }
            parseNumber(group);
            ++batch.count;
        }
    } catch (...) {
        // Any exception ends the scan. The groups already in this batch stay valid, and the fault
        // waits for the reader.
        batch.fault = std::current_exception();
        batch.last = true;
    }
    batch.endPosition = scanner_.endPosition();
}

bool DxfScanThread::takeNextBatch() {
    // A batch is given back only when the reader asks for the next one, so the held batch stays
    // unchanged while its groups are taken.
    if (holding_) {
        const Batch& batch = batches_[current_ % kBatches];
        if (batch.last) {
            // The fault is thrown only after every group of the last batch was taken, matching
            // where a scan on one thread would have met it.
            if (batch.fault)
                std::rethrow_exception(batch.fault);
            return false;
        }
        holding_ = false;
        ++current_;
        returned_.store(current_, std::memory_order_release);
        returned_.notify_one();
    }
    std::size_t filled = filled_.load(std::memory_order_acquire);
    while (filled <= current_) {
        filled_.wait(filled);
        filled = filled_.load(std::memory_order_acquire);
    }
    holding_ = true;
    taken_ = 0;
    return true;
}

bool DxfScanThread::next(DxfGroup& group) {
    // This loops because a batch can hold zero groups, for example a last batch begun right at the
    // end of the data.
    while (!holding_ || taken_ == batches_[current_ % kBatches].count)
        if (!takeNextBatch())
            return false;
    group = batches_[current_ % kBatches].groups[taken_++];
    return true;
}

} // namespace cad::dxf
