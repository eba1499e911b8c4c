// The results log as many computers share it: whole records appended under a lock, nothing earlier in
// the file touched, a write that fails taken back, and a log that cannot be opened stopped at the first line.
// Failures and concurrency are made real: a file-size limit in a child process, a refused write, and many
// processes appending at the same moment.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "tests/support/end_status_of.h"
#include "tests/support/error_of.h"
#include "tests/support/lock_holder.h"
#include "tests/support/refused_file.h"
#include "tests/support/sim_machine.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace platform::literals;
using testing_support::endStatusOf;
using testing_support::errorOf;

// A six-line record as the program writes them, in code-page bytes.
std::vector<std::string> sampleRecord(std::string_view pupil) {
    return {std::string(60, '-'),
            std::string("Белемчек сынау"_cp),
            std::string(pupil) + std::string("  7нче класс укучысы"_cp),
            std::string("Сезнең билгегез: 4"_cp),
            std::string("Сез  1 тапкыр ялгыштыгыз."_cp),
            std::string("Сез  88% эшне дөрес эшләдегез."_cp)};
}

std::string bytesOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

void appendRecord(FileChannel& channel, const std::vector<std::string>& lines) {
    channel.openAppend("rezf.txt");
    for (const std::string& line : lines) channel.writeLine(line);
    channel.close();
}

bool runningAsRoot() { return ::geteuid() == 0; }

// How a child process ended and the text it sent back.
struct ChildResult {
    bool exited = false;
    int status = -1;       // exit status when exited
    int signal = 0;        // the signal that killed it otherwise
    std::string message;   // what the child wrote to its pipe
};

