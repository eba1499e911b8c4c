// The program's pauses: busy waits on Clockseconds, which counts seconds since midnight in
// hundredths and starts again at 0 at midnight. A pause that is running when midnight passes still
// ends on time.
#pragma once

namespace quiz {

// Seconds from stamp_s to now_s, both Clockseconds readings, counted in whole hundredths. A reading
// below the stamp means the clock passed midnight in between, so a day is added.
double clockElapsed(double stamp_s, double now_s);

// Polls Clockseconds until it has grown by at least pause_s since stamp_s (a reading taken earlier).
void waitSince(double stamp_s, double pause_s);

}  // namespace quiz
