// key-latency: how long the real window takes to show what a key does, and how much of a core the
// program takes while it waits. On a virtual display of its own (Xvfb) it starts the program,
// presses keys through the X server with XTest, as a keyboard would, and grabs the window's part of
// the screen until the picture differs from the one before the key; the time from sending the press
// to the grab that saw the change is one sample. Before each press it waits until the picture has
// stood still, so that the program sits in its wait.
//
//   key-latency [--launches N] [--menu N] [--instructions N] [--question N] [--idle S]
//               [--display :D] [--data DIR] [--pictures DIR] PROGRAM
//
// Each launch of PROGRAM measures Space at the title screen's "press Space" prompt, N Down arrows in
// the main menu, N times Space at the instructions screen's prompt (reached from the menu and left
// back to it), and N Down arrows in the first question (after a name and a class); 5 launches and
// 4, 2 and 4 keys unless told. With --idle S (10 unless told; 0 for none) it also takes the
// program's processor time over S seconds of waiting at the title screen, in the menu and in the
// question, the bench sleeping meanwhile. At the end it prints the median, 90th percentile, maximum
// and minimum of each. --display uses a running X server instead of starting Xvfb; --pictures keeps
// the picture before each key there.
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/program_process.h"
#include "bench/window_grabber.h"
#include "bench/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench::ProgramProcess;
using bench::WindowGrabber;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// Where the picture is left when a measurement could not be taken.
const char* const kFailurePicture = "/tmp/key-latency-failure.ppm";

// The screens take a while to build up (star fields, fades, typed text); two seconds without a
// change mean the program has reached its wait. (The typed instructions stand still for more than
// a second while the run of blanks before the date is typed.)
constexpr double kScreenBuilt_s = 2.0;
constexpr double kKeyDone_s = 0.5;
constexpr double kNoChange_s = 2.0;  // a key whose effect is not seen by then is a failed sample

struct Options {
    // The figures in bench/README.md are from these.
    int launches = 5;
    int menu = 4;
    int instructions = 2;
    int question = 4;
    double idle_s = 10;
    std::string display;
    fs::path data = BELEMCHEK_SOURCE_DIR "/data";
    fs::path program;
    fs::path pictures;
};

// The figures of all launches, by what was measured.
struct Samples {
    std::map<std::string, std::vector<double>> latency_s;
    std::map<std::string, std::vector<double>> cpuShare;  // of one core
    double grabs_s = 0;
    long grabs = 0;
};

// Presses keys in the program's window and watches the picture.
class Driver {
public:
    Driver(WindowGrabber& screen, const ProgramProcess& program, Samples& samples, fs::path pictures)
        : screen_(screen), program_(program), samples_(samples), pictures_(std::move(pictures)) {}

    // Waits until the picture has not changed for still_s; what is there then is the picture before
    // the next key.
    void settle(double still_s, const char* where) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        before_ = timedGrab();
        auto since = Clock::now();
        while (seconds(Clock::now() - since) < still_s) {
            if (Clock::now() > deadline) fail(std::string("the picture never stood still: ") + where);
            checkRunning(where);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto& now = timedGrab();
            if (now != before_) {
                before_ = now;
                since = Clock::now();
            }
        }
        if (!pictures_.empty()) {
            char name[64];
            std::snprintf(name, sizeof name, "%03d.ppm", ++pictureCount_);
            screen_.save(pictures_ / name);
            std::fprintf(stderr, "%s: %s\n", name, where);
        }
    }

    // Presses the key and records the seconds from sending it to the first grab that differs from
    // the picture before; the key is released after that. The grabs follow one another without a
    // pause, so the figure is at most a grab late.
    void measure(KeySym symbol, const char* name) {
        const auto sent = Clock::now();
        screen_.key(symbol, true);
        for (;;) {
            const auto& now = timedGrab();
            const auto seen = Clock::now();
            if (now != before_) {
                screen_.key(symbol, false);
                samples_.latency_s[name].push_back(seconds(seen - sent));
                return;
            }
            if (seconds(seen - sent) > kNoChange_s) fail(std::string("the picture did not change within 2 s: ") + name);
        }
    }

    // The program's share of a core over idle_s of its wait; the bench only sleeps meanwhile.
    void idle(double idle_s, const char* name) {
        if (idle_s <= 0) return;
        const double before_s = program_.cpu_s();
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idle_s));
        checkRunning(name);
        const double used_s = program_.cpu_s() - before_s;
        samples_.cpuShare[name].push_back(used_s / seconds(Clock::now() - start));
        if (timedGrab() != before_) fail(std::string("the picture changed while the program waited: ") + name);
    }

    // A key whose effect is not measured; the picture is left to settle after it.
    void type(KeySym symbol, const char* where, double still_s = kKeyDone_s) {
        screen_.key(symbol, true);
        screen_.key(symbol, false);
        settle(still_s, where);
    }

