// Local time of day from the system clock and the system's calendar.
#include "platform/sdl/local_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/os/local_calendar.h"

namespace platform::sdl {

double localSecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto whole = floor<seconds>(now);
    const double fraction = duration<double>(now - whole).count();
    std::tm local{};
    if (!platform::os::localCalendar(system_clock::to_time_t(whole), local)) return 0.0;
    // A leap second (tm_sec 60) stays inside the day.
    const double t = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return std::min(t, 86400.0 - 1e-6);
}

}  // namespace platform::sdl
