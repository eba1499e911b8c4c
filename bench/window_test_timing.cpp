// window-test-timing: the program in its window taking a whole short test as a pupil's keys drive
// it, and how long it takes from starting to its first picture; for bench/web_bench.sh, which takes
// the same figures of the page in a browser beside them. On a virtual display of its own (Xvfb) it
// runs belemchek-bench --tell-input-waits (the program as belemchek runs it, telling when a key came
// in and when it began to wait for input) on the given files and presses the keys through the X
// server with XTest, as a keyboard would.
//
//   window-test-timing [--starts N] [--tests N] [--answers N] [--between-keys MS] [--start-data DIR]
//                      [--test-data DIR] BELEMCHEK_BENCH
//
// --starts N: N starts on the files of --start-data (the sample files unless told), each until the
// title screen has stood complete; prints one line a start:
//   start <TAB> N <TAB> start-to-first-picture-s <TAB> start-to-complete-title-s
// --tests N: N tests on the files of --test-data, whose bank asks --answers questions (3 unless
// told): at the title screen (once it stands complete) Space, Enter on "Тест", the name abcd and
// Enter, the class 7 and Enter, and Enter at each question (the first answer), until the record is
// in rezf.txt. Each key is sent once the program has taken the one before, shown what it did and
// begun to wait for the next, and --between-keys MS later (0 unless told: at once) and a part of a
// frame more, another for each key (betweenKeys below); from sending it, the window's part of the
// screen is grabbed without pause until the picture differs. Prints one line a key and one a test:
//   step <TAB> N <TAB> I <TAB> name <TAB> key-to-picture-ms <TAB> key-to-next-wait-ms <TAB> driver-ms
//   test <TAB> N <TAB> first-key-to-record-s <TAB> driver-s <TAB> record as hexadecimal bytes
// key-to-next-wait is from sending the key to the program's first wait for input after it took it
// (for the last key: to rezf.txt closed with the record); driver-ms is the time from the later of
// the two, the changed picture and the wait, to sending the key (for the first key 0), the time
// between keys included: the total includes it.
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/program_process.h"
#include "bench/program_watch.h"
#include "bench/window_grabber.h"
#include "bench/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using bench::ProgramProcess;
using bench::ProgramWatch;
using bench::WindowGrabber;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

double wallClock_s() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Where the picture is left when a test could not be taken.
const char* const kFailurePicture = "/tmp/window-test-timing-failure.ppm";
// Starting takes seconds under load; so do the longest steps (the last answer, the results' sounds).
constexpr double kPatience_s = 120;
constexpr double kNoChange_s = 2.0;  // a key whose effect is not seen by then fails the test

struct Options {
    int starts = 0;
    int tests = 0;
    int answers = 3;
    double betweenKeys_s = 0;
    fs::path startData = BELEMCHEK_SOURCE_DIR "/data";
    fs::path testData;
    fs::path program;
};

struct Step {
    KeySym key;
    std::string name;
};

// The keys of a test, in the names web_timing.mjs gives the page's.
std::vector<Step> testSteps(int answers) {
    std::vector<Step> steps{{XK_space, "Space, title screen"}, {XK_Return, "Enter, main menu"}};
    for (const char letter : std::string("abcd")) {
        steps.push_back({static_cast<KeySym>(XK_a + (letter - 'a')), std::string(1, letter) + ", name"});
    }
    steps.push_back({XK_Return, "Enter, name"});
    steps.push_back({XK_7, "7, class"});
    steps.push_back({XK_Return, "Enter, class"});
    for (int q = 1; q <= answers; ++q) steps.push_back({XK_Return, "Enter, question " + std::to_string(q)});
    return steps;
}

// The time before the key with this index (from 1): a key sent a fixed time after the picture would
// come at the same point of every refresh. The first n*7 ms modulo 17 ms fall on all the
// milliseconds of a 60 Hz refresh; web_timing.mjs waits as long on the page.
double betweenKeys_s(const Options& options, std::size_t index) {
    if (options.betweenKeys_s <= 0) return 0;
    return options.betweenKeys_s + static_cast<double>((7 * index) % 17) / 1000.0;
}

std::string hex(const std::string& bytes) {
    std::string out;
    char two[3];
    for (const char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
        out += two;
    }
    return out;
}

void oneStart(const Options& options, int run) {
    const double started_s = wallClock_s();
    const ProgramProcess program(options.program, options.startData);
    ProgramWatch watch(program);
    const std::size_t first = watch.waitFor("first-present", 0, kPatience_s);
    const std::size_t title = watch.waitFor("title-presented", first, kPatience_s);
    std::printf("start\t%d\t%.4f\t%.4f\n", run, watch.at(first).t_s - started_s, watch.at(title).t_s - started_s);
    std::fflush(stdout);
}

