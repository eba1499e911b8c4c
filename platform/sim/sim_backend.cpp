// The simulated machine's backend: virtual clock, scripted input, logs.
#include "platform/sim/sim_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/mousedriver.h"

namespace platform::sim {

SimBackend::SimBackend(SimOptions options) : options_(options) {}

void SimBackend::schedule(Event event) {
    // Keep time order; an event at the same time as earlier ones goes behind them.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time_s,
                                     [](double t, const Event& e) { return t < e.time_s; });
    events_.insert(at, event);
}

void SimBackend::scheduleKey(double t_s, KeyPair key) {
    schedule({.kind = Event::Kind::Key, .time_s = t_s, .key = key});
}

void SimBackend::scheduleMouseMove(double t_s, int x, int y) {
    schedule({.kind = Event::Kind::Move, .time_s = t_s, .x = x, .y = y});
}

void SimBackend::scheduleButton(double t_s, MouseButton button, bool down) {
    schedule({.kind = Event::Kind::Button, .time_s = t_s, .button = button, .down = down});
}

double SimBackend::nextInput_s() const {
    return events_.empty() ? std::numeric_limits<double>::infinity() : events_.front().time_s;
}

double SimBackend::timeOfDay_s() {
    constexpr double kDay_s = 86400.0;
    const double t = std::fmod(options_.startTimeOfDay_s + now_s_, kDay_s);
    return t < 0 ? t + kDay_s : t;
}

void SimBackend::pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind) {
    // Told to end while it waited for another program: it ends here, at a poll, as the window does.
    if (endSignals_.caught()) {
        endSignals_.drop();
        Endprogram(kExitNormal);
    }
    if (onPump) onPump(*this, kind);
    while (!events_.empty() && events_.front().time_s <= now_s_) {
        const Event e = events_.front();
        events_.pop_front();
        switch (e.kind) {
            case Event::Kind::Key: keyboard.press(e.key); break;
            case Event::Kind::Move:
                mouseX_ = e.x;
                mouseY_ = e.y;
                mouse.setPosition(e.x, e.y);
                break;
            case Event::Kind::Button:
                (e.button == MouseButton::Left ? left_ : right_) = e.down;
                break;
        }
    }
    mouse.setButtons(left_, right_);
}

void SimBackend::present(const Screen& /*screen*/, const MouseDriver& /*mouse*/) { ++presents_; }

void SimBackend::advanceTo(double t_s) {
    if (t_s > now_s_) now_s_ = t_s;
    if (now_s_ - realTimeWaited_s_ > options_.limit_s) throw SimLimitReached();
}

double SimBackend::wakeTime(double t_s) const {
    // A wait ends early when scripted input falls due inside it, as a real wait wakes on input;
    // input already due is delivered by the next pump without moving the clock.
    const double next = nextInput_s();
    return std::max(next > now_s_ ? std::min(t_s, next) : now_s_, now_s_);
}

void SimBackend::pollIdle(bool quiet) {
    endSignals_.release();  // the program goes on by itself: a signal ends the process again
    if (onPollIdle) onPollIdle(quiet);
    advanceTo(now_s_ + options_.pollStep_s);
}

void SimBackend::idleUntil(double t_s) {
    endSignals_.release();
    advanceTo(wakeTime(t_s));
}

void SimBackend::idleOutsideUntil(double t_s) {
    const double until = wakeTime(t_s);
    const double wait_s = until - now_s_;
    ++outsideWaits_;
    outsideWaited_s_ += wait_s;
    if (options_.outsideInRealTime) {
        // Caught until the program goes on by itself, so that one coming between two of these waits
        // is not lost either.
        endSignals_.catchThem();
        // Held to the steady clock: a system's sleep may end a little before its time (Windows wakes
        // on its timer's tick), and the wait must last at least what it stands for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_s);
        for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
            std::this_thread::sleep_for(deadline - now);
        }
        realTimeWaited_s_ += wait_s;
    }
    advanceTo(until);
}

void SimBackend::sound(const Tone& tone) {
    if (options_.keepTones) tones_.push_back(tone);
    if (onTone) onTone(tone);
}

void SimBackend::printed(std::string_view codepageLine) { printed_.push_back(codepage::toUtf8(codepageLine)); }

void SimBackend::reported(std::string_view codepageLine) { reported_.push_back(codepage::toUtf8(codepageLine)); }

}  // namespace platform::sim
