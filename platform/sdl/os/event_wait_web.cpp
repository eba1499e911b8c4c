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

#include <cstring>

// Text the page's text input took (a key of any layout, an input method, a tablet's keyboard), one
// character at a time, as SDL's own text events.
extern "C" EMSCRIPTEN_KEEPALIVE void belemchekTypeCharacter(int codePoint) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    char* out = event.text.text;
    const auto c = static_cast<unsigned>(codePoint);
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
    } else if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out[0] = static_cast<char>(0xF0 | (c >> 18));
        out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    SDL_PushEvent(&event);
}

namespace platform::sdl {

namespace {

// Module.belemchekWaits counts the waits that ended, for the measurements (bench/web_idle.mjs) and the
// page's check that it idles; Module.belemchekInputWaits the waits for the pupil that began, so that
// the page's tests know when the program has taken a key and waits for the next.
EM_JS(void, listenForInput, (), {
    if (Module.belemchekWake !== undefined) return;
    Module.belemchekWaits = 0;
    Module.belemchekInputWaits = 0;
    Module.belemchekWake = null;
    const wake = () => {
        const resolve = Module.belemchekWake;
        if (resolve !== null) setTimeout(resolve, 0);
    };
    const events = ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'wheel',
                    'touchstart', 'touchmove', 'touchend', 'touchcancel', 'resize', 'fullscreenchange',
                    'visibilitychange', 'focus', 'blur'];
    for (const name of events) window.addEventListener(name, wake, { passive: true });
    // Typed text comes through a text field of the page's that keeps the focus, not through SDL's
    // keypress listener, which sees only what a key of the desktop's layout gives: so a Tatar layout,
    // an input method and a tablet's own keyboard type alike. The keys themselves still reach SDL.
    const field = document.createElement('textarea');
    field.setAttribute('aria-label', "Белемчек");
    field.autocapitalize = 'off';
    field.setAttribute('autocomplete', 'off');
    field.spellcheck = false;
    field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;resize:none';
    document.body.appendChild(field);
    window.addEventListener('keypress', (event) => event.stopPropagation(), true);
    field.addEventListener('input', () => {
        for (const character of field.value) {
            const code = character.codePointAt(0);
            if (code !== 10 && code !== 13) _belemchekTypeCharacter(code);  // Enter is a key of its own
        }
        field.value = "";
        wake();
    });
    const focus = () => { if (document.activeElement !== field) field.focus({ preventScroll: true }); };
    Module.canvas.addEventListener('mousedown', focus);
    Module.canvas.addEventListener('touchstart', focus, { passive: true });
    Module.canvas.addEventListener('focus', focus);
    focus();
    // SDL's listener sets the canvas's size again at every resize of the page, and setting it clears
    // the canvas even to the size it had; SDL tells the program only of a new size, so the picture,
    // drawn again only where it changes, would stay black. The browser sends resizes that change
    // nothing (Chromium at each screenshot of the canvas by its DevTools). This listener comes
    // after SDL's and puts back the picture SDL last showed, which it keeps whole, when the canvas
    // still has its size; at a new size the program draws the picture again itself.
    window.addEventListener('resize', () => {
        const shown = Module.SDL2;
        if (shown === undefined || shown.image === undefined || shown.ctxCanvas !== Module.canvas) return;
        if (Module.canvas.width !== shown.w || Module.canvas.height !== shown.h) return;
        shown.ctx.putImageData(shown.image, 0, 0);
    });
    // The window was sized for a desktop as the program opened it; the page's canvas has the size the
    // page gives it, which SDL takes on at a resize of the page.
    window.dispatchEvent(new Event('resize'));
});

// timeout_ms < 0: no timer, only input ends the wait.
EM_ASYNC_JS(void, sleepUntilInput, (int timeout_ms, int forInput), {
    if (forInput) Module.belemchekInputWaits += 1;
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

void sleep(int timeout_ms, Awaiting awaiting) {
    listenForInput();
    // What came while the program was busy is already in the queue: no wait for it.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    sleepUntilInput(timeout_ms, awaiting == Awaiting::Input ? 1 : 0);
}

}  // namespace

void waitForEvent(int timeout_ms, Awaiting awaiting) { sleep(timeout_ms < 0 ? 0 : timeout_ms, awaiting); }

void waitForAnyEvent() { sleep(-1, Awaiting::Input); }

}  // namespace platform::sdl
