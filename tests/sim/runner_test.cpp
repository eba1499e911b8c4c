// Scripted runs on the simulated machine with small programs of the tests' own: when `wait` sees the
// program waiting for input, `type` and `sleep`, screenshots, the tone log, the printed lines, the
// clock and the mouse driver, and the status each way a run can end.
#include "platform/sim/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/sim/png.h"
#include "platform/sim/sim_backend.h"
#include "tests/support/temp_dir.h"
#include "platform/sim/options.h"
#include "platform/sim/script.h"
#include "platform/sim/tone_log.h"

namespace {

using platform::KeyPair;
using platform::Machine;
namespace keys = platform::keys;
using simrun::RunOutcome;

// A key as the program received it, and the virtual time it got it at.
struct Received {
    std::uint8_t character = 0;
    std::uint8_t scan = 0;
    double at_s = 0;
};

struct ScriptedRun {
    RunOutcome outcome;
    std::string printed;
};

ScriptedRun run(const std::string& script, const simrun::Program& program, simrun::RunOptions options = {}) {
    std::ostringstream printed;
    options.printed = &printed;
    ScriptedRun result;
    result.outcome = simrun::runScript(simrun::parseScript(script), program, options);
    result.printed = printed.str();
    return result;
}

// Waits for each key with the BIOS call, as a blocked reader; prints its character, ends on Esc and
// stops with the fatal message on "F".
simrun::Program blockedReader(std::vector<Received>& got) {
    return [&got](Machine& m) {
        for (;;) {
            const KeyPair key = platform::biosReadKey();
            got.push_back({key.character, key.scan, m.backend.now_s()});
            if (key.character == keys::character::kEsc) return 0;
            if (key.character == 'F') platform::fatalStop("fatal");
            platform::Printline(std::string(1, static_cast<char>(key.character)));
        }
    };
}

// Polls the keyboard and the mouse without pause, as the menu does. It animates (a pixel, or a
// palette entry) for the first animate_s seconds and again for as long after every key; Esc ends it.
simrun::Program pollingReader(std::vector<Received>& got, double animate_s, bool byPalette = false) {
    return [&got, animate_s, byPalette](Machine& m) {
        double animateUntil_s = animate_s;
        for (int frame = 0;; ++frame) {
            if (m.backend.now_s() < animateUntil_s) {
                if (byPalette) platform::Setpalette(6, frame % 64, 0, 0);
                else platform::Putpixel(frame % 640, 10, 1 + frame % 15);
            }
            const std::string key = platform::Pollkey();
            platform::MouseRegisters regs{.ax = 3};
            platform::mouseCall(regs);
            if (key.empty()) continue;
            got.push_back({static_cast<std::uint8_t>(key[0]), 0, m.backend.now_s()});
            if (key[0] == keys::character::kEsc) return 0;
            animateUntil_s = m.backend.now_s() + animate_s;
        }
    };
}

TEST(SimrunWait, EndsAtABlockedKeyRead) {
    std::vector<Received> got;
    const ScriptedRun r = run("wait\nkey a\nwait\nkey Esc\n", blockedReader(got));
    EXPECT_EQ(r.outcome.status, 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].character, 'a');
    EXPECT_EQ(got[1].character, keys::kEsc.character);
    EXPECT_EQ(got[1].scan, keys::kEsc.scan);
    EXPECT_LT(got[1].at_s, 0.01);  // a blocked reader waits at once: no quiet time needed
    EXPECT_EQ(r.printed, "a\n");
}

TEST(SimrunWait, NeedsAQuarterSecondOfQuietKeyboardPolls) {
    // Nothing drawn: the wait ends a quarter of a second after the polling began.
    std::vector<Received> quiet;
    EXPECT_EQ(run("wait\nkey Esc\n", pollingReader(quiet, 0)).outcome.status, 0);
    ASSERT_EQ(quiet.size(), 1u);
    EXPECT_GE(quiet[0].at_s, 0.25);
    EXPECT_LT(quiet[0].at_s, 0.26);

    // While the program keeps drawing, or changing the palette, it is not waiting for input yet.
    for (const bool byPalette : {false, true}) {
        std::vector<Received> got;
        EXPECT_EQ(run("wait\nkey Esc\n", pollingReader(got, 2.0, byPalette)).outcome.status, 0);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_GE(got[0].at_s, 2.25) << (byPalette ? "palette" : "pixels");
        EXPECT_LT(got[0].at_s, 2.27) << (byPalette ? "palette" : "pixels");
    }
}