// Runs body in a child process. body returns the text to send back; the child exits 0 unless
// body throws something other than FileError.
ChildResult inChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::close(channel[0]);
        int code = 0;
        std::string text;
        try {
            text = body();
        } catch (...) {
            code = 3;
        }
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], text.data(), text.size());
        ::_exit(code);
    }
    ::close(channel[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.message.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

class ResultsLogTest : public ::testing::Test {
protected:
    const testing_support::TempDir temp;
    const fs::path folder = temp.path();
    FileChannel channel{folder};
};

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

// ---- a full disk: the file-size limit of a child process, and a write the disk refuses ----

// A file-size limit makes a write fail part way with EFBIG, as a full disk does with ENOSPC. The child
// does not ignore SIGXFSZ itself: the channel must keep the signal from killing it mid-record.
TEST_F(ResultsLogTest, AWriteThatFailsPartWayIsTakenBack) {
    const std::string earlier = bytesOf(sampleRecord("АБ"_cp));
    const auto record = sampleRecord("ВГ"_cp);
    const auto recordBytes = static_cast<rlim_t>(bytesOf(record).size());
    const auto before = static_cast<rlim_t>(earlier.size());
    const std::string notSaved =
        "Cannot write rezf.txt: File too large\nThe record was not saved; rezf.txt is as it was";
    struct Case {
        const char* name;
        rlim_t limit;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no room at all", before, notSaved},
        {"room for a few lines", before + recordBytes / 2, notSaved},
        {"one byte short", before + recordBytes - 1, notSaved},
        {"just enough", before + recordBytes, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temp.write("rezf.txt", earlier);
        const ChildResult child = inChild([&] {
            const rlimit limit{c.limit, c.limit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
            FileChannel log{folder};
            const std::string message = errorOf([&] { appendRecord(log, record); });
            return message + (log.isOpen() ? "\n(left open)" : "");
        });
        ASSERT_TRUE(child.exited) << "killed by signal " << child.signal;
        EXPECT_EQ(child.status, 0);
        EXPECT_EQ(child.message, c.message);
        EXPECT_EQ(temp.read("rezf.txt"), c.message.empty() ? earlier + bytesOf(record) : earlier);
    }
}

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

// ---- many computers on one log ----

// The file's bytes read through fd. A process holding a POSIX lock must not open and close the file
// another way meanwhile: closing any descriptor of a file drops the process's locks on it.
std::string bytesThrough(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Another copy of the program (here: this test process) holds the lock; the record waits for it and
// then lands whole. The lock is a POSIX record lock, the kind NFS and SMB clients pass to the server.
TEST_F(ResultsLogTest, ARecordWaitsForTheLockOfAnotherProgram) {
    temp.write("rezf.txt", "old\r\n");
    const int fd = ::open((folder / "rezf.txt").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &whole), 0);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FileChannel log{folder};
        const std::string message = errorOf([&] { appendRecord(log, sampleRecord("А"_cp)); });
        ::_exit(message.empty() ? 0 : 1);
    }
    // The child has long reached its lock by the end of this; it must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the writer did not wait for the lock";
    EXPECT_EQ(bytesThrough(fd), "old\r\n");

    whole.l_type = F_UNLCK;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &whole), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(temp.read("rezf.txt"), "old\r\n" + bytesOf(sampleRecord("А"_cp)));
}

// The record of writer w, number r: every line carries both, so a mixed or split record shows.
std::vector<std::string> loadRecord(int writer, int number) {
    const std::string id = "w" + std::to_string(writer) + " r" + std::to_string(number);
    std::vector<std::string> lines = sampleRecord(id);
    for (std::size_t i = 1; i < lines.size(); ++i) lines[i] += " " + id + std::string(40 + 7 * i, '.');
    return lines;
}

TEST_F(ResultsLogTest, ThirtyTwoProgramsAppendingAtOnceLeaveEveryRecordWhole) {
    constexpr int kWriters = 32;
    constexpr int kRecordsEach = 100;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            char go = 0;
            // Every writer blocks here until the test closes the gate, so all start together.
            [[maybe_unused]] const ssize_t got = ::read(gate[0], &go, 1);
            FileChannel log{folder};
            for (int r = 0; r < kRecordsEach; ++r) {
                if (!errorOf([&] { appendRecord(log, loadRecord(w, r)); }).empty()) ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    ::close(gate[0]);
    const auto start = std::chrono::steady_clock::now();
    ::close(gate[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // Read the log back record by record: each must be exactly one writer's next record.
    const std::string log = temp.read("rezf.txt");
    std::map<int, int> nextOf;  // writer -> the number of its next record
    std::size_t at = 0;
    int records = 0;
    while (at < log.size()) {
        const std::size_t idStart = log.find("\r\nw", at);
        ASSERT_NE(idStart, std::string::npos) << "a record without its pupil line at byte " << at;
        const std::size_t space = log.find(' ', idStart + 3);
        const std::size_t rEnd = log.find(' ', space + 1);
        const int writer = std::stoi(log.substr(idStart + 3, space - idStart - 3));
        const int number = std::stoi(log.substr(space + 2, rEnd - space - 2));
        const std::string expected = bytesOf(loadRecord(writer, number));
        ASSERT_EQ(log.compare(at, expected.size(), expected), 0) << "record " << records << " at byte " << at;
        EXPECT_EQ(number, nextOf[writer]) << "writer " << writer << " out of order";
        nextOf[writer] = number + 1;
        at += expected.size();
        ++records;
    }
    EXPECT_EQ(records, kWriters * kRecordsEach);
    EXPECT_EQ(nextOf.size(), static_cast<std::size_t>(kWriters));
    for (const auto& [writer, next] : nextOf) EXPECT_EQ(next, kRecordsEach) << "writer " << writer;
    std::cout << "[ measured ] " << records << " records, " << log.size() << " bytes, from " << kWriters
              << " processes in " << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
              << " ms\n";
}

// ---- the program's file operations, on the simulated machine ----

using ResultsLogOpsTest = testing_support::SimMachineTest;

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

    // Where the permissions hold this user back, the system refuses by itself.
    if (runningAsRoot()) return;
    temp.write("rezf.txt", "earlier\r\n");
    fs::permissions(temp / "rezf.txt", fs::perms::owner_read);
    EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
    EXPECT_EQ(backend.printedLines().back(), kNotSaved);
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");

    // A missing log in a folder the pupil's account may not write to.
    fs::remove(temp / "rezf.txt");
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(endStatusOf(firstLine), kExitFatal);
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(*(backend.printedLines().end() - 2), "Cannot open rezf.txt: Permission denied");
    EXPECT_FALSE(fs::exists(temp / "rezf.txt"));
}

TEST_F(ResultsLogOpsTest, AnEndInTheMiddleOfARecordLeavesNoneOfIt) {
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"Endprogram", [] { Endprogram(); }},
        {"fatalStop", [] { fatalStop("Something else went wrong"); }},
    };
    for (const auto& [name, end] : ends) {
        temp.write("rezf.txt", "earlier\r\n");
        EXPECT_TRUE(endStatusOf([&, &stop = end] {
                        Openappend("rezf.txt");
                        Writeline("----");
                        Writeline("title");
                        Writeline("pupil");
                        stop();
                    }).has_value())
            << name;
        EXPECT_FALSE(machine.files.isOpen()) << name;
        EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n") << name;
    }
}

// Another program holds the log's lock (a computer that crashed while it wrote to a network folder):
// the program keeps polling with a notice on the screen, and writes the whole record once the lock is
// free; the notice goes and the screen is as it was.
TEST_F(ResultsLogOpsTest, AHeldLockIsWaitedForWithANoticeAndTheRecordWrittenWhenItIsFree) {
    temp.write("rezf.txt", "earlier\r\n");
    Graphicsmode();
    Fillbox(0, 0, 639, 40, 5);  // something the notice covers, to be put back
    const Screen before = machine.screen;
    testing_support::LockHolder holder(temp / "rezf.txt");
    const std::string notice = LockWaitNotice::noticeFor("rezf.txt");

    int pollsWithNotice = 0;
    std::string logWhileHeld, logAtRelease;
    int noticeInk = 0;
    backend.onPump = [&](sim::SimBackend&, PollKind) {
        if (backend.printedLines().empty()) return;
        if (++pollsWithNotice == 1) {
            logWhileHeld = temp.read("rezf.txt");
            for (int x = 0; x < kScreenWidth; ++x) noticeInk += machine.screen.pixel(x, 6) == TextConsole::kColour;
        }
        if (pollsWithNotice == 20) {
            logAtRelease = temp.read("rezf.txt");
            holder.release();
        }
    };
    const std::uint64_t presents = backend.presents();
    Openappend("rezf.txt");
    Writeline("----");
    Writeline("record");
    Closefile();
    backend.onPump = nullptr;

    EXPECT_EQ(backend.printedLines(), std::vector<std::string>{notice});
    EXPECT_GE(pollsWithNotice, 20) << "the program polled while it waited";
    EXPECT_GT(backend.presents(), presents) << "the notice was shown";
    EXPECT_GT(noticeInk, 100) << "the notice is drawn over the top row";
    EXPECT_EQ(logWhileHeld, "earlier\r\n");
    EXPECT_EQ(logAtRelease, "earlier\r\n") << "nothing written while the lock was held";
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n----\r\nrecord\r\n");
    EXPECT_EQ(machine.screen.pixels(), before.pixels()) << "the notice is gone";
    EXPECT_EQ(machine.console.row(), 0) << "the text cursor is where it was";
}

// Closing the window or a signal ends the program at one of the wait's polls, with nothing of the
// record in the log.
TEST_F(ResultsLogOpsTest, AnEndWhileTheLockIsHeldLeavesTheLogAsItWas) {
    temp.write("rezf.txt", "earlier\r\n");
    const testing_support::LockHolder holder(temp / "rezf.txt");
    int polls = 0;
    backend.onPump = [&](sim::SimBackend&, PollKind) {
        if (!backend.printedLines().empty() && ++polls == 5) Endprogram(kExitNormal);
    };
    EXPECT_EQ(endStatusOf([] {
                  Openappend("rezf.txt");
                  Writeline("----");
                  Writeline("record");
                  Closefile();
              }),
              kExitNormal);
    backend.onPump = nullptr;
    EXPECT_FALSE(machine.files.isOpen());
    EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");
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
}  // namespace platform
