// The five mouse operations on the simulated machine, with and without a mouse driver.
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/support/sim_machine.h"

namespace {

using platform::sim::MouseButton;

struct State {
    float x = 99, y = 99, left = 99, right = 99;  // not values the driver gives, so a missed write shows
    // Equality is exact on floats, which works here because the expected values are small whole
    // numbers that a float holds without rounding.
    friend bool operator==(const State&, const State&) = default;
};

// Each call is one poll of the simulated machine: it takes in input that is due and moves the
// clock on, so two calls in a row may give different states.
State readState() {
    State s;
    mouse::Mousestate(s.x, s.y, s.left, s.right);
    return s;
}

// GoogleTest finds this operator by argument lookup and prints both states in a failed comparison,
// instead of their raw bytes.
std::ostream& operator<<(std::ostream& os, const State& s) {
    return os << "(" << s.x << ", " << s.y << ", " << s.left << ", " << s.right << ")";
}

class MouseTest : public testing_support::SimMachineTest {
protected:
    explicit MouseTest(bool driver = true) : SimMachineTest({.mouseDriver = driver}) {}
};

class NoDriverTest : public MouseTest {
protected:
    NoDriverTest() : MouseTest(false) {}
};

TEST_F(MouseTest, InitWithADriverShowsTheCursorAtTheCentre) {
    // Two hides, so that one show's worth of recovery would not be enough: only a full reset
    // brings the level back to 0.
    mouse::Mousehide();
    mouse::Mousehide();
    mouse::Mouseinit();  // the reset forgets the hides before it
    EXPECT_TRUE(machine.mouse.cursorVisible());
    EXPECT_EQ(machine.mouse.level(), 0);
    EXPECT_EQ(readState(), (State{320, 240, 0, 0}));
}

TEST_F(MouseTest, TwoShowsAndOneHideLeaveTheCursorHidden) {
    mouse::Mouseinit();
    mouse::Mouseshow();
    // The level does not rise above 0. If these shows were counted, the one hide below would leave
    // the cursor visible.
    mouse::Mouseshow();
    EXPECT_TRUE(machine.mouse.cursorVisible());
    mouse::Mousehide();
    EXPECT_FALSE(machine.mouse.cursorVisible());
    EXPECT_EQ(machine.mouse.level(), -1);
}

TEST_F(MouseTest, MoveRoundsHalvesToEven) {
    mouse::Mouseinit();
    // The pair tells the rounding rules apart: rounding halves up would give 201 for x, and
    // cutting the fraction off would give 399 for y.
    mouse::Mousemove(200.5, 399.5);
    EXPECT_EQ(machine.mouse.x(), 200);
    EXPECT_EQ(machine.mouse.y(), 400);
    const State s = readState();
    EXPECT_EQ(s.x, 200);
    EXPECT_EQ(s.y, 400);
    mouse::Mousemove(10.49, 11.51);
    EXPECT_EQ(readState(), (State{10, 12, 0, 0}));
}

TEST_F(MouseTest, MoveFarOffTheScreenStopsAtItsEdge) {
    struct Case {
        double x, y;
        float sx, sy;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1e9, -1e9, 639, 0},   // beyond 16 bits: clamped before the register, not wrapped round
        {70000, 70000, 639, 479},  // would wrap to 4464 in 16 bits
        {-70000, 65536, 0, 479},   // 65536 would wrap to 0
        {inf, -inf, 639, 0},
        {std::numeric_limits<double>::quiet_NaN(), 5, 0, 5},
    };
    mouse::Mouseinit();
    for (const Case& c : cases) {
        mouse::Mousemove(c.x, c.y);
        const State s = readState();
        EXPECT_EQ(s.x, c.sx) << c.x;
        EXPECT_EQ(s.y, c.sy) << c.y;
    }
}

TEST_F(MouseTest, StateReportsAScheduledMoveAndPressAtTheNextPoll) {
    mouse::Mouseinit();
    // Time 0 is already due, so the first read below must deliver both events.
    backend.scheduleMouseMove(0, 17, 33);
    backend.scheduleButton(0, MouseButton::Left, true);
    const double before_s = backend.now_s();
    EXPECT_EQ(readState(), (State{17, 33, -1, 0}));
    EXPECT_GT(backend.now_s(), before_s);  // reading the state is a poll: the clock moved on
}

TEST_F(MouseTest, BothButtonsHeldReadAsMinusOne) {
    mouse::Mouseinit();
    backend.scheduleButton(0, MouseButton::Left, true);
    backend.scheduleButton(0, MouseButton::Right, true);
    const State held = readState();
    EXPECT_EQ(held.left, -1);
    EXPECT_EQ(held.right, -1);
    // Only the left button is released, so the right one must still read -1. Nothing has moved the
    // mouse from the centre.
    backend.scheduleButton(0, MouseButton::Left, false);
    EXPECT_EQ(readState(), (State{320, 240, 0, -1}));
}

TEST_F(MouseTest, APressIsSeenOnlyOnceItsTimeHasCome) {
    mouse::Mouseinit();
    constexpr double kPress_s = 0.05;
    backend.scheduleButton(kPress_s, MouseButton::Right, true);
    int polls = 0;
    for (;;) {
        // Taken before readState, because the read itself advances the clock and a later time
        // could be past the press that this poll missed.
        const double pollTime_s = backend.now_s();  // the poll reads input at this time, then moves on
        const bool pressed = readState().right == -1;
        EXPECT_EQ(pressed, pollTime_s >= kPress_s) << "poll at " << pollTime_s << " s";
        if (pressed) break;
        // Bounds the loop, so a lost press fails the test instead of hanging it. The poll that
        // sees the press breaks out above and is not counted.
        ASSERT_LT(++polls, 1000) << "the press never arrived";
    }
    EXPECT_GT(polls, 40);  // a poll is a millisecond, so it took about fifty of them
}

TEST_F(NoDriverTest, InitLeavesTheCursorHiddenAndTheStateAtZero) {
    mouse::Mouseinit();
    EXPECT_FALSE(machine.mouse.cursorVisible());
    mouse::Mouseshow();
    EXPECT_FALSE(machine.mouse.cursorVisible());

    // All of this would change the state if a driver were present. As readState starts from 99,
    // the zeros below must have been written by Mousestate.
    backend.scheduleMouseMove(0, 100, 200);
    backend.scheduleButton(0, MouseButton::Left, true);
    backend.scheduleButton(0, MouseButton::Right, true);
    mouse::Mousemove(300, 300);
    mouse::Mousehide();
    EXPECT_EQ(readState(), (State{0, 0, 0, 0}));
    EXPECT_EQ(readState(), (State{0, 0, 0, 0}));
}

}  // namespace
