// belemchek-window-figures MODE [--full-screen]: the program in its window, measured from inside the
// process, for bench/window_scaling_bench.sh, which builds it from two versions of the window code
// and runs both side by side. It uses nothing the window backend did not offer before sharp scaling.
//
//   first-picture  when the first picture was presented (wall clock, seconds since 1970) and whether a
//                  sound device was found; then it ends.
//   white          a white screen in full screen (as F11 switches it); says "white" once it is shown
//                  and runs until it is told to end.
//   tour           the program driven by keys it types itself: Space at the title, then two fades
//                  (out, and the menu's in), 10 s waiting in the menu, the instructions typing out,
//                  back to the menu, "Тест", a name, a class, 10 s waiting in the first question.
//                  Prints the processor time of each, as a percentage of one core: the whole process,
//                  audio thread and any renderer threads included.
// --full-screen switches to full screen first, as F11 does.
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <string_view>

#include "bench/forwarding_backend.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

// The program's entry as the tree being measured names it (made by window_figures.cmake).
int measuredProgram(platform::Machine& machine);

namespace {

namespace keys = platform::keys;

double wallClock_s() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double processCpu_s() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a press of F11 sends, so the backend switches to full screen as it does for the user.
void pressF11() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    event.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&event);
}

struct Moment {
    double wall_s = 0, cpu_s = 0;
    static Moment now() { return {wallClock_s(), processCpu_s()}; }
};

double percentOfCore(const Moment& from, const Moment& to) {
    return to.wall_s > from.wall_s ? 100.0 * (to.cpu_s - from.cpu_s) / (to.wall_s - from.wall_s) : 0.0;
}

// Passes everything to the window backend, watches the presents and, on a tour, types the keys.
class Driver final : public bench::ForwardingBackend {
public:
    Driver(platform::sdl::SdlBackend& inner, std::string_view mode) : ForwardingBackend(inner), window_(inner), mode_(mode) {}

    void pump(platform::Keyboard& keyboard, platform::MouseDriver& mouse, platform::PollKind kind) override {
        ForwardingBackend::pump(keyboard, mouse, kind);
        if (mode_ == "first-picture" && presented_) platform::Endprogram(platform::kExitNormal);
        const bool forInput = kind != platform::PollKind::Clock;
        if (mode_ == "tour" && forInput) tour(keyboard);
    }
    void present(const platform::Screen& screen, const platform::MouseDriver& mouse) override {
        ForwardingBackend::present(screen, mouse);
        lastPresent_ = Moment::now();
        if (!presented_ && mode_ == "first-picture") {
            std::printf("first-picture %.6f\nsound %s\n", lastPresent_.wall_s, window_.hasSound() ? "yes" : "no");
            std::fflush(stdout);
        }
        presented_ = true;
    }

private:
    enum class Step { Title, Fade, MenuWait, Typing, BackToMenu, Registration, Class, Question, QuestionWait };

    // Something presented since the last step, then nothing for this long while the program polls for
    // input: the screen stands complete.
    [[nodiscard]] bool settled(double quiet_s) const {
        return presented_ && lastPresent_.wall_s > stepStart_s_ && wallClock_s() - lastPresent_.wall_s > quiet_s;
    }
    void next(Step step) {
        step_ = step;
        stepStart_s_ = wallClock_s();
    }
    static void type(platform::Keyboard& keyboard, std::initializer_list<platform::KeyPair> pairs) {
        for (const platform::KeyPair pair : pairs) keyboard.press(pair);
    }
    static void report(const char* what, double percent) {
        std::printf("%s %.2f\n", what, percent);
        std::fflush(stdout);
    }

    void tour(platform::Keyboard& keyboard) {
        constexpr double kWait_s = 10.0;
        constexpr platform::KeyPair kSeven{0x08, '7'};  // the 7 of the number row
        switch (step_) {
            case Step::Title:
                // Long enough for the script to have made the window full screen.
                if (!settled(1.5)) return;
                type(keyboard, {keys::kSpace});
                mark_ = Moment::now();
                next(Step::Fade);
                return;
            case Step::Fade:
                if (!settled(0.5)) return;
                report("fade-cpu", percentOfCore(mark_, lastPresent_));
                mark_ = Moment::now();
                next(Step::MenuWait);
                return;
            case Step::MenuWait:
                if (wallClock_s() - mark_.wall_s < kWait_s) return;
                report("menu-wait-cpu", percentOfCore(mark_, Moment::now()));
                type(keyboard, {keys::kDown, keys::kEnter});
                mark_ = Moment::now();
                next(Step::Typing);
                return;
            case Step::Typing:
                if (!settled(0.5)) return;
                report("typing-cpu", percentOfCore(mark_, lastPresent_));
                type(keyboard, {keys::kSpace});
                next(Step::BackToMenu);
                return;
            case Step::BackToMenu:
                if (!settled(0.5)) return;
                type(keyboard, {keys::kEnter});  // "Тест", current again whenever the menu comes back
                next(Step::Registration);
                return;
            case Step::Registration:
                if (!settled(0.5)) return;
                type(keyboard, {keys::letterKey('A'), keys::letterKey('b'), keys::letterKey('c'), keys::letterKey('d'),
                                keys::kEnter});
                next(Step::Class);
                return;
            case Step::Class:
                if (!settled(0.5)) return;
                type(keyboard, {kSeven, keys::kEnter});
                next(Step::Question);
                return;
            case Step::Question:
                if (!settled(1.0)) return;
                mark_ = Moment::now();
                next(Step::QuestionWait);
                return;
            case Step::QuestionWait:
                if (wallClock_s() - mark_.wall_s < kWait_s) return;
                report("question-wait-cpu", percentOfCore(mark_, Moment::now()));
                platform::Endprogram(platform::kExitNormal);
        }
    }

    platform::sdl::SdlBackend& window_;  // also asked whether it found a sound device
    std::string_view mode_;
    bool presented_ = false;
    Moment lastPresent_;
    Moment mark_;
    Step step_ = Step::Title;
    double stepStart_s_ = 0;
};

int showWhite(platform::sdl::SdlBackend& backend) {
    platform::Machine machine(backend);
    platform::CurrentMachine current(machine);
    try {
        platform::Graphicsmode();
        platform::Fillbox(0, 0, 639, 479, 15);
        pressF11();
        while (!backend.fullScreen()) machine.poll(platform::PollKind::KeyboardEmpty);
        machine.presentNow();
        std::printf("white\n");
        std::fflush(stdout);
        for (;;) machine.poll(platform::PollKind::KeyboardBlocked);  // until told to end
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const bool fullScreen = argc > 2 && std::strcmp(argv[2], "--full-screen") == 0;
    if (mode != "first-picture" && mode != "white" && mode != "tour") {
        std::fprintf(stderr, "usage: belemchek-window-figures first-picture|white|tour [--full-screen]\n");
        return 2;
    }
    try {
        platform::sdl::SdlBackend window;
        if (mode == "white") return showWhite(window);
        if (fullScreen) pressF11();
        Driver driver(window, mode);
        platform::Machine machine(driver);
        return measuredProgram(machine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "belemchek-window-figures: %s\n", error.what());
        return 2;
    }
}
