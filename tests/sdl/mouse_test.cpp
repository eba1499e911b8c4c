// The mouse on the virtual display as the driver reports it: positions in screen pixels through the
// scaling, buttons, a click too quick for a poll, and the pointer following the program's moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/sdl/queued_release.h"
#include "tests/sdl/window_fixture.h"

namespace {

using sdltest::WindowTest;

class MouseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open();
        pollFor(0.2);
    }
    void moveTo(int windowX, int windowY) {
        display_->xdotool({"mousemove", "--window", window_, std::to_string(windowX), std::to_string(windowY)});
        pollUntil([&] { return reported() == std::make_pair(windowX / 2, windowY / 2); });
    }
    [[nodiscard]] std::pair<int, int> reported() const { return {machine_->mouse.x(), machine_->mouse.y()}; }
    [[nodiscard]] std::pair<int, int> pointer() const { return display_->pointer(window_); }
};

TEST_F(MouseTest, PositionIsInScreenPixelsThroughTheScaling) {
    // Factor 2: window point (401, 801) lies on screen pixel (200, 400).
    for (const auto& [x, y] : {std::pair{401, 801}, std::pair{0, 0}, std::pair{1279, 959}, std::pair{640, 481}}) {
        moveTo(x, y);
        EXPECT_EQ(reported(), std::make_pair(x / 2, y / 2)) << "window point " << x << ", " << y;
    }
}

TEST_F(MouseTest, PositionFollowsTheImageInAResizedWindow) {
    TearDown();
    open({.scaling = platform::sdl::Scaling::Integer});
    display_->xdotool({"windowsize", window_, "1000", "700"});
    ASSERT_TRUE(pollUntil([&] { return display_->geometry(window_).width == 1000; }));
    // Factor 1 with the image from (180, 110): the bars map to the nearest edge.
    display_->xdotool({"mousemove", "--window", window_, "380", "510"});
    pollUntil([&] { return reported() == std::make_pair(200, 400); });
    EXPECT_EQ(reported(), std::make_pair(200, 400));
    display_->xdotool({"mousemove", "--window", window_, "5", "695"});
    pollUntil([&] { return reported() == std::make_pair(0, 479); });
    EXPECT_EQ(reported(), std::make_pair(0, 479));
}

TEST_F(MouseTest, ButtonsAreReportedWhileHeld) {
    moveTo(100, 100);
    display_->xdotool({"mousedown", "1"});
    pollUntil([&] { return machine_->mouse.buttons() != 0; });
    EXPECT_EQ(machine_->mouse.buttons(), 1);  // bit 0: left
    display_->xdotool({"mousedown", "3"});
    pollUntil([&] { return machine_->mouse.buttons() == 3; });
    EXPECT_EQ(machine_->mouse.buttons(), 3);
    display_->xdotool({"mouseup", "1"});
    display_->xdotool({"mouseup", "3"});
    pollUntil([&] { return machine_->mouse.buttons() == 0; });
    EXPECT_EQ(machine_->mouse.buttons(), 0);
}

// A press tells where the pointer is even when no move did: a pointer that came over the window and
// was pressed where it came (a tap of a touch screen, a pen, a browser's pointer that jumps) has sent
// only its arrival, which is no movement.
TEST_F(MouseTest, APressWithoutAMoveTakesThePointerWhereItIs) {
    moveTo(100, 100);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = 401;
    press.button.y = 801;
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    pollUntil([&] { return machine_->mouse.buttons() != 0; });
    EXPECT_EQ(machine_->mouse.buttons(), 1);
    EXPECT_EQ(reported(), std::make_pair(200, 400));
}

TEST_F(MouseTest, ClickBetweenTwoReadsOfTheMouseIsNotLost) {
    moveTo(100, 100);
    // Press and release both arrive before the program reads the mouse again, and a poll of the
    // keyboard (as Pollkey makes before each Mousestate in the program's loops) takes them in first.
    display_->xdotool({"click", "1"});
    ASSERT_TRUE(sdltest::waitForQueuedRelease(sdltest::kPatience_s));
    machine_->poll(platform::PollKind::KeyboardEmpty);
    machine_->poll(platform::PollKind::Mouse);
    EXPECT_EQ(machine_->mouse.buttons(), 1);
    machine_->poll(platform::PollKind::KeyboardEmpty);
    machine_->poll(platform::PollKind::Mouse);
    EXPECT_EQ(machine_->mouse.buttons(), 0);  // and up again at the next read
}

TEST_F(MouseTest, PointerFollowsTheCursorTheProgramMoves) {
    moveTo(640, 480);
    platform::MouseRegisters regs;
    regs.ax = 4;
    regs.cx = 200;
    regs.dx = 400;
    platform::mouseCall(regs);  // as Waitspace places it
    const auto onThePlacedPixel = [&] {
        const auto [x, y] = pointer();
        return x / 2 == 200 && y / 2 == 400;
    };
    EXPECT_TRUE(pollUntil(onThePlacedPixel));
    // The pointer's move comes back as an event, before a key pressed after it.
    display_->xdotool({"key", "F5"});
    EXPECT_TRUE(pollUntil([&] { return !machine_->keyboard.empty(); }));
    EXPECT_EQ(reported(), std::make_pair(200, 400));  // not undone by the pointer
    // The next move of the mouse goes on from there.
    display_->xdotool({"mousemove_relative", "--", "10", "-20"});
    pollUntil([&] { return reported() != std::make_pair(200, 400); });
    EXPECT_EQ(reported(), std::make_pair(205, 390));
}

TEST_F(MouseTest, SystemPointerIsHiddenOverTheWindow) { EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE); }

}  // namespace
