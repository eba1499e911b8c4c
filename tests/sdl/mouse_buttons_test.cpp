// A click is never lost between two reads of the mouse state by the program.
#include "platform/sdl/mouse_buttons.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::Button;
using platform::sdl::ButtonLatch;
using platform::sdl::ButtonState;

TEST(ButtonLatch, AQuickClickIsSeenByTheNextRead) {
    ButtonLatch latch;
    latch.press(Button::Left);
    latch.release(Button::Left);  // both before the program looked
    // Polls of the keyboard or the clock in between do not use it up.
    EXPECT_EQ(latch.state(), (ButtonState{.left = true}));
    EXPECT_EQ(latch.state(), (ButtonState{.left = true}));
    EXPECT_EQ(latch.read(), (ButtonState{.left = true}));
    EXPECT_EQ(latch.read(), ButtonState{});
    EXPECT_EQ(latch.state(), ButtonState{});
}

TEST(ButtonLatch, HeldButtonsStayDownUntilReleased) {
    ButtonLatch latch;
    latch.press(Button::Left);
    latch.press(Button::Right);
    EXPECT_EQ(latch.read(), (ButtonState{.left = true, .right = true}));
    EXPECT_EQ(latch.read(), (ButtonState{.left = true, .right = true}));
    latch.release(Button::Right);
    EXPECT_EQ(latch.read(), (ButtonState{.left = true}));
    latch.release(Button::Left);
    EXPECT_EQ(latch.read(), ButtonState{});
}

TEST(ButtonLatch, ReleaseAndPressAgainBetweenReadsStaysDown) {
    ButtonLatch latch;
    latch.press(Button::Middle);
    EXPECT_EQ(latch.read(), (ButtonState{.middle = true}));
    latch.release(Button::Middle);
    latch.press(Button::Middle);
    EXPECT_EQ(latch.read(), (ButtonState{.middle = true}));
}

// The wait after a fatal message ends at a new press, and a button held since before does not end it:
// only the count of presses tells a second press of a held button from the button still held.
TEST(ButtonLatch, PressesAreCountedWhateverTheReads) {
    ButtonLatch latch;
    latch.press(Button::Left);
    const auto before = latch.presses();
    EXPECT_EQ(latch.read(), (ButtonState{.left = true}));
    EXPECT_EQ(latch.presses(), before) << "a held button is not a new press";
    latch.release(Button::Left);
    latch.press(Button::Left);
    EXPECT_EQ(latch.state(), latch.read()) << "down before and after: the state alone cannot tell";
    EXPECT_EQ(latch.presses(), before + 1);
    latch.press(Button::Right);
    EXPECT_EQ(latch.presses(), before + 2);
}

}  // namespace