private:
    void checkRunning(const char* where) const {
        if (!program_.running()) fail(std::string("the program ended (") + where + "): " + program_.output());
    }

    const std::vector<char>& timedGrab() {
        const auto start = Clock::now();
        const auto& pixels = screen_.grab();
        samples_.grabs_s += seconds(Clock::now() - start);
        ++samples_.grabs;
        return pixels;
    }

    WindowGrabber& screen_;
    const ProgramProcess& program_;
    Samples& samples_;
    std::vector<char> before_;
    fs::path pictures_;
    int pictureCount_ = 0;
};

// The rows of the report, in this order.
const char* const kTitleSpace = "Space, title screen";
const char* const kInstructionsSpace = "Space, instructions screen";
const char* const kMenuDown = "Down, main menu";
const char* const kQuestionDown = "Down, question";
const char* const kTitleWait = "waiting, title screen";
const char* const kMenuWait = "waiting, main menu";
const char* const kQuestionWait = "waiting, question";

void measureScreens(const Options& options, Driver& d) {
    d.settle(kScreenBuilt_s, "title screen");
    d.idle(options.idle_s, kTitleWait);
    d.measure(XK_space, kTitleSpace);

    d.settle(kScreenBuilt_s, "main menu");
    d.idle(options.idle_s, kMenuWait);
    int current = 1;  // the menu's highlighted item: Тест, Инструкция, Программадан чыгу
    auto moveTo = [&](int item) {
        while (current != item) {
            d.type(XK_Down, "main menu");
            current = current % 3 + 1;
        }
    };
    for (int i = 0; i < options.menu; ++i) {
        d.measure(XK_Down, kMenuDown);
        current = current % 3 + 1;
        d.settle(kKeyDone_s, "main menu after Down");
    }
    for (int i = 0; i < options.instructions; ++i) {
        moveTo(2);
        d.type(XK_Return, "instructions screen", kScreenBuilt_s);
        d.measure(XK_space, kInstructionsSpace);
        d.settle(kScreenBuilt_s, "main menu after the instructions");
        current = 1;
    }
    if (options.question <= 0 && options.idle_s <= 0) return;
    moveTo(1);
    d.type(XK_Return, "registration screen", kScreenBuilt_s);
    for (const KeySym k : {XK_a, XK_b, XK_c, XK_d, XK_Return}) d.type(k, "name entry", 0.15);
    d.type(XK_7, "class entry", 0.15);
    d.type(XK_Return, "first question", kScreenBuilt_s);
    d.idle(options.idle_s, kQuestionWait);
    for (int i = 0; i < options.question; ++i) {
        d.measure(XK_Down, kQuestionDown);
        d.settle(kKeyDone_s, "question after Down");
    }
}

// One run of the program, from its start to the first question.
void oneLaunch(const Options& options, WindowGrabber& screen, Samples& samples) {
    const ProgramProcess program(options.program, options.data);
    screen.attach(program);
    Driver d(screen, program, samples, options.pictures);
    try {
        measureScreens(options, d);
    } catch (const std::exception&) {
        screen.save(kFailurePicture);
        std::fprintf(stderr, "key-latency: the last picture is in %s\n", kFailurePicture);
        throw;
    }
}

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - static_cast<double>(low));
}

