// belemchek-sim while another program holds the results log for two seconds of real time: it waits
// those seconds in real time on the wall clock, idling, not spinning, looks again a few times, and
// then writes the whole record; its virtual time limit counts the program's own time, not this wait.
// Seconds of real time each, so under a label of their own (realtime), out of the fast loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "platform/paths.h"
#include "quiz/program.h"
#include "tests/sim/sim_command.h"
#include "tests/support/child_process.h"
#include "tests/support/lock_holder.h"
#include "tests/support/processor_time.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_dir.h"
#include "platform/sim/runner.h"
#include "platform/sim/script.h"

namespace {

namespace fs = std::filesystem;
using testing_support::putProgramFiles;
using simrun_testing::kSim;
using testing_support::kPatience_s;
using testing_support::monotonic_s;

constexpr double kHold_s = 2.0;
constexpr double kRetry_s = 0.2;        // how often the program looks at the lock again
constexpr double kMostProcessor_s = 0.5;  // a small share of the hold, whatever else the machine runs
const std::string kEarlier = "earlier\r\n";

// The start times in a tone log (virtual seconds, the first field of each line).
std::vector<double> toneStarts(const std::string& log) {
    std::vector<double> starts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) starts.push_back(std::stod(line.substr(0, line.find('\t'))));
    return starts;
}

// A folder with the program's files, the whole test's script and an earlier record in the log.
fs::path programFolder(const testing_support::TempDir& folder) {
    putProgramFiles(folder.path(), simrun_testing::oneQuestionBank());
    folder.write("whole.sim", simrun_testing::kWholeTest);
    folder.write("rezf.txt", kEarlier);
    return folder.path();
}

TEST(SimLockWait, HeldTwoSecondsTheRecordIsWrittenWholeAfterAFewLooksOnLittleProcessorTime) {
    // The same test with the log free: what the record and the sounds are.
    const testing_support::TempDir free;
    testing_support::ProcessOptions freeOptions;
    freeOptions.directory = programFolder(free);
    const auto freeRun = testing_support::runCommand({platform::utf8Of(kSim), "--tones", "tones.txt", "whole.sim"}, freeOptions);
    ASSERT_EQ(freeRun.status, 0) << freeRun.errors;
    const std::string record = free.read("rezf.txt").substr(kEarlier.size());
    ASSERT_FALSE(record.empty());

    const testing_support::TempDir held;
    testing_support::ProcessOptions options;
    options.directory = programFolder(held);
    testing_support::LockHolder holder(held / "rezf.txt");
    const double start_s = monotonic_s();
    testing_support::ChildProcess sim({platform::utf8Of(kSim), "--tones", "tones.txt", "whole.sim"}, options);
    const double deadline = start_s + kPatience_s;
    while (sim.output().empty() && sim.running() && monotonic_s() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(sim.output(), simrun_testing::kHeldNotice + "\n") << sim.errors();
    // The program is waiting; it is kept waiting this long at least.
    std::this_thread::sleep_for(std::chrono::duration<double>(kHold_s));
    ASSERT_TRUE(sim.running()) << "still waiting: " << sim.errors();
    EXPECT_EQ(held.read("rezf.txt"), kEarlier);
    holder.release();

    ASSERT_EQ(sim.wait(kPatience_s), 0) << sim.errors();
    const double run_s = monotonic_s() - start_s;
    EXPECT_EQ(sim.errors(), "");
    EXPECT_EQ(held.read("rezf.txt"), kEarlier + record) << "one whole record";

    const std::optional<double> processor_s = sim.processorSeconds();
    ASSERT_TRUE(processor_s.has_value());
    EXPECT_LT(*processor_s, kMostProcessor_s) << "of at least " << kHold_s << " s waited";

    // The sounds after the wait came later on the virtual clock by the time the wait took there: a
    // look at the lock every 0.2 s, each after that much real time. (Less the bit of the last sweep
    // tone that the wait let sound out, which the free run waited for before its fanfare.)
    const std::vector<double> freeTones = toneStarts(free.read("tones.txt"));
    const std::vector<double> heldTones = toneStarts(held.read("tones.txt"));
    ASSERT_EQ(heldTones.size(), freeTones.size());
    ASSERT_FALSE(heldTones.empty());
    const double waited_s = heldTones.back() - freeTones.back();
    const long looks = std::lround(waited_s / kRetry_s);
    EXPECT_GE(looks, 2) << "it looked again while held: " << waited_s << " s";
    EXPECT_LE(waited_s, run_s) << "no wait shorter in real time than on the virtual clock";
    RecordProperty("looks", static_cast<int>(looks));
    RecordProperty("processor_seconds", std::to_string(*processor_s));
}

// Counts whether anything was written: the only line the program prints here is the notice.
class WrittenTo : public std::streambuf {
public:
    std::atomic<bool> written{false};

protected:
    int_type overflow(int_type c) override {
        written = true;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        written = true;
        return n;
    }
};

// The limit is set between the program's own virtual time and that time with the wait: the run is
// not stopped, and its clock ends past the limit by the wait.
TEST(SimLockWait, TheLimitCountsTheProgramsOwnTimeNotTheWait) {
    const std::vector<simrun::Command> script = simrun::parseScript(simrun_testing::kWholeTest);
    const testing_support::TempDir free;
    const simrun::RunOutcome own = simrun::runScript(script, quiz::runProgram, {.directory = programFolder(free)});
    ASSERT_EQ(own.status, 0) << own.message;

    const testing_support::TempDir held;
    const fs::path folder = programFolder(held);
    testing_support::LockHolder holder(held / "rezf.txt");
    WrittenTo notice;
    std::ostream printed(&notice);
    std::thread letGo([&] {
        const double deadline = monotonic_s() + kPatience_s;
        while (!notice.written && monotonic_s() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::duration<double>(kHold_s));
        holder.release();
    });
    const double processorBefore_s = testing_support::processorSecondsSoFar();
    const double limit_s = own.end_s + kHold_s / 2;
    const simrun::RunOutcome outcome =
        simrun::runScript(script, quiz::runProgram, {.directory = folder, .limit_s = limit_s, .printed = &printed});
    letGo.join();
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_TRUE(notice.written);
    EXPECT_GT(outcome.end_s, limit_s) << "the wait moved the virtual clock past the limit";
    EXPECT_EQ(held.read("rezf.txt"), free.read("rezf.txt"));
    const double processor_s = testing_support::processorSecondsSoFar() - processorBefore_s;
    EXPECT_LT(processor_s, kMostProcessor_s) << "of at least " << kHold_s << " s waited";
    RecordProperty("processor_seconds", std::to_string(processor_s));
}

}  // namespace
