// SDL's own wait sleeps on the window system's connection and returns as soon as an event comes.
#include "platform/sdl/os/event_wait.h"

#include <SDL.h>

namespace platform::sdl {

void waitForEvent(int timeout_ms, Awaiting /*awaiting*/) { SDL_WaitEventTimeout(nullptr, timeout_ms); }

void waitForAnyEvent() { SDL_WaitEvent(nullptr); }

}  // namespace platform::sdl
