// Driving a program on the simulated machine as a pupil would: a script of steps, each given when
// the program waits for input (by belemchek-sim's own rule, simrun::InputWait), and a picture of the
// screen taken at every wait. A test names the moment it looks at ("the picture after the Enter",
// "the picture at the third wait"), never how often the program polled before it, so a screen may
// poll differently without its tests noticing as long as the pupil sees the same.
//
//   testing_support::InputScript script;
//   script.type("АБВ").key(kEnter).as("enter").click(190, 270);
//   testing_support::ProgramDriver driver(sim.backend, sim.machine, script);
//   const bool returned = driver.run([] { quiz::registration(); });
//   driver.after("enter").screen ...       // at the first wait after the step named "enter"
//   driver.pictures()[2].cursorVisible ... // at the third wait, where the third step was given
//
// Step i is given at the wait of pictures()[i]; when the program waits once more after the last step
// it is stopped there (run returns false), with the picture of that last wait taken.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/sim/sim_backend.h"
#include "platform/sim/input_wait.h"

namespace testing_support {

using platform::KeyPair;
using platform::sim::MouseButton;

// A held key comes again from the keyboard's repeat every 30 ms.
inline constexpr double kKeyRepeat_s = 0.03;

struct InputStep {
    enum class Kind {
        Keys,          // keys arriving together
        Click,         // the button down until the program has read the mouse once
        KeyThenClick,  // a key, and a click as soon as the program has taken it
        ClickThenKey,  // a click, and a key as soon as the program has read the mouse with it
        HoldKey,       // the key and its repeats for `seconds`
        HoldButton,    // the button down for `seconds`
        Pause,         // nothing for `seconds`
    };
    Kind kind = Kind::Keys;
    std::vector<KeyPair> keys;
    bool moves = false;  // the mouse goes to (x, y) first; otherwise it stays where it is
    int x = 0, y = 0;
    MouseButton button = MouseButton::Left;
    double seconds = 0;
    std::string label;  // the name `as` gave the step, for the pictures around it
};

// The steps of a script, in order; each one is given at a wait of its own.
class InputScript {
public:
    InputScript& key(KeyPair key) { return together({key}); }
    // One key at each wait.
    InputScript& keys(const std::vector<KeyPair>& keys);
    // Keys arriving at the same moment, faster than the program takes them.
    InputScript& together(std::vector<KeyPair> keys);
    // The characters of the UTF-8 text so, with their keys as `type` gives them.
    InputScript& together(std::string_view utf8);
    // One key at each wait for each character of the UTF-8 text, with its code-page character and
    // scan code 0 as belemchek-sim's `type` gives it (an Alt+keypad entry).
    InputScript& type(std::string_view utf8);
    InputScript& click(int x, int y, MouseButton button = MouseButton::Left);
    // At the mouse's place.
    InputScript& click(MouseButton button = MouseButton::Left);
    // For a wait that reads the keyboard first and the mouse after it: both in one pass.
    InputScript& keyThenClick(KeyPair key, int x, int y);
    // For a loop that reads the mouse first and the keyboard after it: both in one pass.
    InputScript& clickThenKey(int x, int y, KeyPair key);
    InputScript& hold(KeyPair key, double seconds);
    InputScript& hold(int x, int y, MouseButton button, double seconds);
    InputScript& pause(double seconds);
    // Names the step added last.
    InputScript& as(std::string label);

    [[nodiscard]] std::size_t size() const { return steps_.size(); }
    [[nodiscard]] const std::vector<InputStep>& steps() const { return steps_; }

private:
    InputScript& add(InputStep step);
    std::vector<InputStep> steps_;
};

// What the pupil saw when the program waited for input.
struct Picture {
    double time_s = 0;        // when the program was seen to wait
    platform::Screen screen;  // its pixels and palette
    bool cursorVisible = false;
    int cursorX = 0, cursorY = 0;
};

// Owns the backend's pump hook from construction to destruction.
class ProgramDriver {
public:
    ProgramDriver(platform::sim::SimBackend& backend, platform::Machine& machine, InputScript script);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Runs body (the program or one of its screens) under the script: true when it came back by
    // itself, false when it waited for input after the last step and was stopped there. An end of the
    // program (Endprogram) and every other exception go on to the caller.
    bool run(const std::function<void()>& body);

    // Called at every poll, before anything is given: for what a test follows on the program's way
    // (palette steps, the question asked), not for telling waits.
    void watch(std::function<void(platform::Machine&)> watcher) { watchers_.push_back(std::move(watcher)); }

    // pictures()[i]: the (i + 1)-th wait, at which step i was given.
    [[nodiscard]] const std::vector<Picture>& pictures() const { return pictures_; }
    [[nodiscard]] std::size_t waits() const { return pictures_.size(); }
    // At the wait where the named step was given, and at the first wait after it. Throws
    // std::out_of_range, naming the step, when there was no such wait.
    [[nodiscard]] const Picture& at(std::string_view label) const;
    [[nodiscard]] const Picture& after(std::string_view label) const;
    // Steps given so far, the one under way included.
    [[nodiscard]] std::size_t given() const { return next_; }
    [[nodiscard]] bool done() const { return next_ == steps_.size(); }

private:
    enum class Phase { None, KeyToTake, ButtonDown, ButtonSeen, Busy };

    void pumped(platform::sim::SimBackend& backend, platform::PollKind kind);
    void begin(const InputStep& step, platform::sim::SimBackend& backend, platform::PollKind kind, double now_s);
    // Carries the step under way on; true once it is over and the next wait may be looked for.
    bool follow(platform::sim::SimBackend& backend, platform::PollKind kind, double now_s);
    void pressButton(platform::sim::SimBackend& backend, platform::PollKind kind, double now_s);
    void finish();
    [[nodiscard]] std::size_t stepNamed(std::string_view label) const;
    [[nodiscard]] const Picture& pictureAt(std::size_t wait, std::string_view label, const char* when) const;

    platform::sim::SimBackend& backend_;
    platform::Machine& machine_;
    std::vector<InputStep> steps_;
    std::vector<std::function<void(platform::Machine&)>> watchers_;
    std::vector<Picture> pictures_;
    simrun::InputWait inputWait_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::None;
    std::optional<InputStep> underWay_;
    double busyUntil_s_ = 0;
};

}  // namespace testing_support
