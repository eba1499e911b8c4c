// A run of the real program, belemchek, in a window on a virtual display of its own, driven with keys
// and the mouse as a pupil drives it, beside a run of the same script on the simulated machine
// (belemchek-sim) whose screenshots and files say what the window must show and write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/rgb_image.h"
#include "tests/sdl/virtual_display.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace sdltest {

// What tells a question screen that waits for an answer from one still fading in or showing its
// feedback, whatever question was drawn: its number at the top, the prompt in its first cycled
// colour, the pointer before answer 1 at full brightness, and no feedback yet.
inline const std::vector<ScreenRegion> kQuestionWaits = {
    {280, 0, 360, 22}, {200, 158, 440, 182}, {181, 232, 196, 300}, {111, 296, 529, 320}};

class ProgramTest : public ::testing::Test {
public:
    static std::string sampleFile(const std::string& name);
    // The sample bank with every question asked (in random order), so that a test's result does not
    // depend on which questions the draw picks.
    static std::string sampleBankAskingAll();
    // The sample bank cut to its first `questions` questions, every one asked: a short test whose
    // record is the same whichever order the draw gives them.
    static std::string sampleBankOf(int questions);

    // A key a pupil presses: as xdotool names it, and as the simulated machine's script gives it.
    struct PupilKey {
        std::string xdotool;  // "shift+25", "Return"
        std::string script;   // "type Ө", "key Enter"
    };
    // The script lines that press the keys one at a time, each once the program waits again after
    // the one before, with a shot of what each brought: <prefix>1.png, <prefix>2.png, ...
    static std::string scriptOneByOne(const std::vector<PupilKey>& keys, const std::string& prefix);

protected:
    ProgramTest() = default;
    // On a display of another size.
    ProgramTest(int displayWidth, int displayHeight) : display_(displayWidth, displayHeight) {}

    static constexpr int kScale = 2;  // the window's factor on the 1280 x 1024 display
    // The program's arrow is drawn over the image, not into it: the 16 x 16 box from the pointer's
    // pixel may differ from a shot.
    static constexpr int kCursorBox = 16;

    // The program's folder inside both folders, the window's and the simulated machine's, instead of
    // those folders themselves: set before the first putFile.
    void useProgramFolder(const std::string& name);
    [[nodiscard]] std::filesystem::path windowProgramFolder() const { return windowFolder_ / programFolder_; }
    [[nodiscard]] std::filesystem::path simProgramFolder() const { return simFolder_ / programFolder_; }
    // Both program folders get the same file.
    void putFile(const std::string& name, const std::string& bytes) const;

    // Runs the script on the simulated machine in its folder; its shots land there. With `toneLog`
    // the sounds are logged to tones.txt there.
    void runSimulated(const std::string& script, bool toneLog = false) const;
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
    // turn (the menu). Where it empties the buffer before each key, as registration does, see
    // pressOneByOne.
    void keys(const std::string& names) const;
    // Presses the keys of scriptOneByOne, each once the window shows what the one before brought:
    // registration empties the keyboard buffer before it waits for each key, so a key that came
    // while the program still echoed the one before would be lost, on a busy machine more often.
    ::testing::AssertionResult pressOneByOne(const std::vector<PupilKey>& keys, const std::string& prefix);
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
};

// A name and a class on the US layout.
inline const std::vector<ProgramTest::PupilKey> kRegistration = {{"shift+a", "type A"}, {"b", "type b"},
                                                                 {"c", "type c"},       {"d", "type d"},
                                                                 {"Return", "key Enter"}, {"7", "type 7"}};

// How often `what` stands in `text`, the places not overlapping.
inline std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace sdltest
