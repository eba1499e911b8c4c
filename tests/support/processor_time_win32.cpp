// Windows: the process's times, in units of 100 ns.
#include "tests/support/processor_time.h"

#include <windows.h>

namespace testing_support {

// Adds kernel and user time, each joined from two 32-bit halves: 25,000,000 ticks give 2.5 s. The
// answer is 0 when Windows refuses the times.
double processorSecondsSoFar() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 1e7;
}

}  // namespace testing_support
