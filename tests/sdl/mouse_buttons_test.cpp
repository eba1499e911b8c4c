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

}  // namespace
