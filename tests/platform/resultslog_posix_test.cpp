// The results log on POSIX systems, with failures and concurrency made real: a file-size limit in a
// child process, another process holding the record lock, and many processes appending at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/resultslog_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/lock_holder.h"

namespace platform::log_testing {
namespace {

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

// ---- a full disk: the file-size limit of a child process ----

// A file-size limit makes a write fail part way with EFBIG, as a full disk does with ENOSPC. The child
// does not ignore SIGXFSZ itself: the channel must keep the signal from killing it mid-record.
TEST_F(ResultsLogTest, AWriteThatFailsPartWayIsTakenBack) {
    if (const std::string why = testing_support::whyNoFileSizeLimit(); !why.empty()) GTEST_SKIP() << why;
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
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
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

// ---- a folder whose locks do not reach every computer ----

// Another computer writing at the same moment on a folder whose locks do not reach it (sshfs): its
// record lands inside the one just written, before that is read back. The file's last copy of the
// record is cut in two with the other record between the halves, the first `times` times, or only
// put after the other record (the other came first, the record stays whole). Written through a
// descriptor of the test's own, whose close lets the channel's lock go; no other writer needs it.
class AnotherComputerWritesIn {
public:
    enum class Where { IntoTheRecord, BeforeTheRecord };
    AnotherComputerWritesIn(fs::path log, std::string record, std::string other, Where where, int times)
        : log_(std::move(log)), record_(std::move(record)), other_(std::move(other)), where_(where), times_(times) {
        active_ = this;
        fileRefusal = &beforeReadBack;
    }
    ~AnotherComputerWritesIn() {
        fileRefusal = nullptr;
        active_ = nullptr;
    }
    AnotherComputerWritesIn(const AnotherComputerWritesIn&) = delete;
    AnotherComputerWritesIn& operator=(const AnotherComputerWritesIn&) = delete;

    [[nodiscard]] int writes() const { return writes_; }

private:
    static int beforeReadBack(const fs::path& path, FileStep step) {
        AnotherComputerWritesIn& a = *active_;
        if (step != FileStep::ReadBack || path != a.log_ || a.times_ == 0) return 0;
        --a.times_;
        std::string bytes = testing_support::TempDir::readFile(path);
        const std::size_t at = bytes.rfind(a.record_);
        if (at == std::string::npos) return 0;
        bytes.insert(a.where_ == Where::IntoTheRecord ? at + a.record_.size() / 2 : at, a.other_);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ++a.writes_;
        return 0;
    }

    static inline AnotherComputerWritesIn* active_ = nullptr;
    fs::path log_;
    std::string record_, other_;
    Where where_;
    int times_;
    int writes_ = 0;
};

// A record that another computer's record tore is written again, whole, at the end, and the pupil is
// told in one line, in the words the machine was given, that this folder does not keep records apart;
// the torn copy stays, for the teachers' tool names broken lines. One that another computer's record
// only came before is whole where it landed and written once.
TEST_F(ResultsLogOpsTest, ARecordAnotherComputerWroteIntoIsWrittenAgainWholeAtTheEnd) {
    using Where = AnotherComputerWritesIn::Where;
    const std::string record(std::string_view("----\r\nАБВГ  7нче класс укучысы\r\nrecord\r\n"_cp));
    const std::string other = "----\r\nother computer\r\n";
    const std::string half1 = record.substr(0, record.size() / 2), half2 = record.substr(record.size() / 2);
    struct Case {
        const char* name;
        Where where;
        std::string logAfter;
        std::vector<std::string> printed;
    };
    const std::vector<Case> cases = {
        {"into the record", Where::IntoTheRecord, "earlier\r\n" + half1 + other + half2 + record,
         {logNoticeText(LogNotice::WrittenAgain, "rezf.txt")}},
        {"before the record", Where::BeforeTheRecord, "earlier\r\n" + other + record, {}},
    };
    machine.setNoticeTexts({.writtenAgain = "{}: again"});
    Graphicsmode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t printed = backend.printedLines().size();
        const Screen before = machine.screen;
        temp.write("rezf.txt", "earlier\r\n");
        const AnotherComputerWritesIn another(temp / "rezf.txt", record, other, c.where, 1);
        Openappend("rezf.txt");
        Writeline("----");
        Writeline("АБВГ  7нче класс укучысы"_cp);
        Writeline("record");
        Closefile();
        EXPECT_EQ(another.writes(), 1);
        EXPECT_EQ(temp.read("rezf.txt"), c.logAfter);
        EXPECT_EQ(printedSince(printed), c.printed);
        const Framebuffer shown = c.printed.empty() ? before.pixels() : withNoticeLine(before, 0, "rezf.txt: again");
        EXPECT_TRUE(machine.screen.pixels() == shown) << "the line on the screen";
    }
}

// Where other computers write into it every time, the program does not write it for ever: after a few
// tries it stops and says the record is torn.
TEST_F(ResultsLogOpsTest, ARecordTornEveryTimeStopsAfterAFewTriesAndSaysSo) {
    const std::string record = "----\r\nrecord\r\n";
    temp.write("rezf.txt", "earlier\r\n");
    const AnotherComputerWritesIn another(temp / "rezf.txt", record, "other\r\n",
                                          AnotherComputerWritesIn::Where::IntoTheRecord, -1);
    Openappend("rezf.txt");
    Writeline("----");
    Writeline("record");
    EXPECT_EQ(endStatusOf([] { Closefile(); }), kExitFatal);
    EXPECT_EQ(backend.printedLines(),
              (std::vector<std::string>{"rezf.txt файлына нәтиҗәне тулысынча язып булмады: башка компьютерлар һәр тапкыр",
                                        "аның эченә язды.",
                                        "Нәтиҗә тулысынча сакланмады; rezf.txt ахырында аның өзек күчермәләре бар."}));
    EXPECT_GE(another.writes(), 2);
    EXPECT_LE(another.writes(), 10);
    EXPECT_FALSE(machine.files.isOpen());
    const std::string log = temp.read("rezf.txt");
    EXPECT_EQ(log.find(record), std::string::npos) << "no whole copy";
    EXPECT_EQ(log.size(), 9U + static_cast<std::size_t>(another.writes()) * (record.size() + 7)) << "nothing else lost";
}

TEST_F(ResultsLogTest, ThirtyTwoProgramsAppendingAtOnceLeaveEveryRecordWhole) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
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

    expectEveryRecordWhole(temp.read("rezf.txt"), kWriters, kRecordsEach);
    const std::size_t records = kWriters * kRecordsEach;
    const std::size_t bytes = fs::file_size(folder / "rezf.txt");
    std::cout << "[ measured ] " << records << " records, " << bytes << " bytes, from " << kWriters
              << " processes in " << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
              << " ms\n";
}

}  // namespace
}  // namespace platform::log_testing
