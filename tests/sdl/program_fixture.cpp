// Running belemchek and belemchek-sim side by side.
#include "tests/sdl/program_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/support/bank_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"

namespace sdltest {

namespace {

using testing_support::BankBuilder;
using testing_support::sourceTreeFile;

}  // namespace

// The count is read from the bank itself, so the number to ask follows the data file when
// questions are added to it or taken out.
std::string ProgramTest::shippedBankAskingAll() {
    BankBuilder shipped = BankBuilder::read(sourceTreeFile("data/test4.TXT"));
    return shipped.toAsk(shipped.questionCount()).bytes();
}

std::string ProgramTest::shippedBankOf(int questions) {
    // The cut, the stated total and the number to ask must agree, so all three get the same
    // figure: for 2, the first two questions stay, the total says 2 and both are asked.
    return BankBuilder::read(sourceTreeFile("data/test4.TXT"))
        .firstQuestions(questions)
        .total(questions)
        .toAsk(questions)
        .bytes();
}

void ProgramTest::useProgramFolder(const std::string& name) {
    // Both folder getters join this name to their temporary folder on each call, so it has to be
    // set before the directories are made, and files put earlier stay behind in the parent folder.
    programFolder_ = name;
    std::filesystem::create_directory(windowProgramFolder());
    std::filesystem::create_directory(simProgramFolder());
}

void ProgramTest::putFile(const std::string& name, const std::string& bytes) const {
    for (const auto& folder : {windowProgramFolder(), simProgramFolder()}) {
        // Binary mode keeps the CR LF ends and code page bytes as given; truncation lets a test
        // put a file of the same name again.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
    }
}

void ProgramTest::putProgramFiles(std::string_view bank) const {
    for (const auto& folder : {windowProgramFolder(), simProgramFolder()}) {
        testing_support::putProgramFiles(folder, bank);
    }
}

// The script, the shots and the tone log lie in simFolder_ itself, while --dir names the program
// folder, which may be a subfolder. A failed ASSERT leaves only this function, so callers wrap the
// call in ASSERT_NO_FATAL_FAILURE.
void ProgramTest::runSimulated(const std::string& script, bool toneLog) const {
    simFolder_.write("script.sim", script);
    std::vector<std::string> argv{BELEMCHEK_SIM, "--dir", simProgramFolder().string()};
    if (toneLog) argv.insert(argv.end(), {"--tones", (simFolder_ / "tones.txt").string()});
    argv.push_back((simFolder_ / "script.sim").string());
    ProcessOptions options;
    options.directory = simFolder_.path();  // where its shots are written
    const CommandResult r = runCommand(argv, options);
    ASSERT_EQ(r.status, 0) << "belemchek-sim: " << r.errors;
}

RgbImage ProgramTest::simShot(const std::string& name) const { return readIndexedPng(simFolder_ / name); }

void ProgramTest::start(const std::map<std::string, std::string>& environment,
                        const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{BELEMCHEK_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    startCommand(argv, windowProgramFolder(), environment);
}

void ProgramTest::startCommand(const std::vector<std::string>& command, const std::filesystem::path& folder,
                               const std::map<std::string, std::string>& environment) {
    ProcessOptions options = display_.options(folder);
    options.environment["SDL_AUDIODRIVER"] = "dummy";  // the test machine has no sound card
    // Applied after the dummy driver, so that a test can replace it, as those that capture the
    // sound do with "disk".
    for (const auto& [name, value] : environment) options.environment[name] = value;
    // On a second start in one test the new process is launched before the earlier ChildProcess is
    // destroyed by the assignment.
    program_ = std::make_unique<ChildProcess>(command, options);
    const auto window = display_.waitForWindow(program_->pid(), kPatience_s);
    ASSERT_TRUE(window.has_value()) << "belemchek opened no window: " << program_->errors();
    window_ = *window;
    // The pointer over the window gives it the keyboard, as there is no window manager to.
    display_.pointAt(window_, 640, 480);
}

::testing::AssertionResult ProgramTest::showsAll(const std::string& shot, const std::vector<ScreenRegion>& regions) {
    const RgbImage expected = simShot(shot);
    const double deadline = monotonic_s() + kPatience_s;
    ImageDifference last;
    RgbImage captured;
    do {
        // Looked at before each capture, so that a program that ended fails at once with its error
        // output instead of using up the whole wait.
        if (!program_->running()) {
            return ::testing::AssertionFailure() << "the program ended before showing " << shot << ": "
                                                 << program_->errors();
        }
        const auto [px, py] = display_.pointer(window_);
        // The pointer is in window pixels, the region in screen pixels with both ends included: a
        // pointer at (640, 480) gives the box (320, 240) to (335, 255).
        const ScreenRegion cursor{px / kScale, py / kScale, px / kScale + kCursorBox - 1, py / kScale + kCursorBox - 1};
        captured = display_.capture(window_);
        bool all = true;
        // All regions are judged on one capture. The loop stops at the first that differs, which
        // leaves its difference in `last` for the failure message; an empty list passes at once.
        for (const ScreenRegion& region : regions) {
            last = compareScaled(expected, captured, kScale, region, cursor);
            all = all && last.pixels == 0;
            if (!all) break;
        }
        if (all) return ::testing::AssertionSuccess();
        usleep(100'000);
    } while (monotonic_s() < deadline);
    const auto kept = std::filesystem::temp_directory_path() / ("belemchek-window-not-" + shot + ".ppm");
    writePpm(captured, kept);
    return ::testing::AssertionFailure() << "the window (kept in " << kept.string() << ") did not come to show "
                                         << shot << ": " << last.pixels
                                         << " screen pixels differ from (" << last.left << ", " << last.top
                                         << ") to (" << last.right << ", " << last.bottom << "), " << last.first;
}

void ProgramTest::keys(const std::string& names) const {
    std::vector<std::string> args{"key", "--delay", "150"};
    std::istringstream in(names);
    // Split at blanks, since xdotool takes each key as an argument of its own; the delay between
    // them is in milliseconds.
    for (std::string name; in >> name;) args.push_back(name);
    display_.xdotool(args);
}

::testing::AssertionResult ProgramTest::walkSteps(const Walk& steps, std::size_t first, std::size_t last,
                                                  bool pressLast) {
    // Steps without a shot only add to this: keys a and b with no look between them go out in one
    // call as "a b". It is emptied before each look and each click, which keeps the order of the
    // walk.
    std::string pending;   // keys since the last look, sent together at the next
    std::string lastSent;  // for the message when a look fails
    const auto send = [&] {
        if (pending.empty()) return;
        keys(pending);
        lastSent = pending;
        pending.clear();
    };
    for (std::size_t k = first; k < last; ++k) {
        const WalkStep& step = steps[k];
        if (!step.shot.empty()) {
            send();
            if (::testing::AssertionResult shown = showsStep(step); !shown) {
                // Counted from 1 in the whole walk, also when walkFrom begins in its middle.
                return shown << " (step " << k + 1 << " of the walk"
                             << (lastSent.empty() ? "" : ", after " + lastSent) << ")";
            }
        }
        // Stands after the look and before the key, so walkTo sees the last shot but leaves its
        // key unpressed.
        if (k + 1 == last && !pressLast) break;
        // A click takes the place of the step's key: if both are set, the key is not sent.
        if (step.clickAt) {
            send();
            clickAt(step.clickAt->first, step.clickAt->second);
            lastSent = "a click";
        } else if (step.key) {
            pending += (pending.empty() ? "" : " ") + step.key->xdotool;
        }
    }
    send();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramTest::walk(const Walk& steps) { return walkSteps(steps, 0, steps.size(), true); }

namespace {

// The first match counts: in a walk that looks at menu.png twice, the earlier step is found. A
// shot the walk lacks throws, as no index could stand for it.
std::size_t stepThatShows(const Walk& steps, const std::string& shot) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (steps[k].shot == shot) return k;
    }
    throw std::invalid_argument("no step of the walk looks at " + shot);
}

}  // namespace

::testing::AssertionResult ProgramTest::walkTo(const Walk& steps, const std::string& shot) {
    // The end is exclusive, so 1 is added to take in the step itself: a shot at index 1 gives
    // steps [0, 2).
    return walkSteps(steps, 0, stepThatShows(steps, shot) + 1, false);
}

::testing::AssertionResult ProgramTest::walkFrom(const Walk& steps, const std::string& shot) {
    // This looks at the shot again and then presses its key, so walkTo followed by walkFrom on one
    // shot presses each key of the walk once.
    return walkSteps(steps, stepThatShows(steps, shot), steps.size(), true);
}

void ProgramTest::clickAt(int x, int y) const {
    // Screen pixel (190, 241) becomes window pixel (381, 483), inside the 2 x 2 block that shows
    // it. The click that follows names no window and lands wherever the pointer is, so the move
    // must come first.
    display_.xdotool({"mousemove", "--window", window_, std::to_string(x * kScale + 1), std::to_string(y * kScale + 1)});
    usleep(100'000);
    display_.xdotool({"click", "1"});
    usleep(100'000);
    // Right of the frame, clear of what the tests look at.
    display_.xdotool({"mousemove", "--window", window_, std::to_string(600 * kScale), std::to_string(200 * kScale)});
}

}  // namespace sdltest
