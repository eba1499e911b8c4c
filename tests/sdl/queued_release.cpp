// Xlib apart from the tests: its headers define names (None, Bool, Status) that clash with others.
#include "tests/sdl/queued_release.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace sdltest {

using testing_support::monotonic_s;

bool waitForQueuedRelease(double timeout_s) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetMouseFocus();
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    bool seen = false;
    const auto look = [](Display*, XEvent* event, XPointer seenRelease) -> Bool {
        if (event->type == ButtonRelease) *reinterpret_cast<bool*>(seenRelease) = true;
        return False;  // nothing is taken out of the queue
    };
    const double deadline = monotonic_s() + timeout_s;
    while (!seen && monotonic_s() < deadline) {
        XEvent none;
        XCheckIfEvent(display, &none, look, reinterpret_cast<XPointer>(&seen));  // also reads what has come
        if (!seen) usleep(5'000);
    }
    return seen;
}

}  // namespace sdltest
