// The requests to end that reach belemchek-sim from outside (SIGTERM, and SIGINT from Ctrl+C) while
// it waits in real time for another program: caught then, so that the program ends at its next poll
// as the window program does when told to end, and can say what it leaves unwritten. At every other
// moment a run takes milliseconds, and the signals end the process as they always have.
#pragma once

#include <array>
#include <csignal>

namespace platform::sim {

class EndSignals {
public:
    EndSignals() = default;
    ~EndSignals() { drop(); }
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // From now on the signals are noted instead of ending the process; a signal the process was
    // started to ignore stays ignored. Catching them twice is catching them once.
    void catchThem();
    // Whether one was noted since they were caught.
    [[nodiscard]] bool caught() const;
    // The signals do again what they did before; one noted meanwhile is raised again, to do it now.
    void release();
    // The same, forgetting one noted: the program ends by itself for it.
    void drop();

private:
    void restore();

    static constexpr std::array<int, 2> kSignals = {SIGTERM, SIGINT};
    using Handler = void (*)(int);
    std::array<Handler, kSignals.size()> before_{};
    bool catching_ = false;
};

}  // namespace platform::sim
