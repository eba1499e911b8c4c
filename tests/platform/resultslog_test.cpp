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
#include <iostream>
#include <optional>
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
    const std::string kNotSaved = "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды.";
    const std::string kNoPermission = "rezf.txt файлын ачып булмады: рөхсәт юк.";
    fs::create_directory(temp / "rezf.txt");
    EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
    EXPECT_EQ(backend.printedLines(),
              (std::vector<std::string>{"rezf.txt файлын ачып булмады: бу исемдә папка тора.", kNotSaved}));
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
                  (std::vector<std::string>{kNoPermission, kNotSaved}));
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
    EXPECT_EQ(*(backend.printedLines().end() - 2), kNoPermission);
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
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    expectHeldLogWaitedForWithANotice(testing_support::LockHolder::Hold::Lock);
}

// Closing the window or a signal ends the program at one of the wait's polls, with nothing of the
// record in the log.
TEST_F(ResultsLogOpsTest, AnEndWhileTheLockIsHeldLeavesTheLogAsItWas) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    expectEndWhileHeldLeavesTheLog(testing_support::LockHolder::Hold::Lock);
}

// A teacher archives the day's log (renames it) or removes it while a pupil's program waits for its
// lock: the record goes to the file that has the name once the lock is free, made anew when missing,
// never into the file that was taken away.
TEST_F(ResultsLogOpsTest, ALogRemovedOrRenamedWhileItsLockIsWaitedForGetsTheRecordUnderItsName) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* name;
        std::function<void()> takeAway;
        std::string logAfter;       // rezf.txt
        std::string archivedAfter;  // rezf-archived.txt; empty: none
    };
    const std::string record = "----\r\nrecord\r\n";
    // Wine keeps a file removed while programs hold it open under its name, the same file, and does
    // not say it is to be deleted (Windows says so: FILE_STANDARD_INFO.DeletePending): no program can
    // tell it from one still in place, and it goes when the last of them closes it.
    bool removedYetNamed = false;
    const std::vector<Case> cases = {
        {"removed", [&] { removedYetNamed = fs::remove(temp / "rezf.txt") && fs::exists(temp / "rezf.txt"); }, record, ""},
        {"renamed", [&] { fs::rename(temp / "rezf.txt", temp / "rezf-archived.txt"); }, record, "earlier\r\n"},
        {"renamed and a fresh log begun",
         [&] {
             fs::rename(temp / "rezf.txt", temp / "rezf-archived.txt");
             temp.write("rezf.txt", "fresh\r\n");
         },
         "fresh\r\n" + record, "earlier\r\n"},
    };
    std::size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(temp / "rezf-archived.txt", ignored);
        temp.write("rezf.txt", "earlier\r\n");
        testing_support::LockHolder holder(temp / "rezf.txt");
        int polls = 0;
        backend.onPump = [&](sim::SimBackend&, PollKind) {
            if (backend.printedLines().size() == printed) return;
            if (++polls == 1) c.takeAway();
            if (polls == 3) holder.release();
        };
        Openappend("rezf.txt");
        Writeline("----");
        Writeline("record");
        Closefile();
        backend.onPump = nullptr;
        EXPECT_GE(polls, 3) << "the program waited for the lock";
        EXPECT_EQ(printedSince(printed), std::vector<std::string>{LockWaitNotice::noticeFor("rezf.txt")});
        printed = backend.printedLines().size();
        if (removedYetNamed) {
            std::cout << "[ SKIPPED  ] " << c.name << ": this system keeps a removed file under its name while it is open\n";
            removedYetNamed = false;
            continue;
        }
        EXPECT_EQ(temp.read("rezf.txt"), c.logAfter);
        if (c.archivedAfter.empty()) {
            EXPECT_FALSE(fs::exists(temp / "rezf-archived.txt"));
        } else {
            EXPECT_EQ(temp.read("rezf-archived.txt"), c.archivedAfter);
        }
    }
}

