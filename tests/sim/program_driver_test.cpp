// The tests' program driver on small programs of its own: a step at each wait that belemchek-sim
// sees, a picture of every wait, a click seen by one read of the mouse, a key and a click read in
// one pass in either order, and the stop when the program waits after the script.
#include "tests/support/program_driver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/keycodes.h"
#include "platform/machine.h"
#include "tests/support/sim_machine.h"

namespace {

using testing_support::InputScript;
using testing_support::ProgramDriver;
using testing_support::SimMachine;

bool leftDown() {
    platform::MouseRegisters regs{.ax = 3};
    platform::mouseCall(regs);
    return (regs.bx & 1U) != 0;
}

// Waits for keys in the BIOS read and puts a white pixel in the top row for each until a "q".
void echoKeys() {
    for (int n = 0;; ++n) {
        if (platform::biosReadKey().character == 'q') return;
        platform::Putpixel(n, 0, 15);
    }
}

TEST(ProgramDriver, GivesOneStepAtEachWaitAndPicturesEveryWait) {
    {
        SimMachine sim;
        ProgramDriver driver(sim.backend, sim.machine, InputScript().type("ab").as("b").type("q"));
        EXPECT_TRUE(driver.run(echoKeys));
        EXPECT_TRUE(driver.done());
        ASSERT_EQ(driver.waits(), 3U);
        EXPECT_EQ(driver.pictures()[0].screen.pixel(0, 0), 0);
        EXPECT_EQ(driver.at("b").screen.pixel(0, 0), 15);
        EXPECT_EQ(driver.at("b").screen.pixel(1, 0), 0);
        EXPECT_EQ(driver.after("b").screen.pixel(1, 0), 15);
    }
    // The script runs out: the program is stopped at its next wait, which is pictured too.
    SimMachine sim;
    ProgramDriver driver(sim.backend, sim.machine, InputScript().type("a").as("a"));
    EXPECT_FALSE(driver.run(echoKeys));
    ASSERT_EQ(driver.waits(), 2U);
    EXPECT_EQ(driver.after("a").screen.pixel(0, 0), 15);
    EXPECT_THROW((void)driver.after("no such step"), std::out_of_range);
}

// A program that keeps drawing while it reads the keyboard is busy, not waiting; a pause lets the
// program run on before the next step.
TEST(ProgramDriver, WaitsAreTheQuietOnesAndAPauseComesBetween) {
    SimMachine sim;
    const auto animateThenPoll = [&] {
        for (int n = 0;; ++n) {
            if (platform::Pollkey() == "q") return;
            if (sim.backend.now_s() < 1.0) platform::Putpixel(n % 640, 1, n % 16);
        }
    };
    ProgramDriver driver(sim.backend, sim.machine, InputScript().pause(2.0).type("q"));
    EXPECT_TRUE(driver.run(animateThenPoll));
    ASSERT_EQ(driver.waits(), 2U);
    // Quiet from the last pixel drawn, just before 1 s (a poll takes 1 ms).
    EXPECT_GE(driver.pictures()[0].time_s, 0.998 + simrun::InputWait::kQuiet_s);
    EXPECT_GE(driver.pictures()[1].time_s, driver.pictures()[0].time_s + 2.0);
}

TEST(ProgramDriver, AClickIsSeenByOneReadOfTheMouseAndAHoldForItsTime) {
    int downReads = 0;
    const auto countDownReads = [&] {
        for (;;) {
            downReads += leftDown() ? 1 : 0;
            if (platform::Pollkey() == "q") return;
        }
    };
    {
        SimMachine sim;
        ProgramDriver driver(sim.backend, sim.machine, InputScript().click(10, 20).type("q"));
        EXPECT_TRUE(driver.run(countDownReads));
        EXPECT_EQ(downReads, 1);
        EXPECT_EQ(sim.machine.mouse.x(), 10);
        EXPECT_EQ(sim.machine.mouse.y(), 20);
    }
    downReads = 0;
    SimMachine sim;
    ProgramDriver driver(sim.backend, sim.machine,
                         InputScript().hold(10, 20, platform::sim::MouseButton::Left, 0.5).type("q"));
    EXPECT_TRUE(driver.run(countDownReads));
    // A pass of two polls takes 2 ms of virtual time.
    EXPECT_GE(downReads, 200);
    EXPECT_LE(downReads, 260);
}

// The key held comes again every 30 ms for as long as it is held.
TEST(ProgramDriver, AHeldKeyRepeats) {
    SimMachine sim;
    int taken = 0;
    ProgramDriver driver(sim.backend, sim.machine, InputScript().hold(platform::keys::kDown, 0.3).type("q"));
    EXPECT_TRUE(driver.run([&] {
        for (;;) {
            const std::string key = platform::Pollkey();
            if (key == "q") return;
            taken += key.empty() ? 0 : 1;
        }
    }));
    EXPECT_EQ(taken, 10);
}

// Whether the program reads the keyboard or the mouse first in a pass, the mixed steps put the key
// and the press into the same pass.
TEST(ProgramDriver, AKeyAndAClickAreReadInOnePassWhicheverComesFirst) {
    for (const bool keyboardFirst : {true, false}) {
        SCOPED_TRACE(keyboardFirst ? "keyboard first" : "mouse first");
        SimMachine sim;
        InputScript script;
        if (keyboardFirst) {
            script.keyThenClick(platform::keys::kEnter, 5, 5);
        } else {
            script.clickThenKey(5, 5, platform::keys::kEnter);
        }
        ProgramDriver driver(sim.backend, sim.machine, script);
        bool both = false;
        EXPECT_TRUE(driver.run([&] {
            for (;;) {
                std::string key;
                bool down = false;
                if (keyboardFirst) {
                    key = platform::Pollkey();
                    down = leftDown();
                } else {
                    down = leftDown();
                    key = platform::Pollkey();
                }
                if (key.empty() && !down) continue;
                both = key == "\r" && down;
                return;
            }
        }));
        EXPECT_TRUE(both);
    }
}

}  // namespace
