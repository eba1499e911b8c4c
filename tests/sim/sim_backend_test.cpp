// The simulated machine: its virtual clock, scripted input, the time of day, the run limit, and what
// it records of sounds, printed lines and presented images.
#include "platform/sim/sim_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "tests/support/end_status_of.h"
#include "tests/support/lock_holder.h"
#include "tests/support/sim_machine.h"

namespace {

using platform::KeyPair;
using platform::Machine;
using platform::PollKind;
using platform::sim::MouseButton;
using platform::sim::SimBackend;
using platform::sim::SimLimitReached;
using platform::sim::SimOptions;

using Sim = testing_support::SimMachine;

TEST(SimClock, EachPollTakesOneFixedStep) {
    for (const double step_s : {0.001, 0.004}) {
        Sim sim({.pollStep_s = step_s});
        EXPECT_EQ(sim.backend.now_s(), 0.0);
        for (int i = 1; i <= 25; ++i) {
            sim.machine.poll(PollKind::KeyboardEmpty);
            EXPECT_NEAR(sim.backend.now_s(), i * step_s, 1e-12) << "poll " << i;
        }
    }
}

TEST(SimClock, AWaitJumpsToItsEndInAFewPumps) {
    Sim sim;
    int pumps = 0;
    sim.backend.onPump = [&](SimBackend&, PollKind) { ++pumps; };
    sim.machine.waitUntil(2.5);
    EXPECT_EQ(sim.backend.now_s(), 2.5);
    EXPECT_LE(pumps, 3);  // not 2500 steps of a millisecond
    sim.machine.waitUntil(1.0);  // a time already past returns at once
    EXPECT_EQ(sim.backend.now_s(), 2.5);
}

TEST(SimClock, AnIdleEndsEarlyWhenInputFallsDue) {
    Sim sim;
    sim.backend.scheduleKey(1.25, platform::keys::kSpace);
    sim.backend.idleUntil(5.0);
    EXPECT_EQ(sim.backend.now_s(), 1.25);
    // The key is due but not yet delivered: idling again does not move the clock past it.
    sim.backend.idleUntil(5.0);
    EXPECT_EQ(sim.backend.now_s(), 1.25);
    sim.backend.pump(sim.machine.keyboard, sim.machine.mouse, PollKind::Clock);
    EXPECT_EQ(sim.machine.keyboard.size(), 1u);
    EXPECT_FALSE(sim.backend.inputPending());
    sim.backend.idleUntil(5.0);
    EXPECT_EQ(sim.backend.now_s(), 5.0);
}

TEST(SimClock, ALongWaitDeliversInputAtItsTime) {
    Sim sim;
    sim.backend.scheduleMouseMove(0.75, 50, 60);
    std::vector<double> pumps_s;
    sim.backend.onPump = [&](SimBackend& b, PollKind) { pumps_s.push_back(b.now_s()); };
    sim.machine.waitUntil(3.0);
    EXPECT_EQ(sim.backend.now_s(), 3.0);  // a clock wait runs to its end whatever arrives
    EXPECT_NE(std::find(pumps_s.begin(), pumps_s.end(), 0.75), pumps_s.end()) << "no pump at 0.75 s";
    EXPECT_EQ(sim.machine.mouse.x(), 50);
    EXPECT_EQ(sim.machine.mouse.y(), 60);
}

TEST(SimInput, KeysArriveInTimeOrderAndEqualTimesInScheduleOrder) {
    Sim sim;
    const KeyPair a = platform::keys::letterKey('a'), b = platform::keys::letterKey('b'),
                  c = platform::keys::letterKey('c'), up = platform::keys::kUp;
    sim.backend.scheduleKey(0.0105, b);
    sim.backend.scheduleKey(0.0035, a);
    sim.backend.scheduleKey(0.0105, c);
    sim.backend.scheduleKey(0.0205, up);
    EXPECT_DOUBLE_EQ(sim.backend.nextInput_s(), 0.0035);

    struct Arrival {
        KeyPair key;
        double time_s;
    };
    std::vector<Arrival> arrivals;
    while (sim.backend.now_s() < 0.03) {
        const double pollTime_s = sim.backend.now_s();
        sim.machine.poll(PollKind::KeyboardEmpty);
        while (const auto key = sim.machine.keyboard.take()) arrivals.push_back({*key, pollTime_s});
    }
    ASSERT_EQ(arrivals.size(), 4u);
    const KeyPair order[] = {a, b, c, up};
    const double due_s[] = {0.0035, 0.0105, 0.0105, 0.0205};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(arrivals[i].key, order[i]) << "arrival " << i;
        // Delivered at the first poll at or after its time, a poll step at most behind it.
        EXPECT_GE(arrivals[i].time_s, due_s[i]);
        EXPECT_LT(arrivals[i].time_s, due_s[i] + 0.001 + 1e-9);
    }
    EXPECT_FALSE(sim.backend.inputPending());
}

