// The real machine's clock, waits, presents, sound and printed lines.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"
#include "platform/sdl/os/display_errors.h"
#include "platform/sdl/os/event_wait.h"
#include "platform/machine.h"
#include "platform/sdl/local_time.h"

namespace platform::sdl {

namespace {

// How long a quiet poll (nothing drawn, no key) idles at most. Input wakes it at once, so a program
// that waits for a key or a click can sleep long. A program that has read the clock lately is
// timing a pause by busy-waiting on it and must not sleep past the pause's end; the clock counts in
// hundredths, so a few milliseconds are never seen.
constexpr double kInputIdle_s = 0.100;
constexpr double kTimingIdle_s = 0.004;
// How long the first picture has stood, the program waiting for input, before the backend does what
// it has put off so as to show it early.
constexpr double kStill_s = 0.25;

void setHints() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Белемчек");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Белемчек");
    // A pupil's first click on the window is already a click for the program.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

}  // namespace

SdlLibrary::SdlLibrary() {
    setHints();
    tolerateWakeupsOfClosedWindows();
    // SDL turns SIGINT and SIGTERM into its quit event, which ends the program at its next wait.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw DisplayError(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drawing into memory, where nobody would see the program.
    // Those drivers count only when asked for by name (SDL_VIDEODRIVER).
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_Quit();
        throw DisplayError("no display to open a window on (no X11 or Wayland display is set)");
    }
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

SdlBackend::SdlBackend(SdlOptions options)
    : options_(options),
      video_(options.scaling),
      sound_(&SdlBackend::sayNoSound),
      events_(video_),
      counterStart_(SDL_GetPerformanceCounter()),
      counterPeriod_s_(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {
    SDL_StartTextInput();
}

void SdlBackend::settle() {
    settled_ = true;
    sound_.start(now_s());
}

void SdlBackend::sayNoSound(const std::string& why) {
    std::fprintf(stderr, "belemchek: no sound (%s)\n", why.c_str());
    std::fflush(stderr);
}

bool SdlBackend::hasSound() {
    sound_.start(now_s());
    return sound_.hasDevice();
}

double SdlBackend::now_s() {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) * counterPeriod_s_;
}

double SdlBackend::timeOfDay_s() { return localSecondsSinceMidnight(); }

void SdlBackend::pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind) {
    pollsForInput_ = kind != PollKind::Clock;
    if (kind == PollKind::Clock) lastClockRead_s_ = now_s();
    events_.pump(keyboard, mouse, kind);
    // Closing the window or a signal ends the program here, at a wait, where no record is half
    // written: the program writes each results record between two of its waits.
    if (events_.quitRequested()) Endprogram(kExitNormal);
}

void SdlBackend::present(const Screen& screen, const MouseDriver& mouse) {
    video_.present(screen, mouse);
    ++presents_;
    lastPresent_s_ = now_s();
}

void SdlBackend::idleFor(double wait_s, Awaiting awaiting) {
    if (wait_s <= 0) return;
    // Rounded up: waking a little late costs nothing, waking early would spin through the rest.
    const int wait_ms = static_cast<int>(std::ceil(wait_s * 1000.0));
    waitForEvent(wait_ms, awaiting);  // leaves the event for the next pump
}

void SdlBackend::pollIdle(bool quiet) {
    if (!quiet) return;
    const double now = now_s();
    if (!settled_ && presents_ > 0 && pollsForInput_ && now - lastPresent_s_ > kStill_s) settle();
    sound_.rest(now);
    if (!options_.idle) return;
    const bool timing = now - lastClockRead_s_ < kTimingWatch_s;
    double until = now + (timing ? kTimingIdle_s : kInputIdle_s);
    // A change drawn since the last present is shown at the next refresh; do not sleep past it.
    const double nextRefresh = lastPresent_s_ + refreshPeriod_s();
    if (nextRefresh > now) until = std::min(until, nextRefresh);
    idleFor(until - now, pollsForInput_ && !timing ? Awaiting::Input : Awaiting::Time);
}

void SdlBackend::idleUntil(double t_s) {
    const double now = now_s();
    sound_.rest(now);
    if (!options_.idle) return;
    idleFor(t_s - now, Awaiting::Time);
}

void SdlBackend::sound(const Tone& tone) { sound_.play(tone, now_s()); }

void SdlBackend::printed(std::string_view codepageLine) {
    // As the line appears on the screen, so that a message is also in the terminal or the log.
    const std::string line = codepage::toUtf8(codepageLine) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform::sdl
