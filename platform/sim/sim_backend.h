// The simulated machine: a deterministic backend with a virtual clock, scripted keys and mouse, a log
// of every sound and of every printed line. Tests and the belemchek-sim tool run the real program on it.
//
// Time moves only when the program polls (a fixed step per poll) or waits (to the end of the wait),
// so busy-waits on the clock end in virtual time and a whole run takes milliseconds. What the
// program waits for outside the machine (a lock that another program holds) comes in real time,
// however fast the virtual clock runs: those waits idle for their real time, the virtual clock
// moving on by as much, and a request to end (SIGTERM, Ctrl+C) meanwhile ends the program at its
// next poll, as closing the window does.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/sim/end_signals.h"
#include "platform/speaker.h"

namespace platform::sim {

struct SimOptions {
    double startTimeOfDay_s = 8 * 3600.0;  // the clock starts at 08:00:00
    double pollStep_s = 0.001;             // virtual time one poll takes
    double limit_s = 3600.0;               // virtual time of the program's own after which the run is stopped
    bool keepTones = true;                 // keep the tone log in memory (tones())
    // Waits for what is outside the machine take their real time, which the limit does not count.
    // Off, they pass in virtual time alone and count, for a test that changes the outside itself
    // from its poll hook.
    bool outsideInRealTime = true;
};

// Thrown out of the program when the virtual time passes the limit.
class SimLimitReached : public std::runtime_error {
public:
    SimLimitReached() : std::runtime_error("virtual time limit reached") {}
};

enum class MouseButton { Left, Right };

class SimBackend final : public Backend {
public:
    explicit SimBackend(SimOptions options = {});

    // ---- scripted input, delivered at the first poll at or after its virtual time ----
    void scheduleKey(double t_s, KeyPair key);
    void scheduleMouseMove(double t_s, int x, int y);
    void scheduleButton(double t_s, MouseButton button, bool down);
    [[nodiscard]] bool inputPending() const { return !events_.empty(); }
    [[nodiscard]] double nextInput_s() const;  // time of the next scripted input; +inf when none

    // Called at every pump before input is delivered; a script runner drives the program from here
    // (it holds the machine it drives itself: the backend sees only the key buffer and the mouse).
    std::function<void(SimBackend&, PollKind)> onPump;
    // Called for every sound as it is put on the timeline (also when keepTones is off).
    std::function<void(const Tone&)> onTone;
    // Called after every poll with the machine's verdict on whether a real backend might idle, before
    // the clock moves on.
    std::function<void(bool quiet)> onPollIdle;

    // ---- what the program did ----
    [[nodiscard]] const std::vector<Tone>& tones() const { return tones_; }
    [[nodiscard]] const std::vector<std::string>& printedLines() const { return printed_; }  // UTF-8
    [[nodiscard]] const std::vector<std::string>& reportedLines() const { return reported_; }  // UTF-8
    // The waits for what is outside the machine, and the virtual time they took.
    [[nodiscard]] std::uint64_t outsideWaits() const { return outsideWaits_; }
    [[nodiscard]] double outsideWaited_s() const { return outsideWaited_s_; }
    [[nodiscard]] std::uint64_t presents() const { return presents_; }
    [[nodiscard]] const SimOptions& options() const { return options_; }
    void setLimit(double limit_s) { options_.limit_s = limit_s; }

    // ---- Backend ----
    double now_s() override { return now_s_; }
    double timeOfDay_s() override;
    void pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind) override;
    void present(const Screen& screen, const MouseDriver& mouse) override;
    void pollIdle(bool quiet) override;
    void idleUntil(double t_s) override;
    void idleOutsideUntil(double t_s) override;
    void sound(const Tone& tone) override;
    void printed(std::string_view codepageLine) override;
    void reported(std::string_view codepageLine) override;

private:
    struct Event {
        enum class Kind { Key, Move, Button } kind;
        double time_s;
        KeyPair key{};
        int x = 0, y = 0;
        MouseButton button = MouseButton::Left;
        bool down = false;
    };
    void schedule(Event event);
    // Where a wait until t_s ends: earlier when scripted input falls due inside it.
    [[nodiscard]] double wakeTime(double t_s) const;
    void advanceTo(double t_s);

    SimOptions options_;
    double now_s_ = 0;
    std::deque<Event> events_;  // kept in time order; equal times in the order scheduled
    int mouseX_ = 320, mouseY_ = 240;
    bool left_ = false, right_ = false;
    std::vector<Tone> tones_;
    std::vector<std::string> printed_;
    std::vector<std::string> reported_;
    std::uint64_t presents_ = 0;
    std::uint64_t outsideWaits_ = 0;
    double outsideWaited_s_ = 0;    // virtual time of outside waits
    double realTimeWaited_s_ = 0;   // the part of it that the limit leaves out
    EndSignals endSignals_;         // caught while an outside wait is under way
};

}  // namespace platform::sim