TEST(SimInput, ButtonsStayAsScheduledUntilTheNextChange) {
    Sim sim;
    // Half-way between the millisecond pumps, so rounding of the clock cannot move a change.
    sim.backend.scheduleButton(0.0015, MouseButton::Left, true);
    sim.backend.scheduleButton(0.0035, MouseButton::Right, true);
    sim.backend.scheduleButton(0.0055, MouseButton::Left, false);
    const std::uint16_t expected[] = {0, 0, 1, 1, 3, 3, 2, 2, 2, 2};  // buttons after each pump
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        sim.backend.pump(sim.machine.keyboard, sim.machine.mouse, PollKind::Mouse);
        EXPECT_EQ(sim.machine.mouse.buttons(), expected[i]) << "at " << sim.backend.now_s() << " s";
        sim.backend.pollIdle(true);
    }
}

TEST(SimTimeOfDay, StartsAsSetAndRunsOnPastMidnight) {
    Sim sim({.startTimeOfDay_s = 23 * 3600 + 59 * 60 + 59.5});
    EXPECT_DOUBLE_EQ(sim.backend.timeOfDay_s(), 86399.5);
    sim.machine.waitUntil(0.4);
    EXPECT_NEAR(sim.backend.timeOfDay_s(), 86399.9, 1e-9);
    sim.machine.waitUntil(1.0);
    EXPECT_NEAR(sim.backend.timeOfDay_s(), 0.5, 1e-9);
}

TEST(SimTimeOfDay, DefaultsToEightInTheMorning) {
    Sim sim;
    EXPECT_EQ(sim.backend.timeOfDay_s(), 8 * 3600.0);
}

TEST(SimTimeOfDay, ClocksecondsWrapsToZeroAtMidnight) {
    Sim sim({.startTimeOfDay_s = 86399.5});
    const double before = platform::Clockseconds();
    EXPECT_NEAR(before, 86399.5, 0.005);
    sim.machine.waitUntil(1.0);
    const double after = platform::Clockseconds();
    EXPECT_NEAR(after, 0.5, 0.005);
    EXPECT_LT(after, before);  // why a pause that spans midnight must not wait for the clock to catch up
}

TEST(SimLimit, PassingTheLimitStopsTheRun) {
    Sim sim({.limit_s = 1.0});
    sim.machine.waitUntil(1.0);  // reaching the limit itself is allowed
    EXPECT_THROW(sim.machine.waitUntil(1.5), SimLimitReached);

    Sim polling({.pollStep_s = 0.01, .limit_s = 0.1});
    int polls = 0;
    EXPECT_THROW(
        for (;;) {
            polling.machine.poll(PollKind::KeyboardBlocked);
            ++polls;
        },
        SimLimitReached);
    EXPECT_GE(polls, 9);
    EXPECT_LE(polls, 11);

    Sim raised({.limit_s = 1.0});
    raised.backend.setLimit(10.0);
    EXPECT_NO_THROW(raised.machine.waitUntil(5.0));
}

// What the program waits for outside the machine (another program's lock) comes in real time: each
// such wait takes at least its time on the wall clock, moves the virtual clock by as much, and is
// left out of the limit, which counts the program's own time. Without real time they pass at once
// and count, as every other wait does.
TEST(SimLimit, WaitsForTheOutsideTakeTheirRealTimeAndAreNotCounted) {
    Sim sim({.limit_s = 0.1});
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) sim.machine.waitOutside(0.05);
    const double real_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(real_s, 0.2);
    EXPECT_NEAR(sim.backend.now_s(), 0.2, 1e-9);
    EXPECT_EQ(sim.backend.outsideWaits(), 4u);
    EXPECT_NEAR(sim.backend.outsideWaited_s(), 0.2, 1e-9);
    EXPECT_NO_THROW(sim.machine.waitUntil(0.3 - 1e-6)) << "0.1 s of the program's own";
    EXPECT_THROW(sim.machine.waitUntil(0.31), SimLimitReached);

    Sim virtualOnly({.limit_s = 0.1, .outsideInRealTime = false});
    virtualOnly.machine.waitOutside(0.05);
    EXPECT_NEAR(virtualOnly.backend.now_s(), 0.05, 1e-9);
    EXPECT_THROW(virtualOnly.machine.waitOutside(0.1), SimLimitReached);
}

