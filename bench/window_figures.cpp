// belemchek-window-figures MODE [--full-screen]: the program in its window, measured from inside the
// process, for bench/window_scaling_bench.sh, which builds it from two versions of the window code
// and runs both side by side. It uses nothing the window backend did not offer before sharp scaling.
//
//   first-picture  when the first picture was presented and when the title screen stood complete
//                  (the last present before the program had polled for input for half a second with
//                  nothing new shown), as wall clock seconds since 1970, and whether a sound device
//                  was found; then it ends.
//   white          a white screen in full screen (as F11 switches it); says "white" once it is shown
//                  and runs until it is told to end.
//   tour           the program driven by keys it types itself: Space at the title, then two fades
//                  (out, and the menu's in), 10 s waiting in the menu, the instructions typing out,
//                  back to the menu, "Тест", a name, a class, 10 s waiting in the first question.
//                  Prints the processor time of each, as a percentage of one core: the whole process,
//                  audio thread and any driver threads included; for the waits also the process's
//                  wakeups a second (its threads' voluntary context switches); the threads it has
//                  in the menu; its peak resident memory at the end.
// --full-screen switches to full screen first, as F11 does.
//
// With BELEMCHEK_DISPLAY_SERVER_PID naming the display server's process (Xvfb), the tour prints the
// server's processor time and wakeups over the same spans beside the program's: what the program
// sends the display, the server copies or draws on a processor as well.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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

// Times this process's threads gave up the processor to wait, the threads that have ended included.
double processWakeups() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

// A field of /proc/self/status, such as "Threads" or "VmHWM" (in kB); 0 where it is missing.
long ownStatus(std::string_view field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':') {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

// The display server named in BELEMCHEK_DISPLAY_SERVER_PID: its processor time in nanoseconds' precision
// (each thread's time on a processor, /proc/PID/task/*/schedstat) and its threads' voluntary context
// switches (/proc/PID/task/*/status).
class DisplayServer {
public:
    static std::optional<DisplayServer> fromEnvironment() {
        const char* pid = std::getenv("BELEMCHEK_DISPLAY_SERVER_PID");
        if (pid == nullptr || *pid == '\0') return std::nullopt;
        return DisplayServer(std::filesystem::path("/proc") / pid / "task");
    }
    struct Reading {
        double cpu_s = 0, wakeups = 0;
    };
    [[nodiscard]] Reading read() const {
        Reading sum;
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(tasks_, error)) {
            std::ifstream schedstat(task.path() / "schedstat");
            double ns = 0;
            if (schedstat >> ns) sum.cpu_s += ns * 1e-9;
            std::ifstream status(task.path() / "status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sum.wakeups += std::stod(line.substr(24));
            }
        }
        if (error) throw std::runtime_error("cannot read the display server's threads in " + tasks_.string());
        return sum;
    }

private:
    explicit DisplayServer(std::filesystem::path tasks) : tasks_(std::move(tasks)) {}
    std::filesystem::path tasks_;
};

struct Moment {
    double wall_s = 0, cpu_s = 0;
    static Moment now() { return {wallClock_s(), processCpu_s()}; }
};

double percentOfCore(const Moment& from, const Moment& to) {
    return to.wall_s > from.wall_s ? 100.0 * (to.cpu_s - from.cpu_s) / (to.wall_s - from.wall_s) : 0.0;
}

// The start of a span measured: the moment, and what is dearer to read than the clocks, so read only
// at a span's two ends (never at every present, where it would count in the program's own time).
struct Mark {
    Moment moment;
    double wakeups = 0;
    DisplayServer::Reading server;
    static Mark now(const std::optional<DisplayServer>& server) {
        return {Moment::now(), processWakeups(), server ? server->read() : DisplayServer::Reading{}};
    }
};

// Passes everything to the window backend, watches the presents and, on a tour, types the keys.
class Driver final : public bench::ForwardingBackend {
public:
    Driver(platform::sdl::SdlBackend& inner, std::string_view mode)
        : ForwardingBackend(inner), window_(inner), mode_(mode), server_(DisplayServer::fromEnvironment()) {}

