// The results log as many computers share it: whole records appended under a lock, nothing earlier in
// the file touched, a write that fails taken back, and a log that cannot be opened stopped at the first line.
// A refused write, another program holding the lock and the program's wait for it are the same on every
// system; a write failing part way and many programs appending at once are made real in
// resultslog_posix_test.cpp and resultslog_win32_test.cpp.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "tests/platform/resultslog_fixture.h"
#include "tests/support/lock_holder.h"
#include "tests/support/refused_file.h"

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

// ---- a full disk ----

// A disk that is full refuses the write whole; nothing of the record is left, and the channel can be
// used again at once.
TEST_F(ResultsLogTest, ADiskThatIsFullRefusesTheRecordAndTheChannelGoesOn) {
    {
        const testing_support::RefusedFile full("rezf.txt", ENOSPC, {platform::FileStep::Write});
        channel.openAppend("rezf.txt");
        channel.writeLine("record");
        EXPECT_EQ(errorOf([&] { channel.close(); }),
                  "Cannot write rezf.txt: No space left on device\n"
                  "The record was not saved; rezf.txt was made for it and holds no part of it");
        EXPECT_FALSE(channel.isOpen());
    }
    channel.openAppend("rezf.txt");
    channel.writeLine("record");
    channel.close();
    EXPECT_EQ(temp.read("rezf.txt"), "record\r\n");
}

// ---- the program's file operations, on the simulated machine ----

// A log that cannot be opened stops the program at the first line of the record, before anything of
// it can reach the file, with a message that says the record was not saved.
TEST_F(ResultsLogOpsTest, ALogThatCannotBeOpenedStopsAtTheFirstLineAndIsLeftAlone) {
    const auto firstLine = [] {
        Openappend("rezf.txt");
        Writeline("----");
    };
    const std::string kNotSaved = "The record was not saved; rezf.txt is as it was";
    fs::create_directory(temp / "rezf.txt");
    EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"Cannot open rezf.txt: Is a directory", kNotSaved}));
    EXPECT_TRUE(fs::is_directory(temp / "rezf.txt"));
    fs::remove(temp / "rezf.txt");

    // Root may write any file whatever its permissions, so the system's refusal is put in place. A
    // log that is there is left as it was, and a missing one is not created some other way.
    for (const bool logExists : {true, false}) {
        SCOPED_TRACE(logExists ? "an earlier log" : "no log yet");
        if (logExists) temp.write("rezf.txt", "earlier\r\n");
        {
            const testing_support::RefusedFile refused("rezf.txt", EACCES);
            EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
            EXPECT_EQ(refused.refusals(), 1);
        }
        const std::vector<std::string>& printed = backend.printedLines();
        EXPECT_EQ(std::vector<std::string>(printed.end() - 2, printed.end()),
                  (std::vector<std::string>{"Cannot open rezf.txt: Permission denied", kNotSaved}));
        EXPECT_FALSE(machine.files.isOpen());
        if (logExists) {
            EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");
            fs::remove(temp / "rezf.txt");
        } else {
            EXPECT_FALSE(fs::exists(temp / "rezf.txt"));
        }
    }

    // Where the permissions hold this user back, the system refuses by itself. Root writes any file
    // whatever its permissions.
    temp.write("rezf.txt", "earlier\r\n");
    fs::permissions(temp / "rezf.txt", fs::perms::owner_read);
    if (std::ofstream(temp / "rezf.txt", std::ios::app)) return;
    EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
    EXPECT_EQ(backend.printedLines().back(), kNotSaved);
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");

    // A missing log in a folder the pupil's account may not write to. On Windows the permission bits
    // of a folder are its read-only flag, which keeps nobody from making files in it.
    fs::remove(temp / "rezf.txt");
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(temp / "probe")) {
        fs::permissions(temp.path(), fs::perms::owner_all);
        return;
    }
    EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(*(backend.printedLines().end() - 2), "Cannot open rezf.txt: Permission denied");
    EXPECT_FALSE(fs::exists(temp / "rezf.txt"));
}

// A normal end says that it lost a record; a fatal stop has said so in its message.
TEST_F(ResultsLogOpsTest, AnEndInTheMiddleOfARecordLeavesNoneOfIt) {
    struct End {
        const char* name;
        std::function<void()> end;
        int status;
    };
    const std::vector<End> ends = {
        {"Endprogram", [] { Endprogram(); }, kExitRecordUnsaved},
        {"fatalStop", [] { fatalStop("Something else went wrong"); }, kExitFatal},
    };
    for (const auto& [name, end, status] : ends) {
        temp.write("rezf.txt", "earlier\r\n");
        EXPECT_EQ(endStatusOf([&, &stop = end] {
                      Openappend("rezf.txt");
                      Writeline("----");
                      Writeline("title");
                      Writeline("pupil");
                      stop();
                  }),
                  status)
            << name;
        EXPECT_FALSE(machine.files.isOpen()) << name;
        EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n") << name;
    }
}

// Another program holds the log's lock (a computer that crashed while it wrote to a network folder):
// the program keeps polling with a notice on the screen, and writes the whole record once the lock is
// free; the notice goes and the screen is as it was.
TEST_F(ResultsLogOpsTest, AHeldLockIsWaitedForWithANoticeAndTheRecordWrittenWhenItIsFree) {
    expectHeldLogWaitedForWithANotice(testing_support::LockHolder::Hold::Lock);
}

// Closing the window or a signal ends the program at one of the wait's polls, with nothing of the
// record in the log.
TEST_F(ResultsLogOpsTest, AnEndWhileTheLockIsHeldLeavesTheLogAsItWas) {
    expectEndWhileHeldLeavesTheLog(testing_support::LockHolder::Hold::Lock);
}

TEST_F(ResultsLogOpsTest, AFailedWriteIsTheFatalStopWithTheReasonAndWhatBecameOfTheRecord) {
    temp.write("rezf.txt", "earlier\r\n");
    const testing_support::RefusedFile full("rezf.txt", ENOSPC, {platform::FileStep::Write});
    Openappend("rezf.txt");
    Writeline("record");
    EXPECT_EQ(endStatusOf([] { Closefile(); }), kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"Cannot write rezf.txt: No space left on device",
                                                                 "The record was not saved; rezf.txt is as it was"}));
    EXPECT_FALSE(machine.files.isOpen());
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");
}

}  // namespace
}  // namespace platform::log_testing
