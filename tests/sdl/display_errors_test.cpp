// The X display's errors while the window program runs: a wakeup sent to a window closed meanwhile
// is let pass (SDL sends those on its own when the window is closed during a wait), every other
// error of the display still stops the program as Xlib reports it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/sdl/window_fixture.h"

// Last: its macros (None, Status, True) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

using sdltest::WindowTest;

// A window of a connection of the test's own, made and closed again: its number names no window.
Window closedWindow(Display* display) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

void sendWakeup(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 8;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);  // the server's answer, BadWindow, is read and handled here
}

TEST_F(WindowTest, AWakeupSentToAClosedWindowLeavesTheProgramRunning) {
    open();
    Display* display = XOpenDisplay(display_->name().c_str());
    ASSERT_NE(display, nullptr);
    sendWakeup(display, closedWindow(display));
    XCloseDisplay(display);
    // Xlib's own handler would have ended the process with status 1 above; the program goes on with
    // its window.
    pollFor(0.05);
    EXPECT_TRUE(display_->waitForWindow(getpid(), sdltest::kPatience_s).has_value());
}

TEST_F(WindowTest, OtherErrorsOfTheDisplayStillStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            open();
            Display* display = XOpenDisplay(display_->name().c_str());
            XMapWindow(display, closedWindow(display));
            XSync(display, False);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