    void pump(platform::Keyboard& keyboard, platform::MouseDriver& mouse, platform::PollKind kind) override {
        ForwardingBackend::pump(keyboard, mouse, kind);
        const bool forInput = kind != platform::PollKind::Clock;
        if (mode_ == "first-picture" && forInput && presented_ && wallClock_s() - lastPresent_.wall_s > kTitleStill_s) {
            std::printf("title-presented %.6f\nsound %s\n", lastPresent_.wall_s, window_.hasSound() ? "yes" : "no");
            std::fflush(stdout);
            platform::Endprogram(platform::kExitNormal);
        }
        if (mode_ == "tour" && forInput) tour(keyboard);
    }
    void present(const platform::Screen& screen, const platform::MouseDriver& mouse) override {
        ForwardingBackend::present(screen, mouse);
        lastPresent_ = Moment::now();
        if (!presented_ && mode_ == "first-picture") {
            std::printf("first-picture %.6f\n", lastPresent_.wall_s);
            std::fflush(stdout);
        }
        presented_ = true;
    }

private:
    enum class Step { Title, Fade, MenuWait, Typing, BackToMenu, Registration, Class, Question, QuestionWait };
    static constexpr double kTitleStill_s = 0.5;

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
    static void report(const std::string& what, double value) {
        std::printf("%s %.2f\n", what.c_str(), value);
        std::fflush(stdout);
    }
    // A span that ends with the last present (a fade, the typing): the program's time up to that
    // present; the server's up to now, when the screen has stood still a while, so that its work on
    // the last present is in, over the same length of time.
    void reportDrawing(const std::string& what) {
        const double took_s = lastPresent_.wall_s - mark_.moment.wall_s;
        report(what + "-seconds", took_s);
        report(what + "-cpu", percentOfCore(mark_.moment, lastPresent_));
        if (!server_) return;
        const DisplayServer::Reading now = server_->read();
        report(what + "-server-cpu", took_s > 0 ? 100.0 * (now.cpu_s - mark_.server.cpu_s) / took_s : 0.0);
    }
    // A wait, from the mark to now: processor time and wakeups, the program's and the server's.
    void reportWait(const std::string& what) {
        const Mark now = Mark::now(server_);
        const double took_s = now.moment.wall_s - mark_.moment.wall_s;
        report(what + "-cpu", percentOfCore(mark_.moment, now.moment));
        report(what + "-wakeups", (now.wakeups - mark_.wakeups) / took_s);
        if (!server_) return;
        report(what + "-server-cpu", 100.0 * (now.server.cpu_s - mark_.server.cpu_s) / took_s);
        report(what + "-server-wakeups", (now.server.wakeups - mark_.server.wakeups) / took_s);
    }

    void tour(platform::Keyboard& keyboard) {
        constexpr double kWait_s = 10.0;
        constexpr platform::KeyPair kSeven{0x08, '7'};  // the 7 of the number row
        switch (step_) {
            case Step::Title:
                // Long enough for the script to have made the window full screen.
                if (!settled(1.5)) return;
                type(keyboard, {keys::kSpace});
                mark_ = Mark::now(server_);
                next(Step::Fade);
                return;
            case Step::Fade:
                if (!settled(0.5)) return;
                reportDrawing("fade");
                mark_ = Mark::now(server_);
                next(Step::MenuWait);
                return;
            case Step::MenuWait:
                if (wallClock_s() - mark_.moment.wall_s < kWait_s) return;
                reportWait("menu-wait");
                report("menu-threads", static_cast<double>(ownStatus("Threads")));
                type(keyboard, {keys::kDown, keys::kEnter});
                mark_ = Mark::now(server_);
                next(Step::Typing);
                return;
            case Step::Typing:
                if (!settled(0.5)) return;
                reportDrawing("typing");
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
                mark_ = Mark::now(server_);
                next(Step::QuestionWait);
                return;
            case Step::QuestionWait:
                if (wallClock_s() - mark_.moment.wall_s < kWait_s) return;
                reportWait("question-wait");
                report("peak-resident-mb", static_cast<double>(ownStatus("VmHWM")) / 1024.0);
                report("anonymous-mb", static_cast<double>(ownStatus("RssAnon")) / 1024.0);
                platform::Endprogram(platform::kExitNormal);
        }
    }

    platform::sdl::SdlBackend& window_;  // also asked whether it found a sound device
    std::string_view mode_;
    std::optional<DisplayServer> server_;
    bool presented_ = false;
    Moment lastPresent_;
    Mark mark_;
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