TEST(SimrunWait, KeyboardPollsAcrossAPauseOnTheClockAreNotAWait) {
    // The program looks at the keyboard for a moment, then pauses a second on the clock with
    // nothing drawn, then polls for good: only the last stretch counts as waiting.
    std::vector<Received> got;
    const simrun::Program program = [&got](Machine& m) {
        while (m.backend.now_s() < 0.05) platform::Pollkey();
        const double start = platform::Clockseconds();
        while (platform::Clockseconds() < start + 1.0) {
        }
        const double quietFrom_s = m.backend.now_s();
        for (;;) {
            const std::string key = platform::Pollkey();
            if (!key.empty()) {
                got.push_back({static_cast<std::uint8_t>(key[0]), 0, m.backend.now_s() - quietFrom_s});
                return 0;
            }
        }
    };
    EXPECT_EQ(run("wait\nkey x\n", program).outcome.status, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_GE(got[0].at_s, 0.25);
    EXPECT_LT(got[0].at_s, 0.26);
}

TEST(SimrunType, WaitsBeforeEachCharacter) {
    // The program draws for half a second at its start and after each key; each character comes a
    // quarter of a second after the drawing stops.
    std::vector<Received> got;
    const ScriptedRun r = run("type a b\nwait\nkey Esc\n", pollingReader(got, 0.5));
    EXPECT_EQ(r.outcome.status, 0);
    ASSERT_EQ(got.size(), 4u);
    const std::string typed = {static_cast<char>(got[0].character), static_cast<char>(got[1].character),
                               static_cast<char>(got[2].character)};
    EXPECT_EQ(typed, "a b");
    EXPECT_GE(got[0].at_s, 0.75);
    EXPECT_LT(got[0].at_s, 0.77);
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_GE(got[i].at_s - got[i - 1].at_s, 0.75) << "key " << i;
        EXPECT_LT(got[i].at_s - got[i - 1].at_s, 0.77) << "key " << i;
    }
}

TEST(SimrunType, GivesABlockedReaderOneCharacterAtATime) {
    std::vector<Received> got;
    const ScriptedRun r = run("type ә #\nkey Esc\n", blockedReader(got));
    EXPECT_EQ(r.outcome.status, 0);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].character, 0xF8);
    EXPECT_EQ(got[1].character, ' ');
    EXPECT_EQ(got[2].character, '#');
    EXPECT_EQ(got[3].character, keys::character::kEsc);
    for (const auto& key : {got[0], got[1], got[2]}) EXPECT_EQ(key.scan, 0);
    EXPECT_EQ(r.printed, "ә\n \n#\n");  // printed back in UTF-8
}

