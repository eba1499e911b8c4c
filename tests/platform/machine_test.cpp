// The machine's poll points and waits on the simulated backend: presenting, which polls may idle,
// refresh waits, sounds one after another, and the two ways a program run ends.
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sim/sim_backend.h"
#include "tests/support/end_status_of.h"
#include "tests/support/sim_machine.h"

namespace {

using MachineFixture = testing_support::SimMachineTest;
using testing_support::endStatusOf;

TEST_F(MachineFixture, DrawingBetweenPollsIsPresentedAtMostOncePerRefresh) {
    // 1000 polls of 1 ms with a pixel drawn before each: one second of virtual time.
    for (int i = 0; i < 1000; ++i) {
        platform::Putpixel(i % 640, 0, 15);
        machine.poll(platform::PollKind::Clock);
    }
    EXPECT_GE(backend.presents(), 55u);
    EXPECT_LE(backend.presents(), 61u);
}

TEST_F(MachineFixture, AnUnchangedImageIsNotPresentedAgain) {
    machine.poll(platform::PollKind::Clock);
    const auto first = backend.presents();
    for (int i = 0; i < 500; ++i) machine.poll(platform::PollKind::KeyboardEmpty);
    EXPECT_EQ(backend.presents(), first);
    platform::Setpalette(3, 10, 10, 10);  // a palette write changes what is seen
    machine.waitUntil(backend.now_s() + 0.1);
    EXPECT_EQ(backend.presents(), first + 1);
}

// The simulated backend, with the verdict of every poll on whether the backend may idle after it.
struct QuietLog {
    QuietLog() {
        sim.onPollIdle = [this](bool quiet) {
            verdicts.push_back(quiet);
            times_s.push_back(sim.now_s());
        };
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void forget() {
        verdicts.clear();
        times_s.clear();
    }

    platform::sim::SimBackend sim;
    // One entry per poll: true when it was quiet, and when it was.
    std::vector<bool> verdicts;
    std::vector<double> times_s;
};

// A machine on the log that has presented its first image and sits waiting, with a key due.
struct IdleRig {
    IdleRig() {
        machine.poll(platform::PollKind::Mouse);
        machine.poll(platform::PollKind::Mouse);
        backend.forget();
        backend.sim.scheduleKey(backend.sim.now_s(), {0x50, 0});  // the down arrow
    }
    QuietLog backend;
    platform::Machine machine{backend.sim};
    platform::CurrentMachine current{machine};
};

// The steps of the program's waiting loops.
enum class Step { Pollkey, BiosReadKey, ReadMouse, ReadClock, Draw };

void run(Step step) {
    switch (step) {
        case Step::Pollkey: platform::Pollkey(); break;
        case Step::BiosReadKey: platform::biosReadKey(); break;
        case Step::ReadMouse: {
            platform::MouseRegisters regs{};
            regs.ax = 3;
            platform::mouseCall(regs);
            break;
        }
        case Step::ReadClock: platform::Clockseconds(); break;
        case Step::Draw: platform::Putpixel(10, 10, 15); break;
    }
}

TEST(MachineIdle, PollsAfterAKeyIsTakenAreBusyUntilItsEffectIsDrawnThenQuiet) {
    using enum Step;
    struct Case {
        std::string loop;
        std::vector<Step> steps;
        std::vector<bool> quiet;  // the verdict of each poll the steps make
    };
    const Case cases[] = {
        // The key comes at the keyboard poll and is taken; idling at the mouse poll after it would
        // draw what the key does an idle period late.
        {"key, then mouse", {Pollkey, ReadMouse, Draw, ReadMouse, ReadMouse}, {false, false, false, true}},
        // A question's pass minimum reads the clock before the pass draws again.
        {"key, mouse, clock",
         {Pollkey, ReadMouse, ReadClock, ReadClock, Draw, Pollkey, Pollkey},
         {false, false, false, false, false, true}},
        // The menu reads the mouse first: the key comes at the mouse poll and is taken without one.
        {"mouse, then key", {ReadMouse, Pollkey, ReadMouse, Draw, ReadMouse, ReadMouse}, {false, false, false, true}},
        {"waiting read", {BiosReadKey, ReadMouse, Draw, ReadMouse, ReadMouse}, {false, false, false, true}},
        // The key's effect drawn before the next poll: nothing is left to wait for.
        {"key, drawn at once", {Pollkey, Draw, ReadMouse, ReadMouse, ReadClock}, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        IdleRig rig;
        for (const Step step : c.steps) run(step);
        EXPECT_EQ(rig.backend.verdicts, c.quiet) << c.loop;
        EXPECT_TRUE(rig.machine.keyboard.empty()) << c.loop;
    }
}

TEST(MachineIdle, AKeyThatChangesNothingKeepsThePollsBusyForOneRefreshOnly) {
    IdleRig rig;
    run(Step::Pollkey);
    for (int i = 0; i < 40; ++i) run(Step::ReadMouse);  // 40 ms of virtual time
    const auto& at_s = rig.backend.times_s;
    ASSERT_EQ(at_s.size(), 41u);
    // The key comes at the first poll; the polls after it are busy for one refresh from the first of
    // them, the rest quiet.
    const double quietFrom_s = at_s[1] + rig.backend.sim.refreshPeriod_s();
    std::vector<bool> expected{false};
    for (std::size_t i = 1; i < at_s.size(); ++i) expected.push_back(at_s[i] >= quietFrom_s);
    EXPECT_EQ(rig.backend.verdicts, expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), false), 1 + 17);  // 16.7 ms of 1 ms polls
}

TEST(MachineIdle, WaitingWithoutKeysIsQuietAtEveryPoll) {
    QuietLog backend;
    platform::Machine machine{backend.sim};
    const platform::CurrentMachine current{machine};
    machine.poll(platform::PollKind::Mouse);  // the first image is presented
    backend.forget();
    for (int i = 0; i < 20; ++i) {
        run(Step::Pollkey);
        run(Step::ReadMouse);
        run(Step::ReadClock);
    }
    EXPECT_EQ(backend.verdicts, std::vector<bool>(60, true));
}

TEST_F(MachineFixture, RefreshWaitEndsOnTheNextSixtiethOfASecond) {
    machine.waitUntil(0.0101);
    platform::waitRefresh();
    EXPECT_NEAR(backend.now_s(), 1.0 / 60, 1e-12);
    platform::waitRefresh();
    EXPECT_NEAR(backend.now_s(), 2.0 / 60, 1e-12);
}

TEST_F(MachineFixture, EachSoundStartsWhenTheOneBeforeHasEnded) {
    machine.startSound(440, 22);
    const double afterFirst = backend.now_s();
    machine.startSound(880, 11);
    ASSERT_EQ(backend.tones().size(), 2u);
    EXPECT_EQ(afterFirst, 0.0);  // starting a sound does not wait for it
    EXPECT_DOUBLE_EQ(backend.tones()[1].start_s, backend.tones()[0].end_s());
    EXPECT_DOUBLE_EQ(backend.now_s(), backend.tones()[0].end_s());
}

TEST_F(MachineFixture, EndprogramUnwindsWithItsStatusAndClosesTheFile) {
    platform::Openappend("log.txt");
    EXPECT_EQ(endStatusOf([] { platform::Endprogram(); }), platform::kExitNormal);
    EXPECT_FALSE(machine.files.isOpen());
}

TEST_F(MachineFixture, FatalStopPrintsEachLineOfItsMessageAndEndsWithStatus1) {
    EXPECT_EQ(endStatusOf([] { platform::fatalStop("File not found\ntest4.TXT"); }), platform::kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"File not found", "test4.TXT"}));
    EXPECT_EQ(machine.console.row(), 2);
}

}  // namespace
