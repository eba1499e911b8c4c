// POSIX: the process's resource usage.
#include "tests/support/processor_time.h"

#include <sys/resource.h>

namespace testing_support {

// Adds the process's user and system time, each joined from seconds and microseconds: 2 s and
// 500000 us give 2.5.
double processorSecondsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace testing_support
