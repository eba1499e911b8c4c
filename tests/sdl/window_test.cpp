// The window on a real (virtual) X display: its title and size, the image as presented, the cursor
// over it, how often it is presented, idling, and the ways the program is told to end.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/window_fixture.h"

namespace {

using sdltest::compareScaled;
using sdltest::monotonic_s;
using sdltest::RgbImage;
using sdltest::WindowTest;

double processCpu_s() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A picture that uses every colour, reaches every edge and has single pixels: any blur, shift,
// wrong factor or wrong colour shows.
void drawTestPicture() {
    for (int c = 0; c < 16; ++c) platform::Fillbox(c * 40, 0, c * 40 + 39, 239, c);
    for (int x = 0; x < 640; x += 2) platform::Putpixel(x, 300 + (x / 2) % 100, 15);
    platform::Drawbox(0, 0, 639, 479, 14);
    platform::Putpixel(320, 240, 12);
}

TEST_F(WindowTest, WindowIsTitledAndScaledByTheLargestWholeFactorThatFits) {
    open();
    EXPECT_EQ(display_->windowName(window_), "Белемчек");
    const auto g = display_->geometry(window_);
    // The desktop is 1280 x 1024: factor 2 fits, 3 does not.
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 960);
}

TEST_F(WindowTest, ImageIsShownThroughThePaletteAtTheMomentOfPresenting) {
    open();
    drawTestPicture();
    machine_->presentNow();
    const RgbImage shown = display_->capture(window_);
    auto d = compareScaled(expectedScreen(), shown, 2);
    EXPECT_EQ(d.pixels, 0) << d.first;

    // A palette write alone changes what is on the screen.
    platform::Setpalette(1, 63, 0, 0);
    platform::Setpalette(14, 0, 0, 0);
    machine_->presentNow();
    const RgbImage recoloured = display_->capture(window_);
    EXPECT_EQ(recoloured.at(2 * 45, 2 * 100), 0xFF0000U);  // the colour 1 band
    EXPECT_EQ(recoloured.at(0, 0), 0x000000U);              // the colour 14 border
    d = compareScaled(expectedScreen(), recoloured, 2);
    EXPECT_EQ(d.pixels, 0) << d.first;
}

TEST_F(WindowTest, CursorIsDrawnOverThePresentedImageWhileTheDriverShowsIt) {
    open();
    drawTestPicture();
    platform::MouseRegisters regs;
    regs.ax = 4;  // move to (400, 100), over the colour 10 band
    regs.cx = 400;
    regs.dx = 100;
    machine_->mouse.call(regs);
    regs = {};
    regs.ax = 1;  // show: level -1 to 0
    machine_->mouse.call(regs);
    machine_->presentNow();
    const RgbImage shown = display_->capture(window_);
    const auto d = compareScaled(expectedScreen(), shown, 2);
    // Only the arrow differs, inside its 16 x 16 box from the tip at the mouse position.
    EXPECT_GT(d.pixels, 20);
    EXPECT_EQ(d.left, 400);
    EXPECT_EQ(d.top, 100);
    EXPECT_TRUE(d.fitsIn(16, 16));
    EXPECT_EQ(shown.at(2 * 401, 2 * 102), 0xFFFFFFU);  // its white inside
    EXPECT_EQ(machine_->screen.pixel(401, 102), 10);  // the framebuffer is untouched

    regs = {};
    regs.ax = 2;  // hide
    machine_->mouse.call(regs);
    machine_->presentNow();
    EXPECT_EQ(compareScaled(expectedScreen(), display_->capture(window_), 2).pixels, 0);
}

TEST_F(WindowTest, ResizedWindowShowsTheImageAtAWholeFactorBetweenBlackBars) {
    open({.scaling = platform::sdl::Scaling::Integer});
    drawTestPicture();
    machine_->presentNow();
    display_->xdotool({"windowsize", window_, "1000", "700"});
    pollFor(1.0, [&] { return display_->geometry(window_).width == 1000; });
    pollFor(0.3);  // the redraw after the resize
    const RgbImage shown = display_->capture(window_);
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 700);
    // Factor 1 now, centred: 180 columns and 110 rows of black around it.
    RgbImage inner{640, 480, {}};
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t c = shown.at(180 + x, 110 + y);
            inner.rgb.insert(inner.rgb.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                                static_cast<std::uint8_t>(c)});
        }
    }
    const auto d = compareScaled(expectedScreen(), inner, 1);
    EXPECT_EQ(d.pixels, 0) << d.first;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{179, 350}, std::pair{820, 350}, std::pair{500, 109},
                               std::pair{500, 590}, std::pair{999, 699}}) {
        EXPECT_EQ(shown.at(x, y), 0x000000U) << x << ", " << y;
    }
}

