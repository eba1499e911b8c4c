// The wall clock of the computer in its own time zone, as the PC's clock counted the day.
#pragma once

namespace platform::sdl {

// Seconds since local midnight, 0 <= t < 86400, with the fraction of the second.
double localSecondsSinceMidnight();

}  // namespace platform::sdl
