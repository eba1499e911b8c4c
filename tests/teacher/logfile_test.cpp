// Reading the log under the program's lock: while another process holds the lock the program takes
// to append a record, the log is not read; once it lets go, it is.
#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/filelock.h"
#include "tests/support/temp_dir.h"
#include "tools/teacher/logfile.h"

namespace teacher {
namespace {

// A child process that takes the program's exclusive lock on a file, says so through a pipe, and
// lets go when told to. (fcntl locks never stand in the way of their own process, hence a child.)
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& path) {
        if (::pipe(locked_) != 0 || ::pipe(release_) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            platform::SharedAppendFile file;
            const bool held = !file.open(path) && !file.lock();
            const char answer = held ? 'L' : 'E';
            char ignored = 0;
            if (::write(locked_[1], &answer, 1) != 1 || ::read(release_[0], &ignored, 1) < 0) _exit(1);
            _exit(0);
        }
        char answer = 0;
        held_ = ::read(locked_[0], &answer, 1) == 1 && answer == 'L';
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    [[nodiscard]] bool held() const { return held_; }

    void release() {
        if (child_ <= 0) return;
        const char go = 'G';
        [[maybe_unused]] const auto written = ::write(release_[1], &go, 1);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    int locked_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool held_ = false;
};

TEST(ReadLogFile, WaitsForTheProgramsLockAndReadsOnceItIsFree) {
    testing_support::TempDir folder;
    folder.write("rezf.txt", "a record\r\n");
    LockHolder writer(folder / "rezf.txt");
    ASSERT_TRUE(writer.held());
    const LogReadLimits shortWait{.maxBytes = 1u << 20, .lockWait_s = 0.2};
    const LogFile busy = readLogFile(folder / "rezf.txt", shortWait);
    EXPECT_EQ(busy.status, LogFile::Status::Busy) << "read while the program was writing";
    EXPECT_TRUE(busy.bytes.empty());
    writer.release();
    const LogFile read = readLogFile(folder / "rezf.txt", shortWait);
    EXPECT_EQ(read.status, LogFile::Status::Read);
    EXPECT_EQ(read.bytes, "a record\r\n");
    EXPECT_FALSE(read.changedWhileRead);
}

TEST(ReadLogFile, SaysWhatKindOfPathItCannotRead) {
    testing_support::TempDir folder;
    folder.write("small.txt", "12345");
    folder.write("large.txt", "");
    std::filesystem::resize_file(folder / "large.txt", 2u << 20);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const LogReadLimits limits{.maxBytes = 1u << 20, .lockWait_s = 1};
    EXPECT_EQ(readLogFile(folder / "missing.txt", limits).status, LogFile::Status::Missing);
    EXPECT_EQ(readLogFile(folder / "small.txt" / "x", limits).status, LogFile::Status::Missing);
    EXPECT_EQ(readLogFile(folder.path(), limits).status, LogFile::Status::Folder);
    EXPECT_EQ(readLogFile(folder / "pipe", limits).status, LogFile::Status::NotFile) << "and it did not hang";
    const LogFile large = readLogFile(folder / "large.txt", limits);
    EXPECT_EQ(large.status, LogFile::Status::TooLarge);
    EXPECT_EQ(large.size_bytes, 2u << 20);
    EXPECT_TRUE(large.bytes.empty()) << "not read at all";
    EXPECT_EQ(readLogFile(folder / "small.txt", limits).bytes, "12345");
}

}  // namespace
}  // namespace teacher
