#include "ProcessBudget.h"

#include <algorithm>
#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// AddressSanitizer reserves terabytes of address space for itself before main(): a build
// with it keeps only the processor limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
constexpr bool kLimitAddressSpace = !__has_feature(address_sanitizer);
#else
constexpr bool kLimitAddressSpace = true;
#endif

// Only async-signal-safe calls: the message is written as it stands, then the process ends.
void outOfTime(int) {
    static const char message[] = "tessvane-thumbnailer: no thumbnail: the drawing takes too "
                                  "long to draw\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(1);
}

bool lowerLimit(int resource, rlim_t soft, rlim_t hard) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return false;
    limit.rlim_max = std::min(limit.rlim_max, hard);
    limit.rlim_cur = std::min({limit.rlim_cur, soft, limit.rlim_max});
    return ::setrlimit(resource, &limit) == 0;
}

} // namespace

bool LimitThisProcess() {
    // The soft processor limit raises SIGXCPU, which ends the process with its message; the
    // hard one, a second later, kills it should the handler not run.
    struct sigaction action {};
    action.sa_handler = outOfTime;
    if (::sigaction(SIGXCPU, &action, nullptr) != 0)
        return false;
    return lowerLimit(RLIMIT_CPU, kProcessorSecondsLimit, kProcessorSecondsLimit + 1) &&
           (!kLimitAddressSpace || lowerLimit(RLIMIT_AS, kAddressSpaceLimit, kAddressSpaceLimit));
}
