// Button presses and releases latched from one read of the mouse state by the program to the next.
#include "platform/sdl/mouse_buttons.h"

#include <cstddef>

namespace platform::sdl {

void ButtonLatch::press(Button button) {
    const auto i = static_cast<std::size_t>(button);
    down_[i] = true;
    pressedSinceRead_[i] = true;
    ++presses_;
}

void ButtonLatch::release(Button button) { down_[static_cast<std::size_t>(button)] = false; }

ButtonState ButtonLatch::state() const {
    auto seen = [this](std::size_t i) { return down_[i] || pressedSinceRead_[i]; };
    return {seen(0), seen(1), seen(2)};
}

ButtonState ButtonLatch::read() {
    const ButtonState seen = state();
    pressedSinceRead_ = {};
    return seen;
}

}  // namespace platform::sdl
