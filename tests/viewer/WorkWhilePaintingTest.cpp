// Waiting for background work keeps the user-interface thread's events going
// and hands back what the work threw.

#include "viewer/WorkWhilePainting.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

TEST(WorkWhilePainting, TheUserInterfaceThreadRunsItsEventsWhileTheWorkWaitsForThem) {
    std::atomic<bool> timerRan{false};
    QTimer::singleShot(0, [&] { timerRan = true; });
    bool sawTimer = false;
    workWhilePainting([&] {
        // Finishes only once the user-interface thread has handled the timer.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!timerRan && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawTimer = timerRan;
    });
    EXPECT_TRUE(sawTimer);
}

TEST(WorkWhilePainting, QuickWorkReturnsAndFailuresReachTheCaller) {
    int done = 0;
    workWhilePainting([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_THROW(workWhilePainting([] { throw std::runtime_error("unreadable"); }),
                 std::runtime_error);
}

} // namespace
