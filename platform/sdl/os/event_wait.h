// Sleeping until the next event: the one wait behind every idle of the window backend. It returns
// when input has arrived (left in SDL's queue for the next pump) or when the time is up, whichever
// comes first, and never spins meanwhile.
#pragma once

namespace platform::sdl {

// Waits up to timeout_ms (at least 0) for an event.
void waitForEvent(int timeout_ms);
// Waits for an event however long it takes.
void waitForAnyEvent();

}  // namespace platform::sdl
