// In a browser the program's thread is the page's: a wait must hand the page back to the browser, or
// nothing is drawn and no input comes. SDL's own wait there polls every millisecond (hundreds of
// wakeups a second), and a plain sleep would hold a key back until it ends. So the program sleeps on
// a promise (through Asyncify) that either a timer or the page's own input listeners resolve: a key,
// a click, a move of the mouse or a touch, a resize or the full screen wake it at once. SDL's
// listeners turn the same browser events into SDL events; the waking is put after the event's own
// dispatch, so that SDL's listener has queued its event by the time the program pumps.
#include "platform/sdl/os/event_wait.h"

#include <SDL.h>
#include <emscripten.h>

namespace platform::sdl {

namespace {

// Module.belemchekWaits counts the waits that ended, for the measurements (bench/web_idle.mjs) and the
// page's check that it idles.
EM_JS(void, listenForInput, (), {
    if (Module.belemchekWake !== undefined) return;
    Module.belemchekWaits = 0;
    Module.belemchekWake = null;
    const wake = () => {
        const resolve = Module.belemchekWake;
        if (resolve !== null) setTimeout(resolve, 0);
    };
    const events = ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'wheel',
                    'touchstart', 'touchmove', 'touchend', 'touchcancel', 'resize', 'fullscreenchange',
                    'visibilitychange', 'focus', 'blur'];
    for (const name of events) window.addEventListener(name, wake, { passive: true });
});

// timeout_ms < 0: no timer, only input ends the wait.
EM_ASYNC_JS(void, sleepUntilInput, (int timeout_ms), {
    await new Promise((resolve) => {
        let timer = null;
        const done = () => {
            if (timer !== null) clearTimeout(timer);
            Module.belemchekWake = null;
            Module.belemchekWaits += 1;
            resolve();
        };
        if (timeout_ms >= 0) timer = setTimeout(done, timeout_ms);
        Module.belemchekWake = done;
    });
});

void sleep(int timeout_ms) {
    listenForInput();
    // What came while the program was busy is already in the queue: no wait for it.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    sleepUntilInput(timeout_ms);
}

}  // namespace

void waitForEvent(int timeout_ms) { sleep(timeout_ms < 0 ? 0 : timeout_ms); }

void waitForAnyEvent() { sleep(-1); }

}  // namespace platform::sdl
