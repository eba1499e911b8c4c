// A script given to a program on the simulated machine at its waits for input, and the pictures of
// those waits.
#include "tests/support/program_driver.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/text/textencoding.h"
#include "platform/sim/script.h"

namespace testing_support {

namespace {

// Thrown out of the program when it waits for input after the last step.
struct WaitedAfterScript {};

// The keys that type the UTF-8 text, one for each character.
std::vector<KeyPair> keysTyping(std::string_view utf8) {
    std::vector<KeyPair> keys;
    while (!utf8.empty()) {
        const std::size_t length = platform::codepage::nextUtf8(utf8).length;
        const std::string_view character = utf8.substr(0, length);
        const std::optional<KeyPair> k = simrun::characterKey(character);
        if (!k) throw std::invalid_argument("no key types \"" + std::string(character) + "\"");
        keys.push_back(*k);
        utf8.remove_prefix(length);
    }
    return keys;
}

}  // namespace

// ---- the script ----

InputScript& InputScript::add(InputStep step) {
    steps_.push_back(std::move(step));
    return *this;
}

InputScript& InputScript::keys(const std::vector<KeyPair>& keys) {
    for (const KeyPair k : keys) key(k);
    return *this;
}

InputScript& InputScript::together(std::vector<KeyPair> keys) {
    InputStep step;
    step.keys = std::move(keys);
    return add(std::move(step));
}

InputScript& InputScript::together(std::string_view utf8) { return together(keysTyping(utf8)); }

InputScript& InputScript::type(std::string_view utf8) { return keys(keysTyping(utf8)); }

namespace {

InputStep mouseStep(InputStep::Kind kind, int x, int y, MouseButton button) {
    InputStep step;
    step.kind = kind;
    step.moves = true;
    step.x = x;
    step.y = y;
    step.button = button;
    return step;
}

}  // namespace

InputScript& InputScript::click(int x, int y, MouseButton button) {
    return add(mouseStep(InputStep::Kind::Click, x, y, button));
}

InputScript& InputScript::click(MouseButton button) {
    InputStep step;
    step.kind = InputStep::Kind::Click;
    step.button = button;
    return add(std::move(step));
}

InputScript& InputScript::keyThenClick(KeyPair key, int x, int y) {
    InputStep step = mouseStep(InputStep::Kind::KeyThenClick, x, y, MouseButton::Left);
    step.keys = {key};
    return add(std::move(step));
}

InputScript& InputScript::clickThenKey(int x, int y, KeyPair key) {
    InputStep step = mouseStep(InputStep::Kind::ClickThenKey, x, y, MouseButton::Left);
    step.keys = {key};
    return add(std::move(step));
}

InputScript& InputScript::hold(KeyPair key, double seconds) {
    InputStep step;
    step.kind = InputStep::Kind::HoldKey;
    step.keys = {key};
    step.seconds = seconds;
    return add(std::move(step));
}

InputScript& InputScript::hold(int x, int y, MouseButton button, double seconds) {
    InputStep step = mouseStep(InputStep::Kind::HoldButton, x, y, button);
    step.seconds = seconds;
    return add(std::move(step));
}

InputScript& InputScript::pause(double seconds) {
    InputStep step;
    step.kind = InputStep::Kind::Pause;
    step.seconds = seconds;
    return add(std::move(step));
}

InputScript& InputScript::as(std::string label) {
    if (steps_.empty()) throw std::logic_error("`as` names the step before it, and there is none");
    steps_.back().label = std::move(label);
    return *this;
}

// ---- the driver ----

ProgramDriver::ProgramDriver(platform::sim::SimBackend& backend, platform::Machine& machine, InputScript script)
    : backend_(backend), machine_(machine), steps_(script.steps()) {
    backend_.onPump = [this](platform::sim::SimBackend& b, platform::PollKind kind) { pumped(b, kind); };
}

ProgramDriver::~ProgramDriver() { backend_.onPump = nullptr; }

bool ProgramDriver::run(const std::function<void()>& body) {
    try {
        body();
    } catch (const WaitedAfterScript&) {
        return false;
    }
    return true;
}

void ProgramDriver::pumped(platform::sim::SimBackend& backend, platform::PollKind kind) {
    for (const auto& watcher : watchers_) watcher(machine_);
    const double now_s = backend.now_s();
    if (!follow(backend, kind, now_s)) return;
    if (!inputWait_.waiting(machine_, kind, now_s)) return;
    const platform::MouseDriver& mouse = machine_.mouse;
    pictures_.push_back({now_s, machine_.screen, mouse.cursorVisible(), mouse.x(), mouse.y()});
    if (done()) throw WaitedAfterScript{};
    begin(steps_[next_++], backend, kind, now_s);
}

// Input put in at a pump reaches the program's read that follows it: a key goes into the buffer at
// once, and the mouse events scheduled for now are delivered by the pump under way.
void ProgramDriver::begin(const InputStep& step, platform::sim::SimBackend& backend, platform::PollKind kind,
                          double now_s) {
    using Kind = InputStep::Kind;
    underWay_ = step;
    inputWait_.restart();
    switch (step.kind) {
        case Kind::Keys:
            // A key that finds the buffer full is lost, as it is on the machine.
            for (const KeyPair k : step.keys) (void)machine_.keyboard.press(k);
            finish();
            break;
        case Kind::Click:
        case Kind::ClickThenKey: pressButton(backend, kind, now_s); break;
        case Kind::KeyThenClick:
            (void)machine_.keyboard.press(step.keys.front());
            phase_ = Phase::KeyToTake;
            break;
        case Kind::HoldKey:
            for (double t_s = 0; t_s < step.seconds; t_s += kKeyRepeat_s) {
                backend.scheduleKey(now_s + t_s, step.keys.front());
            }
            busyUntil_s_ = now_s + step.seconds;
            phase_ = Phase::Busy;
            break;
        case Kind::HoldButton:
            backend.scheduleMouseMove(now_s, step.x, step.y);
            backend.scheduleButton(now_s, step.button, true);
            backend.scheduleButton(now_s + step.seconds, step.button, false);
            busyUntil_s_ = now_s + step.seconds;
            phase_ = Phase::Busy;
            break;
        case Kind::Pause:
            busyUntil_s_ = now_s + step.seconds;
            phase_ = Phase::Busy;
            break;
    }
}

bool ProgramDriver::follow(platform::sim::SimBackend& backend, platform::PollKind kind, double now_s) {
    switch (phase_) {
        case Phase::None: return true;
        case Phase::Busy:
            if (now_s < busyUntil_s_) return false;
            finish();
            return true;
        case Phase::KeyToTake:
            // Taken by the wait's look at the keyboard, whose look at the mouse comes next.
            if (machine_.keyboard.empty()) pressButton(backend, kind, now_s);
            return false;
        case Phase::ButtonDown:
            if (kind == platform::PollKind::Mouse) {
                phase_ = Phase::ButtonSeen;
            } else if (inputWait_.waiting(machine_, kind, now_s)) {
                // A wait that never reads the mouse: the click goes by unseen.
                backend.scheduleButton(now_s, underWay_->button, false);
                finish();
            }
            return false;
        case Phase::ButtonSeen:
            // The program has read the mouse once with the button down; the next read finds it up.
            backend.scheduleButton(now_s, underWay_->button, false);
            if (underWay_->kind == InputStep::Kind::ClickThenKey) {
                (void)machine_.keyboard.press(underWay_->keys.front());
            }
            finish();
            return false;
    }
    return false;
}

void ProgramDriver::pressButton(platform::sim::SimBackend& backend, platform::PollKind kind, double now_s) {
    if (underWay_->moves) backend.scheduleMouseMove(now_s, underWay_->x, underWay_->y);
    backend.scheduleButton(now_s, underWay_->button, true);
    // Delivered by this pump, so a read of the mouse right after it sees the button down.
    phase_ = kind == platform::PollKind::Mouse ? Phase::ButtonSeen : Phase::ButtonDown;
}

void ProgramDriver::finish() {
    phase_ = Phase::None;
    underWay_.reset();
    inputWait_.restart();
}

std::size_t ProgramDriver::stepNamed(std::string_view label) const {
    const auto named = std::find_if(steps_.begin(), steps_.end(), [&](const InputStep& s) { return s.label == label; });
    if (named == steps_.end()) throw std::out_of_range("the script has no step named \"" + std::string(label) + "\"");
    return static_cast<std::size_t>(named - steps_.begin());
}

const Picture& ProgramDriver::pictureAt(std::size_t wait, std::string_view label, const char* when) const {
    if (wait >= pictures_.size()) {
        throw std::out_of_range("the program did not wait for input " + std::string(when) + " the step \"" +
                                std::string(label) + "\"");
    }
    return pictures_[wait];
}

const Picture& ProgramDriver::at(std::string_view label) const { return pictureAt(stepNamed(label), label, "at"); }

const Picture& ProgramDriver::after(std::string_view label) const {
    return pictureAt(stepNamed(label) + 1, label, "after");
}

}  // namespace testing_support
