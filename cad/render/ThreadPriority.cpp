#include "cad/render/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace cad::render {

namespace {
// A nice value the scheduler weighs at about a tenth of a normal thread's.
constexpr int kBackgroundNice = 10;
} // namespace

void yieldToInteractiveThreads() {
    // On Linux the nice value belongs to each thread and new threads inherit it.
    const auto thread = id_t(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current < kBackgroundNice)
        setpriority(PRIO_PROCESS, thread, kBackgroundNice);
}

} // namespace cad::render