void oneTest(const Options& options, WindowGrabber& screen, int run) {
    const ProgramProcess program(options.program, options.testData, {"--tell-input-waits"});
    ProgramWatch watch(program);
    screen.attach(program);
    try {
        watch.waitFor("title-presented", 0, kPatience_s);
        const std::vector<Step> steps = testSteps(options.answers);
        double firstKey_s = 0, stepDone_s = 0, driver_s = 0, record_s = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::vector<char> before = screen.grab();
            if (i > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(stepDone_s + betweenKeys_s(options, i) - wallClock_s()));
            }
            const std::size_t from = watch.catchUp();
            const double sent_s = wallClock_s();
            const double driverStep_s = i == 0 ? 0 : sent_s - stepDone_s;
            if (i == 0) firstKey_s = sent_s;
            driver_s += driverStep_s;
            screen.key(steps[i].key, true);
            while (screen.grab() == before) {
                if (wallClock_s() - sent_s > kNoChange_s) fail("the picture did not change within 2 s: " + steps[i].name);
            }
            const double seen_s = wallClock_s();
            screen.key(steps[i].key, false);
            double done_s = 0;
            if (i + 1 < steps.size()) {
                const std::size_t in = watch.waitFor("key-in", from, kPatience_s);
                done_s = watch.at(watch.waitFor("input-wait", in + 1, kPatience_s)).t_s;
                // The program may wait before its picture is shown (at the next refresh).
                stepDone_s = std::max(done_s, seen_s);
            } else {
                record_s = watch.at(watch.waitFor("record-closed", from, kPatience_s)).t_s;
                done_s = record_s;
            }
            std::printf("step\t%d\t%zu\t%s\t%.2f\t%.2f\t%.2f\n", run, i + 1, steps[i].name.c_str(),
                        1000 * (seen_s - sent_s), 1000 * (done_s - sent_s), 1000 * driverStep_s);
        }
        std::ifstream log(program.folder() / "rezf.txt", std::ios::binary);
        const std::string record((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        std::printf("test\t%d\t%.3f\t%.3f\t%s\n", run, record_s - firstKey_s, driver_s, hex(record).c_str());
        std::fflush(stdout);
    } catch (const std::exception&) {
        screen.save(kFailurePicture);
        std::fprintf(stderr, "window-test-timing: the last picture is in %s\n", kFailurePicture);
        throw;
    }
}

Options parse(int argc, char* argv[]) {
    Options o;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    auto count = [&](int& i) {
        const std::string v = value(i);
        std::size_t used = 0;
        int n = -1;
        try {
            n = std::stoi(v, &used);
        } catch (const std::logic_error&) {
            used = 0;
        }
        if (used == 0 || used != v.size() || n < 0) fail(std::string(argv[i - 1]) + ": not a count: " + v);
        return n;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--starts") {
            o.starts = count(i);
        } else if (a == "--tests") {
            o.tests = count(i);
        } else if (a == "--answers") {
            o.answers = count(i);
        } else if (a == "--between-keys") {
            o.betweenKeys_s = count(i) / 1000.0;
        } else if (a == "--start-data") {
            o.startData = value(i);
        } else if (a == "--test-data") {
            o.testData = value(i);
        } else if (!a.empty() && a[0] != '-' && o.program.empty()) {
            o.program = a;
        } else {
            fail("usage: window-test-timing [--starts N] [--tests N] [--answers N] [--between-keys MS] "
                 "[--start-data DIR] [--test-data DIR] BELEMCHEK_BENCH");
        }
    }
    if (o.program.empty()) fail("which program? (build/bench/belemchek-bench)");
    o.program = fs::absolute(o.program);
    if (access(o.program.c_str(), X_OK) != 0) fail("not an executable: " + o.program.string());
    if (o.tests > 0 && o.testData.empty()) fail("--tests needs --test-data: a folder with font9.tmf and test4.TXT");
    if (o.answers < 1) fail("--answers must be at least 1");
    return o;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const Options options = parse(argc, argv);
        const bench::XvfbDisplay xvfb;
        setenv("DISPLAY", xvfb.name().c_str(), 1);
        for (int run = 1; run <= options.starts; ++run) oneStart(options, run);
        if (options.tests > 0) {
            WindowGrabber screen(xvfb.name());
            for (int run = 1; run <= options.tests; ++run) oneTest(options, screen, run);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window-test-timing: %s\n", error.what());
        return 1;
    }
}