void printRows(const std::map<std::string, std::vector<double>>& figures, std::initializer_list<const char*> rows,
               double scale) {
    for (const char* name : rows) {
        const auto it = figures.find(name);
        if (it == figures.end()) continue;
        const auto& v = it->second;
        std::printf("%-28s %8zu %9.1f %9.1f %9.1f %9.1f\n", name, v.size(), scale * quantile(v, 0.5),
                    scale * quantile(v, 0.9), scale * *std::max_element(v.begin(), v.end()),
                    scale * *std::min_element(v.begin(), v.end()));
    }
}

void report(const Options& options, const std::string& display, const Samples& samples) {
    std::printf("%s on display %s, %d launches, %ld grabs of %.2f ms on average\n", options.program.c_str(),
                display.c_str(), options.launches, samples.grabs,
                1000.0 * samples.grabs_s / static_cast<double>(std::max(samples.grabs, 1L)));
    std::printf("%-28s %8s %9s %9s %9s %9s\n", "key to picture (ms)", "samples", "median", "p90", "max", "min");
    printRows(samples.latency_s, {kTitleSpace, kInstructionsSpace, kMenuDown, kQuestionDown}, 1000);
    if (samples.cpuShare.empty()) return;
    std::printf("%-28s %8s %9s %9s %9s %9s\n", "CPU, % of a core", "samples", "median", "p90", "max", "min");
    printRows(samples.cpuShare, {kTitleWait, kMenuWait, kQuestionWait}, 100);
}

Options parse(int argc, char* argv[]) {
    Options o;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    auto number = [&](int& i) {
        const std::string v = value(i);
        std::size_t used = 0;
        double n = -1;
        try {
            n = std::stod(v, &used);
        } catch (const std::logic_error&) {
            used = 0;
        }
        if (used == 0 || used != v.size() || n < 0) fail(std::string(argv[i - 1]) + ": not a number of 0 or more: " + v);
        return n;
    };
    auto count = [&](int& i) { return static_cast<int>(number(i)); };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--launches") {
            o.launches = count(i);
        } else if (a == "--menu") {
            o.menu = count(i);
        } else if (a == "--instructions") {
            o.instructions = count(i);
        } else if (a == "--question") {
            o.question = count(i);
        } else if (a == "--idle") {
            o.idle_s = number(i);
        } else if (a == "--display") {
            o.display = value(i);
        } else if (a == "--pictures") {
            o.pictures = value(i);
        } else if (a == "--data") {
            o.data = value(i);
        } else if (!a.empty() && a[0] != '-' && o.program.empty()) {
            o.program = a;
        } else {
            fail("usage: key-latency [--launches N] [--menu N] [--instructions N] [--question N] [--idle S] "
                 "[--display :D] [--data DIR] [--pictures DIR] PROGRAM");
        }
    }
    if (o.program.empty()) fail("which program? (e.g. build/bin/belemchek)");
    o.program = fs::absolute(o.program);
    if (access(o.program.c_str(), X_OK) != 0) fail("not an executable: " + o.program.string());
    if (o.launches < 1) fail("--launches must be at least 1");
    return o;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const Options options = parse(argc, argv);
        std::unique_ptr<bench::XvfbDisplay> xvfb;
        std::string display = options.display;
        if (display.empty()) {
            xvfb = std::make_unique<bench::XvfbDisplay>();
            display = xvfb->name();
        }
        setenv("DISPLAY", display.c_str(), 1);
        WindowGrabber screen(display);
        Samples samples;
        for (int launch = 1; launch <= options.launches; ++launch) {
            oneLaunch(options, screen, samples);
            std::fprintf(stderr, "launch %d of %d done\n", launch, options.launches);
        }
        report(options, display, samples);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "key-latency: %s\n", error.what());
        return 1;
    }
}
