// The belemchek-sim command itself: bad command lines and scripts are refused with a message and
// status 2, and the real program runs from start-up to the menu and out, fast, with its printed
// lines on standard output and the status of each way a run can end.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/paths.h"
#include "tests/sim/sim_command.h"
#include "tests/support/child_process.h"
#include "tests/support/lock_holder.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/termination_signal.h"

namespace {

namespace fs = std::filesystem;
using Folder = testing_support::TempDir;

using testing_support::putProgramFiles;
using simrun_testing::kSim;
// Long enough for any run here on a loaded machine; only a program that hangs reaches it.
constexpr double kPatience_s = 120.0;

struct CommandRun {
    int status = -1;  // -1 when it did not end in time; 128 + the signal when one ended it
    std::string out, err;
    double real_s = 0;
};

// Runs belemchek-sim in folder `cwd` with these arguments.
CommandRun runSim(const fs::path& cwd, const std::vector<std::string>& args) {
    std::vector<std::string> argv{platform::utf8Of(kSim)};
    argv.insert(argv.end(), args.begin(), args.end());
    const double start_s = testing_support::monotonic_s();
    testing_support::ProcessOptions options;
    options.directory = cwd;
    const testing_support::CommandResult result = testing_support::runCommand(argv, options, kPatience_s);
    return {result.status, result.output, result.errors, testing_support::monotonic_s() - start_s};
}

// Start-up, Space on the title screen, then down to "Программадан чыгу" and Enter.
constexpr const char* kMenuAndOut = "wait\nkey Space\nwait\nkey Down\nkey Down\nkey Enter\nend\n";

TEST(SimCommand, RefusesBadCommandLines) {
    Folder folder;
    folder.write("good.sim", "end\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "belemchek-sim: no script given\n"},
        {{"--frobnicate", "good.sim"}, "belemchek-sim: unknown option '--frobnicate'\n"},
        {{"--clock", "24:00:00", "good.sim"}, "belemchek-sim: --clock takes a time HH:MM:SS, not '24:00:00'\n"},
        {{"--limit", "0", "good.sim"}, "belemchek-sim: --limit takes a number of seconds above 0, not '0'\n"},
        {{"good.sim", "--dir"}, "belemchek-sim: --dir needs a value\n"},
        {{"good.sim", "other.sim"}, "belemchek-sim: one script only, but 'other.sim' follows the script\n"},
        {{"missing.sim"}, "belemchek-sim: cannot read the script missing.sim\n"},
        {{"--dir", "no-such-folder", "good.sim"}, "belemchek-sim: no such folder: no-such-folder\n"},
        {{"--tones", "no-such-folder/t.txt", "good.sim"},
         "belemchek-sim: cannot write the tone log no-such-folder/t.txt\n"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runSim(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message);
        EXPECT_NE(run.err.find("usage: belemchek-sim"), std::string::npos) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
    }
}

TEST(SimCommand, RefusesABadScriptNamingItsLine) {
    Folder folder;
    folder.write("bad.sim", "# title screen\nwait\nkey Foo\n");
    const CommandRun run = runSim(folder.path(), {"bad.sim"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "bad.sim:3: unknown key name 'Foo'\n");
}

TEST(SimCommand, HelpPrintsTheUsage) {
    Folder folder;
    const CommandRun run = runSim(folder.path(), {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: belemchek-sim [--dir DIR]", 0), 0u) << run.out;
}

TEST(SimCommand, RunsTheProgramToTheMenuAndOut) {
    Folder folder;
    fs::create_directory(folder / "program");
    putProgramFiles(folder / "program", simrun_testing::oneQuestionBank());
    folder.write("menu.sim", kMenuAndOut);
    const CommandRun run = runSim(folder.path(), {"--dir", "program", "--tones", "tones.txt", "menu.sim"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(fs::exists(folder / "tones.txt"));
    RecordProperty("real_seconds", std::to_string(run.real_s));
    std::cout << "start-up to the menu and out: " << run.real_s << " s real\n";
}

TEST(SimCommand, PathsInTheScriptAreFromWhereItWasStarted) {
    Folder folder;
    fs::create_directory(folder / "program");
    putProgramFiles(folder / "program", simrun_testing::oneQuestionBank());
    folder.write("shot.sim", "wait\nshot title.png\nkey Space\nwait\nkey Down\nkey Down\nkey Enter\nend\n");
    const CommandRun run = runSim(folder.path(), {"--dir", "program", "shot.sim"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("title.png").substr(0, 4), "\x89PNG");
    EXPECT_FALSE(fs::exists(folder / "program" / "title.png"));
}

// Folders and files named in Cyrillic and Tatar letters, as a teacher names them: the command line
// carries them whole (on Windows its wide form) to the program's folder, the script, its shots and
// the tone log.
TEST(SimCommand, FoldersAndFilesWithTatarNamesWork) {
    Folder folder;
    const std::string program = "Белемчек папка";
    const fs::path programFolder = folder.path() / platform::pathFromUtf8(program);
    fs::create_directory(programFolder);
    putProgramFiles(programFolder, simrun_testing::oneQuestionBank());
    std::ofstream(folder.path() / platform::pathFromUtf8("сынау җыю.sim"), std::ios::binary)
        << "wait\nshot баш битә.png\nkey Space\nwait\nkey Down\nkey Down\nkey Enter\nend\n";
    const CommandRun run =
        runSim(folder.path(), {"--dir", program, "--tones", "тавышлар.txt", "сынау җыю.sim"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Folder::readFile(folder.path() / platform::pathFromUtf8("баш битә.png")).substr(0, 4), "\x89PNG");
    EXPECT_TRUE(fs::exists(folder.path() / platform::pathFromUtf8("тавышлар.txt")));

    // A missing one is named in the message as it was given.
    const CommandRun missing = runSim(folder.path(), {"--dir", "Юк папка", "сынау җыю.sim"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "belemchek-sim: no such folder: Юк папка");
}

TEST(SimCommand, StatusAndMessageOfEachWayTheProgramStops) {
    Folder folder;
    fs::create_directory(folder / "program");
    putProgramFiles(folder / "program", simrun_testing::oneQuestionBank());
    fs::create_directory(folder / "empty");
    folder.write("title.sim", "wait\n");
    folder.write("forever.sim", "wait\nend\n");
    folder.write("early.sim", "wait\nkey Space\nwait\nkey Down\nkey Down\nkey Enter\nwait\nkey Space\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    const std::vector<Case> cases = {
        // Without its font the program prints its message in the display's own font and stops.
        {{"--dir", "empty", "title.sim"}, 1, "\n\n\nОшибка чтения файла шрифтов\n",
         "title.sim:1: the program ended before this command was done\n"},
        {{"--dir", "program", "--limit", "5", "forever.sim"}, 3, "",
         "forever.sim:2: stopped: the limit of 5 virtual seconds has passed\n"},
        {{"--dir", "program", "title.sim"}, 4, "",
         "title.sim: stopped: the script has run out and the program waits for input\n"},
        {{"--dir", "program", "early.sim"}, 0, "", "early.sim:7: the program ended before this command was done\n"},
    };
    for (const auto& c : cases) {
        const CommandRun run = runSim(folder.path(), c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, c.err) << c.args.back();
    }
}

// Told to end (SIGTERM) while another program holds the log: the program ends at once, with a line
// on standard error naming the pupil whose record was not saved, a status of its own, and the log as
// it was.
TEST(SimCommand, ATerminationSignalWhileTheLogIsHeldSaysWhoseRecordWasNotSaved) {
    if (const std::string why = testing_support::whyNoTerminationSignal(); !why.empty()) GTEST_SKIP() << why;
    Folder folder;
    fs::create_directory(folder / "program");
    putProgramFiles(folder / "program", simrun_testing::oneQuestionBank());
    folder.write("program/rezf.txt", "earlier\r\n");
    folder.write("whole.sim", simrun_testing::kWholeTest);
    testing_support::LockHolder holder(folder / "program" / "rezf.txt");
    testing_support::ProcessOptions options;
    options.directory = folder.path();
    testing_support::ChildProcess sim({platform::utf8Of(kSim), "--dir", "program", "whole.sim"}, options);
    const double deadline = testing_support::monotonic_s() + kPatience_s;
    while (sim.output() != simrun_testing::kHeldNotice + "\n" && sim.running() && testing_support::monotonic_s() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(sim.output(), simrun_testing::kHeldNotice + "\n") << sim.errors();
    ASSERT_TRUE(sim.running()) << "it waits for the log";
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.wait(kPatience_s), 6);
    EXPECT_EQ(sim.errors(), "The record of " + simrun_testing::kPupilLine +
                                " was not saved: the program was ended before it could be written to rezf.txt\n");
    holder.release();
    EXPECT_EQ(folder.read("program/rezf.txt"), "earlier\r\n");
}

}  // namespace