// A folder that takes no locks at all (NFS without its lock service, some FUSE file systems): the
// record is written without one, whole, and the pupil is told in one line; a lock that fails for
// another reason still stops with the reason, before anything is written.
TEST_F(ResultsLogOpsTest, AFolderThatTakesNoLocksGetsTheRecordWithoutOneAndSaysSo) {
    using Refusal = testing_support::RefusedFile::Refusal;
    const std::string notice = logNoticeText(LogNotice::WrittenWithoutLock, "rezf.txt");
    std::size_t printed = 0;
    Graphicsmode();
    for (const int error : {ENOLCK, ENOTSUP, EOPNOTSUPP, ENOSYS, EIO}) {
        SCOPED_TRACE(std::generic_category().message(error));
        temp.write("rezf.txt", "earlier\r\n");
        const Screen before = machine.screen;
        {
            const testing_support::RefusedFile noLocks("rezf.txt", {Refusal{FileStep::Lock, error}});
            Openappend("rezf.txt");
            Writeline("----");
            Writeline("record");
            Closefile();
            EXPECT_EQ(noLocks.refusals(), 1);
        }
        EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n----\r\nrecord\r\n");
        EXPECT_EQ(printedSince(printed), std::vector<std::string>{notice});
        EXPECT_NE(machine.screen.pixels(), before.pixels()) << "the line is on the screen";
        EXPECT_EQ(machine.console.row(), 0) << "the text cursor is where it was";
        printed = backend.printedLines().size();
        Graphicsmode();
    }

    temp.write("rezf.txt", "earlier\r\n");
    const testing_support::RefusedFile deadlock("rezf.txt", {Refusal{FileStep::Lock, EDEADLK}});
    Openappend("rezf.txt");
    Writeline("record");
    EXPECT_EQ(endStatusOf([] { Closefile(); }), kExitFatal);
    EXPECT_EQ(printedSince(printed),
              (std::vector<std::string>{"rezf.txt файлын бикләп булмады: система хәбәре: " +
                                            std::generic_category().message(EDEADLK) + ".",
                                        "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды."}));
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");
}

// The notices' lines on the screen say what the machine was given to say (the program gives its own
// words when it starts), at the text cursor's row with the file's name in them; a machine given none
// shows the English line it prints, so its screen still says why it waits and what became of the
// record. The held log's line goes again once the record is written; the other stays.
TEST_F(ResultsLogOpsTest, TheNoticesShowTheWordsTheMachineWasGivenElseThePrintedLine) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    using Refusal = testing_support::RefusedFile::Refusal;
    struct Case {
        const char* what;
        NoticeTexts given;
        std::string held;         // the line on the screen while the log is held, code page
        std::string withoutLock;  // after a record written without a lock
    };
    const std::vector<Case> cases = {
        {"words given", {"Көтәбез: {} тотыла"_cp, "{}, no lock", "{}, again"},
         std::string("Көтәбез: rezf.txt тотыла"_cp), "rezf.txt, no lock"},
        {"none given", {}, LockWaitNotice::noticeFor("rezf.txt"), logNoticeText(LogNotice::WrittenWithoutLock, "rezf.txt")},
    };
    constexpr int kRow = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine.setNoticeTexts(c.given);
        Graphicsmode();
        Fillbox(0, 0, 639, 479, 5);  // under the line, to be kept where the line does not reach
        machine.console.moveTo(0, kRow);
        temp.write("rezf.txt", "earlier\r\n");
        const Screen before = machine.screen;
        const std::size_t printed = backend.printedLines().size();

        std::optional<Framebuffer> whileHeld;
        testing_support::LockHolder holder(temp / "rezf.txt");
        backend.onPump = [&](sim::SimBackend&, PollKind) {
            if (whileHeld || backend.printedLines().size() == printed) return;
            whileHeld = machine.screen.pixels();
            holder.release();
        };
        Openappend("rezf.txt");
        Writeline("record");
        Closefile();
        backend.onPump = nullptr;
        ASSERT_TRUE(whileHeld.has_value()) << "the program waited for the lock";
        EXPECT_TRUE(*whileHeld == withNoticeLine(before, kRow, c.held)) << "the held log's line";
        EXPECT_TRUE(machine.screen.pixels() == before.pixels()) << "the line is gone";

        const testing_support::RefusedFile noLocks("rezf.txt", {Refusal{FileStep::Lock, ENOLCK}});
        Openappend("rezf.txt");
        Writeline("record");
        Closefile();
        EXPECT_TRUE(machine.screen.pixels() == withNoticeLine(before, kRow, c.withoutLock)) << "the line of no locks";
        EXPECT_EQ(machine.console.row(), kRow) << "the text cursor is where it was";
        EXPECT_EQ(printedSince(printed), (std::vector<std::string>{LockWaitNotice::noticeFor("rezf.txt"),
                                                                  logNoticeText(LogNotice::WrittenWithoutLock, "rezf.txt")}))
            << "the printed lines keep the English";
    }
}

