// The window on a real (virtual) X display: its title and size, the image as presented, the cursor
// over it, how often it is presented, idling, and the ways the program is told to end.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/window_fixture.h"

namespace {

using sdltest::compareScaled;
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

// The picture goes into the window's own surface, which the X server takes as it is: no renderer,
// so none of the display's GL driver (tens of megabytes, and threads of its own for the whole run)
// is loaded, before the first picture or after a fade.
TEST_F(WindowTest, ThePictureReachesTheWindowWithoutAGraphicsDriver) {
    open();
    drawTestPicture();
    machine_->presentNow();
    for (int step = 0; step < 8; ++step) {
        platform::Setpalette(7, step * 8, step * 8, step * 8);
        platform::waitRefresh();
    }
    machine_->presentNow();
    ASSERT_EQ(compareScaled(expectedScreen(), display_->capture(window_), 2).pixels, 0);
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.is_open());
    std::vector<std::string> drivers;
    for (std::string line; std::getline(maps, line);) {
        for (const char* library : {"libGL", "libEGL", "libgallium", "_dri.so", "libvulkan"}) {
            if (line.find(library) != std::string::npos) drivers.push_back(line.substr(line.rfind(' ') + 1));
        }
    }
    EXPECT_TRUE(drivers.empty()) << "loaded: " << drivers.front();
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
    // Factor 1 now, centred: 180 columns and 110 rows of black around it. The window is captured
    // until the redraw after the resize has come.
    RgbImage shown;
    sdltest::ImageDifference d;
    pollUntil([&] {
        if (display_->geometry(window_).width != 1000) return false;
        shown = display_->capture(window_);
        d = compareScaled(expectedScreen(), shown.part(180, 110, 640, 480), 1);
        return d.pixels == 0;
    });
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 700);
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
        EXPECT_TRUE(pollUntil(fullScreen)) << key;
        display_->key(key);
        EXPECT_TRUE(pollUntil([&] { return !fullScreen(); })) << key;
    }
}

TEST_F(WindowTest, ImageIsPresentedOnlyWhenChangedAndAtMostOncePerRefresh) {
    open();
    machine_->presentNow();
    const auto before = backend_->presents();
    pollFor(0.3);
    EXPECT_EQ(backend_->presents(), before);  // nothing changed, nothing presented

    // A program that draws on every poll gets one present per refresh, and the image is shown while
    // the drawing goes on, not only after it. Counted on the backend's clock: presents a refresh
    // apart at the least, however long a busy machine makes each poll.
    constexpr std::uint64_t kPresents = 10;
    const double start = backend_->now_s();
    int colour = 0;
    while (backend_->presents() - before < kPresents && backend_->now_s() - start < sdltest::kPatience_s) {
        platform::Putpixel(10, 10, ++colour % 16);
        machine_->poll(platform::PollKind::KeyboardEmpty);
    }
    const double took = backend_->now_s() - start;
    ASSERT_EQ(backend_->presents() - before, kPresents) << "presents stopped while the drawing went on";
    EXPECT_GE(took, (kPresents - 1) * backend_->refreshPeriod_s());
}

TEST_F(WindowTest, EachFadeStepWaitsForTheNextRefresh) {
    open();
    const auto before = backend_->presents();
    const double start = backend_->now_s();
    for (int step = 0; step < 63; ++step) {
        platform::Setpalette(7, step, step, step);
        platform::waitRefresh();
    }
    // No faster than the refresh, and every step seen.
    EXPECT_GE(backend_->now_s() - start, 62 * backend_->refreshPeriod_s());
    EXPECT_EQ(backend_->presents() - before, 63U);
}