// A request to end that comes during such a wait (SIGTERM, Ctrl+C) ends the program at the next
// poll, as closing the window does, instead of the process; afterwards the signals do what they did.
TEST(SimOutside, ATerminationSignalDuringTheWaitEndsTheProgramAtItsNextPoll) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    Sim sim;
    sim.machine.waitOutside(0.01);  // caught from here on, until the program goes on by itself
    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::raise(SIGTERM);
    });
    std::optional<int> status;
    for (int i = 0; i < 200 && !status; ++i) status = testing_support::endStatusOf([&] { sim.machine.waitOutside(0.05); });
    signaller.join();
    EXPECT_EQ(status, platform::kExitNormal);
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL) << "the process's own handling is back";
    EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);
    sim.machine.waitOutside(0.01);  // caught again, then let go as the program goes on
    sim.machine.poll(PollKind::KeyboardEmpty);
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
}

TEST(SimSound, TonesAreLoggedBackToBack) {
    Sim sim;
    std::vector<platform::Tone> heard;
    sim.backend.onTone = [&](const platform::Tone& t) { heard.push_back(t); };
    sim.machine.waitUntil(0.5);
    sim.machine.startSound(440, 220);
    sim.machine.startSound(0, 22);
    sim.machine.startSound(880, 44);
    const auto& tones = sim.backend.tones();
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones, heard);
    EXPECT_EQ(tones[0].start_s, 0.5);
    EXPECT_EQ(tones[0].frequency_hz, 440);
    EXPECT_EQ(tones[0].duration_units, 220);
    EXPECT_EQ(tones[1].frequency_hz, 0);
    EXPECT_EQ(tones[2].frequency_hz, 880);
    for (std::size_t i = 1; i < tones.size(); ++i) {
        EXPECT_DOUBLE_EQ(tones[i].start_s, tones[i - 1].end_s()) << "tone " << i;
    }
    // The last tone is started, not finished: the program runs on while it sounds.
    EXPECT_DOUBLE_EQ(sim.backend.now_s(), tones[2].start_s);
}

TEST(SimSound, WithoutTheLogTonesStillReachTheListener) {
    Sim sim({.keepTones = false});
    int heard = 0;
    sim.backend.onTone = [&](const platform::Tone&) { ++heard; };
    sim.machine.startSound(440, 22);
    sim.machine.startSound(660, 22);
    EXPECT_TRUE(sim.backend.tones().empty());
    EXPECT_EQ(heard, 2);
}

TEST(SimPrinted, LinesAreKeptAsUtf8) {
    using namespace platform::literals;
    Sim sim;
    sim.backend.printed("Ошибка чтения файла шрифтов"_cp);
    sim.backend.printed("Әә өү җң һ"_cp);
    sim.backend.printed("");
    const std::vector<std::string> expected = {"Ошибка чтения файла шрифтов", "Әә өү җң һ", ""};
    EXPECT_EQ(sim.backend.printedLines(), expected);
}

TEST(SimPresent, DrawingIsPresentedAtMostOncePerSixtiethOfASecond) {
    Sim sim;
    std::vector<double> presents_s;
    auto pollAndWatch = [&] {
        const auto before = sim.backend.presents();
        sim.machine.poll(PollKind::Clock);
        if (sim.backend.presents() != before) presents_s.push_back(sim.backend.now_s());
    };
    for (int i = 0; i < 500; ++i) {  // half a second of polls with a pixel drawn before each
        sim.machine.screen.putPixel(i % 640, 10, 1 + i % 15);
        pollAndWatch();
    }
    ASSERT_GE(presents_s.size(), 28u);
    EXPECT_LE(presents_s.size(), 31u);
    for (std::size_t i = 1; i < presents_s.size(); ++i) {
        EXPECT_GE(presents_s[i] - presents_s[i - 1], 1.0 / 60 - 1e-9) << "present " << i;
    }

    // Once drawing stops, the last change is still shown, once.
    const auto drawn = presents_s.size();
    for (int i = 0; i < 200; ++i) pollAndWatch();
    EXPECT_EQ(presents_s.size(), drawn + 1);
}

}  // namespace
