// A run of the real program, belemchek, in a window on a virtual display of its own, driven with keys
// and the mouse as a pupil drives it, beside a run of the same script on the simulated machine
// (belemchek-sim) whose screenshots and files say what the window must show and write. Both are
// usually driven by one walk through the program (tests/sdl/walk.h).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sdl/rgb_image.h"
#include "tests/sdl/virtual_display.h"
#include "tests/sdl/walk.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace sdltest {

class ProgramTest : public ::testing::Test {
public:
    // The sample bank the program ships with every question asked (in random order), so that a
    // test's result does not depend on which questions the draw picks.
    static std::string shippedBankAskingAll();
    // The sample bank cut to its first `questions` questions, every one asked: a short test whose
    // record is the same whichever order the draw gives them.
    static std::string shippedBankOf(int questions);

protected:
    ProgramTest() = default;
    // On a display of another size.
    ProgramTest(int displayWidth, int displayHeight) : display_(displayWidth, displayHeight) {}

    static constexpr int kScale = 2;  // the window's factor on the 1280 x 1024 display
    // The program's arrow is drawn over the image, not into it: the 16 x 16 box from the pointer's
    // pixel may differ from a shot.
    static constexpr int kCursorBox = 16;

    // The program's folder inside both folders, the window's and the simulated machine's, instead of
    // those folders themselves: set before the first file is put there.
    void useProgramFolder(const std::string& name);
    [[nodiscard]] std::filesystem::path windowProgramFolder() const { return windowFolder_ / programFolder_; }
    [[nodiscard]] std::filesystem::path simProgramFolder() const { return simFolder_ / programFolder_; }
    // Both program folders get the same file.
    void putFile(const std::string& name, const std::string& bytes) const;
    // Both get the real font and these bytes as the bank (testing_support::putProgramFiles).
    void putProgramFiles(std::string_view bank) const;

    // Runs the script on the simulated machine in its folder; its shots land there. With `toneLog`
    // the sounds are logged to tones.txt there.
    void runSimulated(const std::string& script, bool toneLog = false) const;
    // The same for the walk's script.
    void runSimulated(const Walk& walk, bool toneLog = false) const { runSimulated(simScript(walk), toneLog); }
    [[nodiscard]] RgbImage simShot(const std::string& name) const;

    // Starts belemchek in its folder and waits for its window; `environment` adds to the program's.
    void start(const std::map<std::string, std::string>& environment = {},
               const std::vector<std::string>& arguments = {});
    // The same for another copy of the program, started by `command` in `folder`.
    void startCommand(const std::vector<std::string>& command, const std::filesystem::path& folder,
                      const std::map<std::string, std::string>& environment = {});
    // Waits until the window shows the simulated machine's shot (within `region`), the cursor aside.
    ::testing::AssertionResult shows(const std::string& shot, ScreenRegion region = {}) {
        return showsAll(shot, {region});
    }
    // The same for several regions of one capture.
    ::testing::AssertionResult showsAll(const std::string& shot, const std::vector<ScreenRegion>& regions);
    // Keys as xdotool names them, a little apart, as typed by hand: one key once the window shows
    // that the program waits for it, or several where the program takes them from its buffer in
    // turn (the menu). Where it empties the buffer before each key, as registration does, each
    // needs a look of its own (walk.h's registration).
    void keys(const std::string& names) const;
    // Takes the window through the walk's steps: each shot shown (showsStep), then its key pressed.
    ::testing::AssertionResult walk(const Walk& steps);
    // The steps before the one that looks at `shot`, and that look: the key is the test's to press.
    ::testing::AssertionResult walkTo(const Walk& steps, const std::string& shot);
    // From the step that looks at `shot` to the end.
    ::testing::AssertionResult walkFrom(const Walk& steps, const std::string& shot);
    // How a step's shot is looked for in the window: shown at factor 2 within its regions.
    virtual ::testing::AssertionResult showsStep(const WalkStep& step) {
        return step.regions.empty() ? shows(step.shot) : showsAll(step.shot, step.regions);
    }
    // Presses a button on screen pixel (x, y), then moves the mouse out of the way.
    void clickAt(int x, int y) const;
    // Waits for the program to end; its exit status, or nullopt if it still runs.
    std::optional<int> waitForExit(double timeout_s = kPatience_s) { return program_->wait(timeout_s); }

    VirtualDisplay display_;
    testing_support::TempDir windowFolder_;
    testing_support::TempDir simFolder_;
    std::string programFolder_;  // empty: the folders themselves
    std::unique_ptr<ChildProcess> program_;
    std::string window_;

private:
    // Steps [first, last): each shot looked at, each key pressed, but none of the last step's keys
    // when `pressLast` is false.
    ::testing::AssertionResult walkSteps(const Walk& steps, std::size_t first, std::size_t last, bool pressLast);
};

// How often `what` stands in `text`, the places not overlapping.
inline std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace sdltest