// Without the lock, what follows the record's start may be another computer's record: a write that
// fails is not cut back, and the message says part of it may be left.
TEST_F(ResultsLogTest, AFailedWriteWithoutALockIsNotCutBack) {
    using Refusal = testing_support::RefusedFile::Refusal;
    temp.write("rezf.txt", "earlier\r\n");
    const testing_support::RefusedFile full("rezf.txt", {Refusal{FileStep::Lock, ENOLCK}, Refusal{FileStep::Write, ENOSPC}});
    channel.openAppend("rezf.txt");
    channel.writeLine("record");
    EXPECT_EQ(errorOf([&] { channel.close(); }),
              "Cannot write rezf.txt: No space left on device\n"
              "The record was not saved; part of it may be left at the end of rezf.txt");
    EXPECT_FALSE(channel.isOpen());
}

// A network folder may not find the log for a moment (sshfs about a second after the log was removed
// on the server): the open is tried again, pausing between tries, for a short while, and only then
// given up. Other refusals are not tried again.
TEST_F(ResultsLogTest, ALogNotFoundForAMomentIsTriedAgainBeforeTheOpenIsGivenUp) {
    using Refusal = testing_support::RefusedFile::Refusal;
    static std::vector<double> pauses;
    pauses.clear();
    filePause = [](double seconds) { pauses.push_back(seconds); };
    struct PauseReset {
        ~PauseReset() { filePause = nullptr; }
    } reset;

    {
        const testing_support::RefusedFile moment("rezf.txt", {Refusal{FileStep::OpenToWrite, ENOENT, 3}});
        appendRecord(channel, sampleRecord("А"_cp));
        EXPECT_EQ(moment.refusals(), 3);
    }
    EXPECT_EQ(temp.read("rezf.txt"), bytesOf(sampleRecord("А"_cp)));
    ASSERT_EQ(pauses.size(), 3U);
    for (const double pause : pauses) EXPECT_GT(pause, 0.0) << "each try waits, none spins";

    pauses.clear();
    const testing_support::RefusedFile gone("rezf.txt", {Refusal{FileStep::OpenToWrite, ENOENT}});
    channel.openAppend("rezf.txt");
    EXPECT_EQ(errorOf([&] { channel.writeLine("record"); }),
              "Cannot open rezf.txt: No such file or directory\nThe record was not saved; rezf.txt is as it was");
    double waited = 0;
    for (const double pause : pauses) waited += pause;
    EXPECT_EQ(static_cast<int>(pauses.size()) + 1, gone.refusals()) << "a pause between each two tries";
    EXPECT_GE(waited, 1.5) << "longer than sshfs takes to find the file again";
    EXPECT_LE(waited, 5.0) << "but a short while";
}

TEST_F(ResultsLogOpsTest, AFailedWriteIsTheFatalStopWithTheReasonAndWhatBecameOfTheRecord) {
    temp.write("rezf.txt", "earlier\r\n");
    const testing_support::RefusedFile full("rezf.txt", ENOSPC, {platform::FileStep::Write});
    Openappend("rezf.txt");
    Writeline("record");
    EXPECT_EQ(endStatusOf([] { Closefile(); }), kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"rezf.txt файлына язып булмады: дискта урын калмаган.",
                                                                 "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды."}));
    EXPECT_FALSE(machine.files.isOpen());
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");
}

}  // namespace
}  // namespace platform::log_testing