TEST(SimrunSleep, LetsVirtualTimePass) {
    std::vector<Received> got;
    EXPECT_EQ(run("sleep 2.5\nkey a\nsleep 0.5\nkey Esc\n", blockedReader(got)).outcome.status, 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_GE(got[0].at_s, 2.5);
    EXPECT_LT(got[0].at_s, 2.51);
    EXPECT_GE(got[1].at_s - got[0].at_s, 0.5);
    EXPECT_LT(got[1].at_s - got[0].at_s, 0.51);
}

TEST(SimrunEnd, StatusOfEachWayARunEnds) {
    struct Case {
        const char* name;
        const char* script;
        double limit_s;
        int status;
        std::string printed;
        int line;
    };
    const Case cases[] = {
        {"the program's own end", "key a\nkey Esc\n", 3600, 0, "a\n", 0},
        {"a fatal stop", "key a\nkey F\n", 3600, 1, "a\nfatal\n", 0},
        {"the limit", "key a\nend\n", 2.0, simrun::kExitLimit, "a\n", 2},
        {"the limit in a sleep", "sleep 10\nkey Esc\n", 2.0, simrun::kExitLimit, "", 1},
        {"the script ran out", "key a\nkey b\n", 3600, simrun::kExitScriptOut, "a\nb\n", 0},
        {"an empty script", "# nothing\n", 3600, simrun::kExitScriptOut, "", 0},
    };
    for (const auto& c : cases) {
        std::vector<Received> got;
        const ScriptedRun r = run(c.script, blockedReader(got), {.limit_s = c.limit_s});
        EXPECT_EQ(r.outcome.status, c.status) << c.name;
        EXPECT_EQ(r.printed, c.printed) << c.name;
        EXPECT_EQ(r.outcome.line, c.line) << c.name;
        EXPECT_FALSE(r.outcome.unfinished) << c.name;
        if (c.status == simrun::kExitLimit) {
            EXPECT_GT(r.outcome.end_s, c.limit_s) << c.name;
            EXPECT_LT(r.outcome.end_s, c.limit_s + 0.01) << c.name;
        }
    }
}

TEST(SimrunEnd, APollingProgramIsStoppedWhenTheScriptRunsOut) {
    std::vector<Received> got;
    const ScriptedRun r = run("wait\nkey a\n", pollingReader(got, 0.5));
    EXPECT_EQ(r.outcome.status, simrun::kExitScriptOut);
    ASSERT_EQ(got.size(), 1u);
    // It was let run until it had drawn for half a second and then polled quietly for a quarter.
    EXPECT_GE(r.outcome.end_s - got[0].at_s, 0.75);
    EXPECT_LT(r.outcome.end_s - got[0].at_s, 0.77);
}

TEST(SimrunEnd, AProgramThatEndsEarlyLeavesTheScriptUnfinished) {
    std::vector<Received> got;
    const ScriptedRun early = run("key Esc\nwait\nkey a\n", blockedReader(got));
    EXPECT_EQ(early.outcome.status, 0);
    EXPECT_TRUE(early.outcome.unfinished);
    EXPECT_EQ(early.outcome.line, 2);

    const ScriptedRun atEnd = run("key Esc\nend\n", blockedReader(got));  // what `end` is for
    EXPECT_EQ(atEnd.outcome.status, 0);
    EXPECT_FALSE(atEnd.outcome.unfinished);
}

TEST(SimrunShot, WritesTheScreenAsAnIndexedPng) {
    testing_support::TempDir folder;
    std::string expected;
    const simrun::Program program = [&expected](Machine& m) {
        platform::Fillbox(100, 100, 300, 200, 12);
        platform::Setpalette(12, 10, 20, 30);
        platform::Waitkey();
        expected = platform::sim::encodeIndexedPng(m.screen);
        return 0;
    };
    const std::string script = "wait\nshot " + (folder / "screen one.png").string() + "\nkey Esc\n";
    EXPECT_EQ(run(script, program).outcome.status, 0);
    const std::string written = folder.read("screen one.png");
    EXPECT_EQ(written.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(written, expected);
}

TEST(SimrunShot, AShotThatCannotBeWrittenStopsTheRunAtItsLine) {
    testing_support::TempDir folder;
    std::vector<Received> got;
    const std::string script = "key a\nwait\nshot " + (folder / "missing" / "x.png").string() + "\nkey Esc\n";
    const ScriptedRun r = run(script, blockedReader(got));
    EXPECT_EQ(r.outcome.status, simrun::kExitBadUsage);
    EXPECT_EQ(r.outcome.line, 3);
    EXPECT_NE(r.outcome.message.find("x.png"), std::string::npos) << r.outcome.message;
    EXPECT_EQ(r.printed, "a\n");
}

TEST(SimrunTones, EachSoundIsALineOfTheLog) {
    std::ostringstream tones;
    bool keptInMemory = true;
    const simrun::Program program = [&keptInMemory](Machine& m) {
        platform::Playtone(440, 1);    // one tick: 22 units from 0
        platform::Beep();              // 800 Hz for 100 units, behind it at 1/18.2 s
        platform::Playtone(0, 0.5);    // a silence of 11 units at (1 + 100/22) / 18.2 s
        keptInMemory = !dynamic_cast<platform::sim::SimBackend&>(m.backend).tones().empty();
        return 0;
    };
    EXPECT_EQ(run("end\n", program, {.tones = &tones}).outcome.status, 0);
    EXPECT_EQ(tones.str(), "0.0000\t440\t22\n0.0549\tbeep\t100\n0.3047\t0\t11\n");
    EXPECT_FALSE(keptInMemory);  // streamed, so a day-long run does not pile them up
}

TEST(SimrunTones, LineFormat) {
    using platform::Tone;
    EXPECT_EQ(simrun::toneLine(Tone{.start_s = 1.23456, .frequency_hz = 800, .duration_units = 100, .beep = true}),
              "1.2346\tbeep\t100");
    EXPECT_EQ(simrun::toneLine(Tone{.start_s = 3599.5, .frequency_hz = 5322, .duration_units = 2}),
              "3599.5000\t5322\t2");
    EXPECT_EQ(simrun::toneLine(Tone{.start_s = 0.00004, .frequency_hz = 0, .duration_units = 11}), "0.0000\t0\t11");
}

TEST(SimrunPrinted, LinesGoOutAsTheyArePrinted) {
    std::ostringstream printed;
    std::string seenDuringRun;
    const simrun::Program program = [&](Machine&) {
        platform::Printline("one");
        platform::Pollkey();  // the next poll point
        seenDuringRun = printed.str();
        platform::Printline("two");
        return 0;
    };
    const RunOutcome outcome = simrun::runScript({}, program, {.printed = &printed});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(seenDuringRun, "one\n");
    EXPECT_EQ(printed.str(), "one\ntwo\n");  // also the line printed after the last poll
}

TEST(SimrunMachine, ClockStartsAtTheGivenTimeOfDay) {
    const simrun::Program program = [](Machine&) {
        platform::Printline(platform::Numbertext(platform::Clockseconds()));
        return 0;
    };
    EXPECT_EQ(run("end\n", program).printed, " 28800\n");  // 08:00:00 unless told
    const auto commandLine = simrun::parseCommandLine({"--clock", "09:30:15", "s.sim"});
    EXPECT_EQ(run("end\n", program, {.startTimeOfDay_s = commandLine.startTimeOfDay_s}).printed, " 34215\n");
}

TEST(SimrunMachine, NoMouseMeansNoDriver) {
    const simrun::Program program = [](Machine&) {
        platform::MouseRegisters regs{.ax = 0};
        platform::mouseCall(regs);  // reset: AX = FFFFh when a driver is there, untouched without
        platform::Printline(regs.ax == 0xFFFF ? "driver" : "none");
        return 0;
    };
    EXPECT_EQ(run("end\n", program).printed, "driver\n");
    EXPECT_EQ(run("end\n", program, {.mouseDriver = false}).printed, "none\n");
}

TEST(SimrunMachine, MouseCommandsMoveAndPressAtOnce) {
    std::vector<std::string> seen;
    const simrun::Program program = [&seen](Machine&) {
        for (;;) {
            // The key first, then the mouse, so a key that ends the loop is seen with the state after it.
            const std::string key = platform::Pollkey();
            platform::MouseRegisters regs{.ax = 3};
            platform::mouseCall(regs);
            if (regs.bx != 0 || !key.empty()) {
                seen.push_back(std::to_string(regs.cx) + "," + std::to_string(regs.dx) + " " + std::to_string(regs.bx));
                if (!key.empty()) return 0;
            }
        }
    };
    const ScriptedRun r = run("wait\nmouse 17 400\npress right\nsleep 0.01\nrelease right\npress left\n"
                      "sleep 0.01\nrelease left\nkey Esc\n",
                      program);
    EXPECT_EQ(r.outcome.status, 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "17,400 2");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "17,400 1"), seen.end());
    EXPECT_EQ(seen.back(), "17,400 0");  // the Esc came after the left button was up
}

TEST(SimrunMachine, TheProgramFindsItsFilesInTheGivenFolder) {
    testing_support::TempDir folder;
    folder.write("test4.TXT", "hello\r\n");
    const simrun::Program program = [](Machine&) {
        platform::Openread("test4.TXT");
        platform::Printline(platform::Readline());
        platform::Closefile();
        return 0;
    };
    EXPECT_EQ(run("end\n", program, {.directory = folder.path()}).printed, "hello\n");
}

}  // namespace
