// Reading the log under the program's lock: while another program holds the lock the program takes
// to append a record, the log is not read; once it lets go, it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lock_holder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/temp_dir.h"
#include "teacher/logfile.h"

namespace teacher {
namespace {

// Reads a log through readLogFile and checks the status it returns for a locked file, a free one
// and paths that cannot be read as a log. A lock holder stands in for the writing program, and a
// callback collects the reasons given for waiting. The limits on size and waiting time are passed
// in by each test, which keeps the waits short.
TEST(ReadLogFile, WaitsForTheProgramsLockAndReadsOnceItIsFree) {
    testing_support::TempDir folder;
    folder.write("rezf.txt", "a record\r\n");
    testing_support::LockHolder writer(folder / "rezf.txt");
    const LogReadLimits shortWait{.maxBytes = 1u << 20, .lockWait_s = 0.2};
    std::vector<WaitReason> told;
    const WaitNotice notice = [&told](WaitReason reason) { told.push_back(reason); };
    const LogFile busy = readLogFile(folder / "rezf.txt", shortWait, notice);
    EXPECT_EQ(busy.status, LogFile::Status::Busy) << "read while the program was writing";
    EXPECT_TRUE(busy.bytes.empty());
    EXPECT_EQ(told, std::vector<WaitReason>{WaitReason::Lock}) << "told once, however often it tried";
    writer.release();
    // Cleared so that the check below sees only what the second read reports.
    told.clear();
    const LogFile read = readLogFile(folder / "rezf.txt", shortWait, notice);
    EXPECT_TRUE(told.empty()) << "nothing to say when the lock is free";
    EXPECT_EQ(read.status, LogFile::Status::Read);
    EXPECT_EQ(read.bytes, "a record\r\n");
    EXPECT_FALSE(read.changedWhileRead);
}

TEST(ReadLogFile, SaysWhatKindOfPathItCannotRead) {
    testing_support::TempDir folder;
    folder.write("small.txt", "12345");
    folder.write("large.txt", "");
    // Grows the empty file to 2 MiB, twice the limit of 1 MiB, without the test having to build
    // that much text.
    std::filesystem::resize_file(folder / "large.txt", 2u << 20);
    const std::string notAFile = testing_support::nameOfSomethingNotAFile(folder.path());
    const LogReadLimits limits{.maxBytes = 1u << 20, .lockWait_s = 1};
    EXPECT_EQ(readLogFile(folder / "missing.txt", limits).status, LogFile::Status::Missing);
    // A path that goes through a plain file fails with a different system error than an absent
    // name does on POSIX, yet must count as missing too.
    EXPECT_EQ(readLogFile(folder / "small.txt" / "x", limits).status, LogFile::Status::Missing);
    EXPECT_EQ(readLogFile(folder.path(), limits).status, LogFile::Status::Folder);
    EXPECT_EQ(readLogFile(folder / notAFile, limits).status, LogFile::Status::NotFile) << "and it did not hang";
    const LogFile large = readLogFile(folder / "large.txt", limits);
    EXPECT_EQ(large.status, LogFile::Status::TooLarge);
    // The size is reported although no bytes are returned.
    EXPECT_EQ(large.size_bytes, 2u << 20);
    EXPECT_TRUE(large.bytes.empty()) << "not read at all";
    EXPECT_EQ(readLogFile(folder / "small.txt", limits).bytes, "12345");
}

}  // namespace
}  // namespace teacher
