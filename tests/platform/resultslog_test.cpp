// The results log as many computers share it: whole records appended under a lock, nothing earlier in
// the file touched, a write that fails taken back, and a log that cannot be opened stopped at once.
// How other programs hold the log and how a write is made to fail part way differ between systems:
// resultslog_posix_test.cpp and resultslog_win32_test.cpp.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/platform/resultslog_fixture.h"
#include "tests/support/sim_machine.h"

namespace platform::log_testing {
namespace {

TEST_F(ResultsLogTest, AnEarlierRecordStaysByteForByte) {
    // What an earlier program or a teacher's editor left: other line ends, no end on the last line,
    // every byte value.
    std::string earlier = bytesOf(sampleRecord("АБВГ"_cp)) + "note\nno end";
    for (int b = 0; b < 256; ++b) earlier += static_cast<char>(b);
    temp.write("rezf.txt", earlier);
    const auto record = sampleRecord("ДЕЖ"_cp);
    appendRecord(channel, record);
    EXPECT_EQ(temp.read("rezf.txt"), earlier + bytesOf(record));
    appendRecord(channel, record);
    EXPECT_EQ(temp.read("rezf.txt"), earlier + bytesOf(record) + bytesOf(record)) << "each record adds six lines";
}

TEST_F(ResultsLogTest, AMissingLogIsCreatedWhenOpenedAndTheRecordArrivesWholeOnClose) {
    channel.openAppend("rezf.txt");
    ASSERT_TRUE(fs::exists(folder / "rezf.txt")) << "opened at once, before any line";
    EXPECT_EQ(fs::file_size(folder / "rezf.txt"), 0U);
    const auto record = sampleRecord("А"_cp);
    for (const std::string& line : record) channel.writeLine(line);
    EXPECT_EQ(temp.read("rezf.txt"), "") << "lines are kept until the record is complete";
    EXPECT_EQ(channel.length(), static_cast<std::int64_t>(bytesOf(record).size())) << "but they count already";
    channel.close();
    EXPECT_EQ(temp.read("rezf.txt"), bytesOf(record));
    EXPECT_FALSE(channel.isOpen());

    channel.openAppend("rezf.txt");
    channel.close();
    EXPECT_EQ(temp.read("rezf.txt"), bytesOf(record)) << "a record of no lines writes nothing";
}

TEST_F(ResultsLogTest, AbandoningOrDroppingTheChannelWritesNothing) {
    temp.write("rezf.txt", "old\r\n");
    channel.openAppend("rezf.txt");
    channel.writeLine("half a record");
    channel.abandon();
    EXPECT_FALSE(channel.isOpen());
    channel.close();
    {
        FileChannel dropped{folder};
        dropped.openAppend("rezf.txt");
        dropped.writeLine("another half");
    }
    EXPECT_EQ(temp.read("rezf.txt"), "old\r\n");
}

// ---- a full device ----

TEST_F(ResultsLogTest, ADeviceThatIsFullRefusesTheRecord) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    channel.setDirectory("/dev");
    channel.openAppend("full");
    channel.writeLine("record");
    EXPECT_EQ(errorOf([&] { channel.close(); }),
              "Cannot write full: No space left on device\nThe record was not saved; full is as it was");
    EXPECT_FALSE(channel.isOpen());
}

// ---- the program's file operations, on the simulated machine ----

using ResultsLogOpsTest = testing_support::SimMachineTest;

TEST_F(ResultsLogOpsTest, ALogThatCannotBeOpenedStopsAtOnceAndIsLeftAlone) {
    fs::create_directory(temp / "rezf.txt");
    EXPECT_EQ(endStatusOf([] { Openappend("rezf.txt"); }), kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"Cannot open rezf.txt: Is a directory"}));
    EXPECT_TRUE(fs::is_directory(temp / "rezf.txt"));
    fs::remove(temp / "rezf.txt");

    temp.write("rezf.txt", "earlier\r\n");
    fs::permissions(temp / "rezf.txt", fs::perms::owner_read);
    if (std::ofstream(temp / "rezf.txt", std::ios::app)) {
        GTEST_SKIP() << "this user writes files regardless of their permissions (root)";
    }
    EXPECT_EQ(endStatusOf([] { Openappend("rezf.txt"); }), kExitFatal);
    EXPECT_EQ(backend.printedLines().back(), "Cannot open rezf.txt: Permission denied");
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");

    // A missing log in a folder the pupil's account may not write to.
    fs::remove(temp / "rezf.txt");
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(temp / "probe")) {
        fs::permissions(temp.path(), fs::perms::owner_all);
        GTEST_SKIP() << "this system lets files be made in a folder whose permission bits say no (Windows: "
                        "a folder's read-only flag does not keep files out)";
    }
    EXPECT_EQ(endStatusOf([] { Openappend("rezf.txt"); }), kExitFatal);
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(backend.printedLines().back(), "Cannot open rezf.txt: Permission denied");
    EXPECT_FALSE(fs::exists(temp / "rezf.txt"));
}

TEST_F(ResultsLogOpsTest, AnEndInTheMiddleOfARecordLeavesNoneOfIt) {
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"Endprogram", [] { Endprogram(); }},
        {"Fatalstop", [] { Fatalstop("Something else went wrong"); }},
    };
    for (const auto& [name, end] : ends) {
        temp.write("rezf.txt", "earlier\r\n");
        EXPECT_NE(endStatusOf([&, &stop = end] {
                      Openappend("rezf.txt");
                      Writeline("----");
                      Writeline("title");
                      Writeline("pupil");
                      stop();
                  }),
                  -1)
            << name;
        EXPECT_FALSE(machine.files.isOpen()) << name;
        EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n") << name;
    }
}

TEST_F(ResultsLogOpsTest, AFailedWriteIsTheFatalStopWithTheReasonAndWhatBecameOfTheRecord) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    machine.files.setDirectory("/dev");
    Openappend("full");
    Writeline("record");
    EXPECT_EQ(endStatusOf([] { Closefile(); }), kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"Cannot write full: No space left on device",
                                                                 "The record was not saved; full is as it was"}));
    EXPECT_FALSE(machine.files.isOpen());
}

}  // namespace
}  // namespace platform::log_testing
