// The mouse buttons as the program sees them. The program learns of a click only by finding the
// button down when it reads the mouse state, so a click whose press and release both arrive between
// two of its reads is reported down at the next read instead of being lost, however many other polls
// (of the keyboard, of the clock) come between.
#pragma once

#include <array>
#include <cstdint>

namespace platform::sdl {

enum class Button { Left = 0, Right = 1, Middle = 2 };

struct ButtonState {
    bool left = false, right = false, middle = false;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

class ButtonLatch {
public:
    void press(Button button);
    void release(Button button);
    // The state to show: each button down now, or pressed at any time since the program last read it.
    [[nodiscard]] ButtonState state() const;
    // The state the program is about to read; a press it sees now counts as seen.
    ButtonState read();
    // How many presses of any button there have been; a wait that ends at a click watches it.
    [[nodiscard]] std::uint64_t presses() const { return presses_; }

private:
    std::array<bool, 3> down_{};
    std::array<bool, 3> pressedSinceRead_{};
    std::uint64_t presses_ = 0;
};

}  // namespace platform::sdl
