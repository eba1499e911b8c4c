// The mouse driver's register interface: reset, the visibility level, state, move, and a machine
// without a driver.
#include "platform/mousedriver.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::MouseDriver;
using platform::MouseRegisters;

// Takes the registers by value and lets the driver answer in that copy, so the caller's own
// registers stay as they were and can be compared with what comes back.
MouseRegisters call(MouseDriver& driver, MouseRegisters regs) {
    driver.call(regs);
    return regs;
}

// Sets only the function number; the other registers keep their default values, which suits
// functions 0 to 3 as they are used here.
MouseRegisters function(std::uint16_t ax) { return MouseRegisters{.ax = ax}; }

// CX/DX as a program writes a signed coordinate into them.
std::uint16_t reg(int value) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(value)); }

TEST(MouseDriver, ResetAnswersPresentWithTwoButtonsAndHidesTheCursorInTheCentre) {
    MouseDriver driver;
    // Position, button and visibility are all moved away from what a fresh driver has, so the
    // checks after the reset can tell a change made by it from a value that was there from the
    // start.
    driver.setPosition(10, 20);
    driver.setButtons(true, false);
    call(driver, function(1));
    ASSERT_TRUE(driver.cursorVisible());

    // CX and DX carry 7 and 9 so that a reset which took its position from them would show up; the
    // cursor must land on 320, 240, the middle of a 640 by 480 screen.
    const MouseRegisters out = call(driver, {.ax = 0, .bx = 0, .cx = 7, .dx = 9});
    EXPECT_EQ(out.ax, 0xFFFF);
    EXPECT_EQ(out.bx, 2);
    EXPECT_EQ(driver.level(), -1);
    EXPECT_FALSE(driver.cursorVisible());
    EXPECT_EQ(driver.x(), 320);
    EXPECT_EQ(driver.y(), 240);
    EXPECT_EQ(driver.buttons(), 1u);  // a reset does not let go of a held button
}

TEST(MouseDriver, ResetAfterLongHidingStartsTheCountAgain) {
    MouseDriver driver;
    // A driver starts at -1, so five hides bring it to -6.
    for (int i = 0; i < 5; ++i) call(driver, function(2));
    ASSERT_EQ(driver.level(), -6);
    // The reset puts the level back to -1 whatever it was, so one show is enough to reach 0.
    // Without it the show would only lift -6 to -5 and the cursor would stay hidden.
    call(driver, function(0));
    call(driver, function(1));
    EXPECT_TRUE(driver.cursorVisible());
}

TEST(MouseDriver, ShowNeverRaisesTheLevelAboveZero) {
    MouseDriver driver;
    call(driver, function(1));
    // This show finds the level already at 0 and must be lost. If it were counted, the level would
    // be 1 and the hide below would leave 0, a visible cursor.
    call(driver, function(1));
    EXPECT_EQ(driver.level(), 0);
    call(driver, function(2));
    EXPECT_EQ(driver.level(), -1);  // two shows and a hide: hidden
    EXPECT_FALSE(driver.cursorVisible());

    for (int i = 0; i < 100; ++i) call(driver, function(1));
    EXPECT_EQ(driver.level(), 0);
}

TEST(MouseDriver, HidesCountDownAndNeedAsManyShows) {
    MouseDriver driver;  // starts hidden at -1
    for (int i = 0; i < 3; ++i) call(driver, function(2));
    EXPECT_EQ(driver.level(), -4);
    // Three shows lift -4 only to -1, one short of visible, because the starting level itself
    // needs a show too. The fourth one reaches 0.
    for (int i = 0; i < 3; ++i) call(driver, function(1));
    EXPECT_FALSE(driver.cursorVisible());
    call(driver, function(1));
    EXPECT_TRUE(driver.cursorVisible());
}

TEST(MouseDriver, ShowThenHideHidesWhateverTheStateWas) {
    // With no show first the level goes -1, 0, -1; with one it goes 0, 0, -1, since the second
    // show is lost at the top. Both paths end on the same level.
    for (const int shows : {0, 1}) {
        MouseDriver driver;
        for (int i = 0; i < shows; ++i) call(driver, function(1));
        call(driver, function(1));
        call(driver, function(2));
        EXPECT_EQ(driver.level(), -1) << "starting level " << (shows - 1);
    }
}

