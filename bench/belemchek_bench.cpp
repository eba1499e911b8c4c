// belemchek-bench [--naive] [--tell-input-waits]: the program exactly as belemchek runs it, with two
// things told on standard output for bench/window_bench.sh: when the first image was presented, and
// when the title screen stood complete (the last present before the program first sat waiting for
// input), both as seconds of the wall clock (since 1970), which the script reads too. --naive runs it
// on a backend that never idles, as a program that polls without waiting on its events would: the
// comparison for the idle figures.
//
// --tell-input-waits also tells, for bench/window-test-timing, each key that came into the keyboard
// buffer ("key-in T") and each time the program began to sleep until input comes ("input-wait T"):
// a wait begun after a key came in is the program done with that key and waiting for the next, as
// the page's Module.belemchekInputWaits tells it in a browser.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "bench/forwarding_backend.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "quiz/program.h"

namespace {

double wallClock_s() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Passes everything to the window backend and watches the presents.
class TimedBackend final : public bench::ForwardingBackend {
public:
    TimedBackend(platform::Backend& inner, bool tellInputWaits)
        : ForwardingBackend(inner), tellInputWaits_(tellInputWaits) {}

    void pump(platform::Keyboard& keyboard, platform::MouseDriver& mouse, platform::PollKind kind) override {
        const bool forInput = kind == platform::PollKind::KeyboardEmpty || kind == platform::PollKind::Mouse ||
                              kind == platform::PollKind::KeyboardBlocked;
        // Half a second of polling for input with nothing new shown: the title screen is complete.
        if (!titleTold_ && forInput && lastPresent_s_ > 0 && wallClock_s() - lastPresent_s_ > kSettled_s) {
            std::printf("title-presented %.6f\n", lastPresent_s_);
            std::fflush(stdout);
            titleTold_ = true;
        }
        pollsForInput_ = forInput;
        if (kind == platform::PollKind::Clock) lastClockRead_s_ = now_s();
        // Keys only come in here; none is taken meanwhile.
        const std::size_t before = keyboard.size();
        ForwardingBackend::pump(keyboard, mouse, kind);
        if (tellInputWaits_ && keyboard.size() > before) tell("key-in");
    }
    void present(const platform::Screen& s, const platform::MouseDriver& d) override {
        ForwardingBackend::present(s, d);
        lastPresent_s_ = wallClock_s();
        if (!firstTold_) {
            std::printf("first-present %.6f\n", lastPresent_s_);
            std::fflush(stdout);
            firstTold_ = true;
        }
    }
    // The window backend sleeps until input at a quiet poll for input, unless the clock was read
    // lately (a pause timed by busy-waiting, which it sleeps through in short steps).
    void pollIdle(bool quiet) override {
        if (tellInputWaits_ && quiet && pollsForInput_ &&
            now_s() - lastClockRead_s_ >= platform::sdl::SdlBackend::kTimingWatch_s) {
            tell("input-wait");
        }
        ForwardingBackend::pollIdle(quiet);
    }

private:
    static constexpr double kSettled_s = 0.5;

    static void tell(const char* what) {
        std::printf("%s %.6f\n", what, wallClock_s());
        std::fflush(stdout);
    }

    bool tellInputWaits_;
    double lastPresent_s_ = 0;
    double lastClockRead_s_ = -1;
    bool pollsForInput_ = false;
    bool firstTold_ = false, titleTold_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    bool naive = false, tellInputWaits = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--naive") == 0) {
            naive = true;
        } else if (std::strcmp(argv[i], "--tell-input-waits") == 0) {
            tellInputWaits = true;
        } else {
            std::fprintf(stderr, "usage: belemchek-bench [--naive] [--tell-input-waits]\n");
            return 2;
        }
    }
    try {
        platform::sdl::SdlBackend window({.idle = !naive});
        TimedBackend timed(window, tellInputWaits);
        platform::Machine machine(timed);
        return quiz::runProgram(machine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "belemchek-bench: %s\n", error.what());
        return 2;
    }
}
