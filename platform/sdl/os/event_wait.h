// Sleeping until the next event: the one wait behind every idle of the window backend. It returns
// when input has arrived (left in SDL's queue for the next pump) or when the time is up, whichever
// comes first, and never spins meanwhile.
#pragma once

namespace platform::sdl {

// What the program is doing while it waits: waiting for the pupil (a key or a click), or for a
// moment to pass (a pause, the next tone, the next refresh). Both wake for input alike; a browser's
// page counts them apart for its tests.
enum class Awaiting { Input, Time };

// Waits up to timeout_ms (at least 0) for an event.
void waitForEvent(int timeout_ms, Awaiting awaiting);
// Waits for an event however long it takes.
void waitForAnyEvent();

}  // namespace platform::sdl