TEST_F(WindowTest, FullScreenKeysSwitchTheWindow) {
    open();
    display_->pointAt(window_, 100, 100);
    // The virtual display has no window manager to enlarge the window; what the backend asked for shows.
    auto fullScreen = [&] { return backend_->fullScreen(); };
    pollFor(0.3);
    EXPECT_FALSE(fullScreen());
    for (const char* key : {"F11", "alt+Return"}) {
        display_->key(key);
        pollFor(1.0, fullScreen);
        EXPECT_TRUE(fullScreen()) << key;
        display_->key(key);
        pollFor(1.0, [&] { return !fullScreen(); });
        EXPECT_FALSE(fullScreen()) << key;
    }
}

TEST_F(WindowTest, ImageIsPresentedOnlyWhenChangedAndAtMostOncePerRefresh) {
    open();
    machine_->presentNow();
    const auto before = backend_->presents();
    pollFor(0.3);
    EXPECT_EQ(backend_->presents(), before);  // nothing changed, nothing presented

    // A program that draws on every poll for half a second gets one present per refresh.
    const double start = monotonic_s();
    int colour = 0;
    while (monotonic_s() - start < 0.5) {
        platform::Putpixel(10, 10, ++colour % 16);
        machine_->poll(platform::PollKind::KeyboardEmpty);
    }
    const auto presents = backend_->presents() - before;
    const double refreshes = 0.5 / backend_->refreshPeriod_s();
    EXPECT_LE(presents, refreshes + 2);
    EXPECT_GE(presents, 2U);  // and the image is shown while the drawing goes on, not only after it
}

TEST_F(WindowTest, EachFadeStepWaitsForTheNextRefresh) {
    open();
    const auto before = backend_->presents();
    const double start = monotonic_s();
    for (int step = 0; step < 63; ++step) {
        platform::Setpalette(7, step, step, step);
        platform::Waitrefresh();
    }
    // No faster than the refresh, and every step seen.
    EXPECT_GE(monotonic_s() - start, 62 * backend_->refreshPeriod_s());
    EXPECT_EQ(backend_->presents() - before, 63U);
}

TEST_F(WindowTest, WaitsIdleInsteadOfSpinning) {
    open();
    machine_->presentNow();
    // A keyboard-and-mouse loop with nothing happening, as in the menu.
    double cpu = processCpu_s();
    double start = monotonic_s();
    pollFor(1.0);
    double share = (processCpu_s() - cpu) / (monotonic_s() - start);
    EXPECT_LT(share, 0.05) << "of one core while polling";
    // A busy-wait on the clock, as the pauses are.
    cpu = processCpu_s();
    start = monotonic_s();
    while (monotonic_s() - start < 1.0) platform::Clockseconds();
    share = (processCpu_s() - cpu) / (monotonic_s() - start);
    EXPECT_LT(share, 0.10) << "of one core in a pause";
    // A wait on the clock, as a tone's.
    cpu = processCpu_s();
    start = monotonic_s();
    machine_->waitUntil(backend_->now_s() + 1.0);
    share = (processCpu_s() - cpu) / (monotonic_s() - start);
    EXPECT_LT(share, 0.05) << "of one core while waiting";
}

TEST_F(WindowTest, NaiveLoopSpinsForComparison) {
    // The measurements' reference: without idling the same loop takes a whole core.
    open({.idle = false});
    machine_->presentNow();
    const double cpu = processCpu_s();
    const double start = monotonic_s();
    pollFor(0.5);
    EXPECT_GT((processCpu_s() - cpu) / (monotonic_s() - start), 0.5);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramAtItsNextPoll) {
    open();
    pollFor(0.2);
    display_->closeWindow(window_);
    const double start = monotonic_s();
    try {
        pollFor(5.0);
        FAIL() << "the program was not ended";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.status, platform::kExitNormal);
    }
    EXPECT_LT(monotonic_s() - start, 1.0);
    EXPECT_TRUE(backend_->quitRequested());
}

TEST_F(WindowTest, TerminationSignalsEndTheProgramAtItsNextWait) {
    for (const int signal : {SIGTERM, SIGINT}) {
        open();
        raise(signal);
        const double start = monotonic_s();
        try {
            machine_->waitUntil(backend_->now_s() + 5.0);
            ADD_FAILURE() << "signal " << signal << " did not end the program";
        } catch (const platform::ProgramEnd& end) {
            EXPECT_EQ(end.status, platform::kExitNormal);
        }
        EXPECT_LT(monotonic_s() - start, 1.0) << "signal " << signal;
        TearDown();
    }
}

}  // namespace

