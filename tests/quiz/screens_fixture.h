// Test helpers for the screens: a folder with the program's files, a simulated machine installed as
// the current one, keys as the keyboard delivers them and a recorder of palette fade steps. Input is
// given at the program's waits by tests/support/program_driver.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/sim/png.h"
#include "platform/sim/sim_backend.h"
#include "quiz/quiz_state.h"
#include "tests/support/program_folder.h"
#include "tests/support/sim_machine.h"

namespace quiz::testing {

using platform::KeyPair;
using platform::sim::MouseButton;
using platform::sim::SimBackend;

// Keys as (scan code, character code) pairs.
using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kSpace;
using platform::keys::kUp;
inline constexpr KeyPair kLetterA = platform::keys::letterKey('a');
inline constexpr KeyPair kLetterH = platform::keys::letterKey('H');
inline constexpr KeyPair kLetterP = platform::keys::letterKey('P');

inline constexpr double kRefresh_s = 1.0 / 60.0;

// The program's folder: the real font file and the small sample bank unless told otherwise.
using testing_support::ProgramFolder;

// A simulated machine installed as the current one, with the program's text and quiz state put back
// to how a run begins.
struct SimRig : testing_support::SimMachine {
    explicit SimRig(const std::filesystem::path& folder, platform::MachineOptions options = {})
        : SimMachine(testing_support::inFolder(std::move(options), folder)) {
        baze::resetTextState();
        resetQuizState();
    }
    ~SimRig() {
        baze::resetTextState();
        resetQuizState();
    }
    SimRig(const SimRig&) = delete;
    SimRig& operator=(const SimRig&) = delete;

    // What start-up has done by the time a screen is drawn: graphics mode, a visible cursor, the
    // font loaded and the base point left/top.
    void prepareScreens() {
        platform::Graphicsmode();
        mouse::Mouseinit();
        baze::Loadfont("font9.tmf");
        baze::Setbasepoint("L", "U");
    }

    [[nodiscard]] double now_s() { return backend.now_s(); }
    [[nodiscard]] const platform::Screen& screen() const { return machine.screen; }
};

// Pixels of one colour in the rectangle (x1, y1)-(x2, y2), corners included.
inline int countColour(const platform::Screen& screen, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) n += screen.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

// The palette as the program leaves it at each wait for a display refresh: one entry per fade step,
// taken at the first poll after the step's writes.
struct PaletteStep {
    double time_s;
    platform::Palette palette;
};

class PaletteRecorder {
public:
    // Hooks itself to every pump of the rig, unless something else owns the hook and calls observe.
    explicit PaletteRecorder(SimRig& rig, bool hook = true)
        : rig_(rig), hooked_(hook), seenWrites_(rig.machine.screen.paletteWrites()) {
        if (!hook) return;
        rig.backend.onPump = [this](SimBackend&, platform::PollKind) { observe(rig_.machine); };
    }
    ~PaletteRecorder() {
        if (hooked_) rig_.backend.onPump = nullptr;
    }
    PaletteRecorder(const PaletteRecorder&) = delete;
    PaletteRecorder& operator=(const PaletteRecorder&) = delete;
    void observe(platform::Machine& m) {
        if (m.screen.paletteWrites() == seenWrites_) return;
        seenWrites_ = m.screen.paletteWrites();
        steps.push_back({m.backend.now_s(), m.screen.palette()});
    }
    std::vector<PaletteStep> steps;

private:
    SimRig& rig_;
    bool hooked_;
    std::uint64_t seenWrites_;
};

// Where the screenshots of the screens go: the folder named by BELEMCHEK_SHOT_DIR, when it is set.
inline void maybeShoot(const platform::Screen& screen, std::string_view name) {
    const char* dir = std::getenv("BELEMCHEK_SHOT_DIR");
    if (dir == nullptr) return;
    std::filesystem::create_directories(dir);
    platform::sim::writePng(std::filesystem::path(dir) / name, screen);
}

}  // namespace quiz::testing
