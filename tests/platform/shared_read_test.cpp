// Reading a shared file whole under the program's lock: while another program holds the lock the
// program takes to append a record, the file is not read; once it lets go, it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shared_read.h"
#include "tests/support/lock_holder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

TEST(ReadWholeFile, WaitsForTheProgramsLockAndReadsOnceItIsFree) {
    // The lock has to be held by a second program. Where none can be started, the test is skipped
    // with the reason rather than failed.
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    testing_support::TempDir folder;
    folder.write("rezf.txt", "a record\r\n");
    // The file must exist before the holder opens it. The lock is held from here until release(),
    // across the whole first read.
    testing_support::LockHolder writer(folder / "rezf.txt");
    // Nobody releases the lock during the first read, so that read lasts for the full wait; 0.2
    // seconds keeps the test quick.
    const WholeFileLimits shortWait{.maxBytes = 1u << 20, .lockWait_s = 0.2};
    std::vector<ReadWait> told;
    // The notice keeps a reference to told, which therefore has to outlive both reads.
    const ReadWaitNotice notice = [&told](ReadWait reason) { told.push_back(reason); };
    const WholeFile busy = readWholeFile(folder / "rezf.txt", shortWait, notice);
    EXPECT_EQ(busy.status, WholeFile::Status::Busy) << "read while the program was writing";
    EXPECT_TRUE(busy.bytes.empty());
    EXPECT_EQ(told, std::vector<ReadWait>{ReadWait::Lock}) << "told once, however often it tried";
    writer.release();
    // Empties the list so that the next check sees notices from the second read alone.
    told.clear();
    const WholeFile read = readWholeFile(folder / "rezf.txt", shortWait, notice);
    EXPECT_TRUE(told.empty()) << "nothing to say when the lock is free";
    EXPECT_EQ(read.status, WholeFile::Status::Read);
    EXPECT_EQ(read.bytes, "a record\r\n");
    // Eight characters plus CR and LF make 10, so the line ending arrives unconverted.
    EXPECT_EQ(read.size_bytes, 10u);
    EXPECT_FALSE(read.changedWhileRead);
}

TEST(ReadWholeFile, SaysWhatKindOfPathItCannotRead) {
    testing_support::TempDir folder;
    folder.write("small.txt", "12345");
    folder.write("large.txt", "");
    // Growing the file sets its size to 2 MiB, twice the limit, without writing that much data.
    std::filesystem::resize_file(folder / "large.txt", 2u << 20);
    const std::string notAFile = testing_support::nameOfSomethingNotAFile(folder.path());
    const WholeFileLimits limits{.maxBytes = 1u << 20, .lockWait_s = 1};
    const WholeFile missing = readWholeFile(folder / "missing.txt", limits);
    EXPECT_EQ(missing.status, WholeFile::Status::Missing);
    EXPECT_FALSE(missing.reason.empty()) << "in the system's words";
    // A path that goes on below an ordinary file counts as missing too, although part of it
    // exists.
    EXPECT_EQ(readWholeFile(folder / "small.txt" / "x", limits).status, WholeFile::Status::Missing);
    EXPECT_EQ(readWholeFile(folder.path(), limits).status, WholeFile::Status::Folder);
    EXPECT_EQ(readWholeFile(folder / notAFile, limits).status, WholeFile::Status::NotFile) << "and it did not hang";
    const WholeFile large = readWholeFile(folder / "large.txt", limits);
    EXPECT_EQ(large.status, WholeFile::Status::TooLarge);
    // The true size is reported even though the contents are refused.
    EXPECT_EQ(large.size_bytes, 2u << 20);
    EXPECT_TRUE(large.bytes.empty()) << "not read at all";
    EXPECT_EQ(readWholeFile(folder / "small.txt", limits).bytes, "12345");
}

// More than one read's worth (the reads go in pieces of 64 KiB), every byte value, and a file just at
// the limit.
TEST(ReadWholeFile, ReadsEveryByteOfAFileUpToTheLimit) {
    testing_support::TempDir folder;
    std::string bytes;
    // 7 is odd, so i * 7 runs through all 256 byte values in every 256 steps. 200,000 bytes take
    // three full pieces of 65,536 and a shorter fourth.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((i * 7) % 256);
    folder.write("rezf.txt", bytes);
    // The limit is inclusive: a file of exactly maxBytes is read, and one byte less of allowance
    // gives TooLarge.
    const WholeFile atLimit = readWholeFile(folder / "rezf.txt", {.maxBytes = bytes.size(), .lockWait_s = 1});
    EXPECT_EQ(atLimit.status, WholeFile::Status::Read);
    EXPECT_EQ(atLimit.bytes, bytes);
    EXPECT_EQ(readWholeFile(folder / "rezf.txt", {.maxBytes = bytes.size() - 1, .lockWait_s = 1}).status,
              WholeFile::Status::TooLarge);
    folder.write("empty.txt", "");
    // An empty file passes even a limit of 0. Its bytes are empty just as after a failure, so
    // callers must look at the status to tell the two apart.
    const WholeFile empty = readWholeFile(folder / "empty.txt", {.maxBytes = 0, .lockWait_s = 1});
    EXPECT_EQ(empty.status, WholeFile::Status::Read);
    EXPECT_TRUE(empty.bytes.empty());
}

}  // namespace
}  // namespace platform