// Counted, not timed: each poll of the program and each turn of a wait pumps the events once, so the
// pumps over a second of the backend's clock say how often the program woke. An idle wait sleeps
// on the event queue until input, a due present or its end wakes it, and none of those comes here:
// it wakes at most once a sleep. A busy machine can only make it wake less often, while a loop that
// spins wakes thousands of times a second on any machine (bench/window_bench.sh shows it beside
// the program). The processor time checks what lies below the program, SDL's own wait: a sleeping
// process is not made to use more of it by the load of others, and a quarter of a core is many
// times what these waits use anywhere.
TEST_F(WindowTest, WaitsIdleInsteadOfSpinning) {
    open();
    sdltest::WatchingBackend watching(*backend_);
    platform::Machine machine(watching);
    platform::CurrentMachine current(machine);
    machine.presentNow();
    struct Case {
        const char* what;
        double shortestSleep_s;  // half of what the backend sleeps at a time, for rounding
        std::function<void(double until_s)> wait;
    };
    const Case cases[] = {
        // A keyboard-and-mouse loop with nothing happening, as in the menu: 100 ms at a time.
        {"polling for input", 0.050,
         [&](double until_s) {
             while (watching.now_s() < until_s) {
                 machine.poll(platform::PollKind::KeyboardEmpty);
                 machine.poll(platform::PollKind::Mouse);
             }
         }},
        // A busy-wait on the clock, as the pauses are: 4 ms at a time, below the clock's hundredths.
        {"a pause on the clock", 0.002,
         [&](double until_s) {
             while (watching.now_s() < until_s) platform::Clockseconds();
         }},
        // A wait on the clock, as a tone's: one sleep to its end.
        {"waiting for a time", 1.0, [&](double until_s) { machine.waitUntil(until_s); }},
    };
    for (const Case& c : cases) {
        const std::uint64_t pumps = watching.pumps;
        const double cpu = processCpu_s();
        const double start = watching.now_s();
        c.wait(start + 1.0);
        const double took = watching.now_s() - start;
        // A few more for the window's own events and for the pump that ends the wait.
        EXPECT_LE(watching.pumps - pumps, took / c.shortestSleep_s + 5) << c.what;
        EXPECT_LT(processCpu_s() - cpu, 0.25 * took) << c.what;
    }
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramAtItsNextPoll) {
    // Whatever the program is doing when the close comes, polling, pausing on the clock or waiting
    // out a tone, its next pump ends it, long before the wait would have run out: a wait that did not
    // wake for the close would pump again only at its end.
    struct Wait {
        const char* what;
        std::function<void(double until_s)> wait;
    };
    const Wait waits[] = {
        {"polling for input",
         [&](double until_s) {
             while (backend_->now_s() < until_s) {
                 machine_->poll(platform::PollKind::KeyboardEmpty);
                 machine_->poll(platform::PollKind::Mouse);
             }
         }},
        {"a pause on the clock",
         [&](double until_s) {
             while (backend_->now_s() < until_s) platform::Clockseconds();
         }},
        {"waiting for a time", [&](double until_s) { machine_->waitUntil(until_s); }},
    };
    for (const Wait& w : waits) {
        open();
        pollFor(0.2);
        display_->closeWindow(window_);
        const double until = backend_->now_s() + sdltest::kPatience_s;
        try {
            w.wait(until);
            ADD_FAILURE() << w.what << ": the program was not ended";
        } catch (const platform::ProgramEnd& end) {
            EXPECT_EQ(end.status, platform::kExitNormal) << w.what;
            EXPECT_LT(backend_->now_s(), until) << w.what << ": ended only when the wait ran out";
        }
        EXPECT_TRUE(backend_->quitRequested()) << w.what;
        TearDown();
    }
}

TEST_F(WindowTest, TerminationSignalsEndTheProgramAtItsNextWait) {
    for (const int signal : {SIGTERM, SIGINT}) {
        open();
        {
            sdltest::WatchingBackend watching(*backend_);
            platform::Machine machine(watching);
            platform::CurrentMachine current(machine);
            raise(signal);
            try {
                machine.waitUntil(watching.now_s() + sdltest::kPatience_s);
                ADD_FAILURE() << "signal " << signal << " did not end the program";
            } catch (const platform::ProgramEnd& end) {
                EXPECT_EQ(end.status, platform::kExitNormal);
            }
            // The signal came before the wait, so the wait's first look at the events ends it.
            EXPECT_EQ(watching.pumps, 1U) << "signal " << signal;
        }
        TearDown();
    }
}

}  // namespace