TEST(MouseDriver, EndlessHidingStopsAtTheCounterFloor) {
    MouseDriver driver;
    // The floor is reached after 32767 hides and the rest are lost. A counter that wrapped would
    // turn positive here, and one that remembered the surplus would not answer the next show with
    // -32767.
    for (int i = 0; i < 100'000; ++i) call(driver, function(2));
    EXPECT_EQ(driver.level(), -32768);  // a signed 16-bit counter, held at its bottom
    call(driver, function(1));
    EXPECT_EQ(driver.level(), -32767);
    EXPECT_FALSE(driver.cursorVisible());
}

TEST(MouseDriver, StateReportsButtonBitsAndPosition) {
    struct Case {
        bool left, right, middle;
        std::uint16_t bx;
    };
    // Left counts 1, right 2 and middle 4, and held buttons add up: left and right together give
    // 3, all of them 7.
    const Case cases[] = {
        {false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2},
        {true, true, false, 3},   {false, false, true, 4}, {true, true, true, 7},
    };
    for (const Case& c : cases) {
        MouseDriver driver;
        driver.setPosition(123, 456);
        driver.setButtons(c.left, c.right, c.middle);
        const MouseRegisters out = call(driver, function(3));
        EXPECT_EQ(out.ax, 3) << "AX is not an answer of function 3";
        EXPECT_EQ(out.bx, c.bx) << c.left << c.right << c.middle;
        EXPECT_EQ(out.cx, 123);
        EXPECT_EQ(out.dx, 456);
    }
}

TEST(MouseDriver, MoveKeepsTheCursorOnTheScreen) {
    struct Case {
        int cx, dx, x, y;
    };
    // Coordinates are signed 16-bit values and each axis is limited on its own. CX -1 arrives as
    // 0xFFFF and must end at 0; read as unsigned it would be 65535 and end at the right edge, 639.
    const Case cases[] = {
        {200, 400, 200, 400}, {0, 0, 0, 0},         {639, 479, 639, 479},    {640, 480, 639, 479},
        {-1, -5, 0, 0},       {32767, -32768, 639, 0}, {-32768, 32767, 0, 479},
    };
    for (const Case& c : cases) {
        MouseDriver driver;
        call(driver, {.ax = 4, .cx = reg(c.cx), .dx = reg(c.dx)});
        EXPECT_EQ(driver.x(), c.x) << "CX " << c.cx;
        EXPECT_EQ(driver.y(), c.y) << "DX " << c.dx;
        // Function 3 has to report the limited position, not the coordinates that were asked for.
        const MouseRegisters state = call(driver, function(3));
        EXPECT_EQ(state.cx, c.x);
        EXPECT_EQ(state.dx, c.y);
    }
}

TEST(MouseDriver, BackendPositionIsKeptOnTheScreen) {
    MouseDriver driver;
    // Positions from the backend come as plain ints and do not pass through the registers, so this
    // path needs the same limits as function 4.
    driver.setPosition(-20, 5000);
    EXPECT_EQ(driver.x(), 0);
    EXPECT_EQ(driver.y(), 479);
    driver.setPosition(700, -1);
    EXPECT_EQ(driver.x(), 639);
    EXPECT_EQ(driver.y(), 0);
}

TEST(MouseDriver, OtherFunctionsLeaveRegistersAndStateAlone) {
    MouseDriver driver;
    driver.setButtons(true, true);
    // The registers hold different nonzero values, so one that was cleared, overwritten or swapped
    // would break the comparison.
    const MouseRegisters in{.ax = 5, .bx = 1, .cx = 2, .dx = 3};
    EXPECT_EQ(call(driver, in), in);
    EXPECT_EQ(call(driver, {.ax = 0x21, .bx = 9}), (MouseRegisters{.ax = 0x21, .bx = 9}));
    EXPECT_EQ(driver.level(), -1);
    EXPECT_EQ(driver.x(), 320);
}

TEST(MouseDriver, WithoutADriverEveryCallLeavesTheRegistersAsTheyCame) {
    MouseDriver driver(/*installed=*/false);
    driver.setPosition(100, 100);
    driver.setButtons(true, true);
    // Zeroed registers reveal an answer such as 0xFFFF or a position, and filled ones reveal a
    // register being cleared. Each function runs twice: with a driver the two hides would end at
    // level -2, so the -1 checked below shows that none of them counted.
    for (std::uint16_t ax = 0; ax <= 5; ++ax) {
        const MouseRegisters zero{.ax = ax};
        EXPECT_EQ(call(driver, zero), zero) << "function " << ax;
        const MouseRegisters busy{.ax = ax, .bx = 0x1234, .cx = 0x5678, .dx = 0x9ABC};
        EXPECT_EQ(call(driver, busy), busy) << "function " << ax;
    }
    EXPECT_FALSE(driver.installed());
    EXPECT_EQ(driver.level(), -1);  // neither the resets nor the show reached a counter
    EXPECT_FALSE(driver.cursorVisible());
}

}  // namespace
