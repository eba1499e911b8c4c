// clockElapsed and waitSince.
#include "quiz/pause.h"

#include <cmath>
#include <cstdint>

#include "platform/machine.h"

namespace quiz {

namespace {

constexpr std::int64_t kDayHundredths = 86400 * 100;

// The clock ticks in hundredths; comparing whole hundredths keeps 101.35 - 100.00 from coming out a
// hair below 1.35 in binary and stretching the pause by a tick.
std::int64_t hundredths(double seconds) { return std::llround(seconds * 100.0); }

std::int64_t elapsedHundredths(double stamp_s, double now_s) {
    std::int64_t elapsed = hundredths(now_s) - hundredths(stamp_s);
    if (elapsed < 0) elapsed += kDayHundredths;
    return elapsed;
}

}  // namespace

double clockElapsed(double stamp_s, double now_s) {
    return static_cast<double>(elapsedHundredths(stamp_s, now_s)) / 100.0;
}

void waitSince(double stamp_s, double pause_s) {
    const std::int64_t pause = hundredths(pause_s);
    while (elapsedHundredths(stamp_s, platform::Clockseconds()) < pause) {
    }
}

}  // namespace quiz
