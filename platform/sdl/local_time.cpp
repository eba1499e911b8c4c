// Local time of day, one version per system for the calendar conversion.
#include "platform/sdl/local_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace platform::sdl {

namespace {

bool localCalendar(std::time_t seconds, std::tm& out) {
#ifdef _WIN32
    return localtime_s(&out, &seconds) == 0;
#else
    return localtime_r(&seconds, &out) != nullptr;
#endif
}

}  // namespace

double localSecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto whole = floor<seconds>(now);
    const double fraction = duration<double>(now - whole).count();
    std::tm local{};
    if (!localCalendar(system_clock::to_time_t(whole), local)) return 0.0;
    // A leap second (tm_sec 60) stays inside the day.
    const double t = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return std::min(t, 86400.0 - 1e-6);
}

}  // namespace platform::sdl
