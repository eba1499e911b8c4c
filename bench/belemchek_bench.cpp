// belemchek-bench [--naive]: the program exactly as belemchek runs it, with two things told on
// standard output for bench/window_bench.sh: when the first image was presented, and when the title
// screen stood complete (the last present before the program first sat waiting for input), both as
// seconds of the wall clock (since 1970), which the script reads too. --naive runs it on a backend that never idles, as a program that
// polls without waiting on its events would: the comparison for the idle figures.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "bench/forwarding_backend.h"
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
    using ForwardingBackend::ForwardingBackend;

    void pump(platform::Keyboard& keyboard, platform::MouseDriver& mouse, platform::PollKind kind) override {
        const bool forInput = kind == platform::PollKind::KeyboardEmpty || kind == platform::PollKind::Mouse ||
                              kind == platform::PollKind::KeyboardBlocked;
        // Half a second of polling for input with nothing new shown: the title screen is complete.
        if (!titleTold_ && forInput && lastPresent_s_ > 0 && wallClock_s() - lastPresent_s_ > kSettled_s) {
            std::printf("title-presented %.6f\n", lastPresent_s_);
            std::fflush(stdout);
            titleTold_ = true;
        }
        ForwardingBackend::pump(keyboard, mouse, kind);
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

private:
    static constexpr double kSettled_s = 0.5;
    double lastPresent_s_ = 0;
    bool firstTold_ = false, titleTold_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool naive = argc > 1 && std::strcmp(argv[1], "--naive") == 0;
    try {
        platform::sdl::SdlBackend window({.idle = !naive});
        TimedBackend timed(window);
        platform::Machine machine(timed);
        return quiz::runProgram(machine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "belemchek-bench: %s\n", error.what());
        return 2;
    }
}
