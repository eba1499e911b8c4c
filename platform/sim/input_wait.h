// Telling when the program waits for input, from the poll points alone: it is blocked reading a key,
// or it keeps finding the keyboard empty while nothing changes on the screen for a quarter of a
// second, as the menu and the prompts do while they poll the keyboard and the mouse.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace simrun {

class InputWait {
public:
    static constexpr double kQuiet_s = 0.25;
    // Keyboard polls further apart than this are a busy program that reads the keyboard now and
    // then (between two pauses on the clock, say), not a loop that waits for a key.
    static constexpr double kLongestGap_s = 0.1;

    // Forgets what was seen so far; the quiet time is counted again from the next keyboard poll.
    void restart() { watching_ = false; }

    // Called at a poll: whether the program waits for input now.
    bool waiting(const platform::Machine& machine, platform::PollKind kind, double now_s);

private:
    bool watching_ = false;
    double quietSince_s_ = 0;
    double lastKeyboardPoll_s_ = 0;
    std::uint64_t pixelWrites_ = 0;
    std::uint64_t paletteWrites_ = 0;
};

}  // namespace simrun
