// The results log on Windows: another program holding the record lock, another program holding the log
// open without letting others write to it (a spreadsheet showing it), and many writers appending at
// once. Windows byte-range locks belong to a handle, not to a process, so writers in threads of one
// test, each with a channel (and a handle) of its own, contend for the lock as programs on several
// computers do.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/resultslog_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/lock_holder.h"

namespace platform::log_testing {
namespace {

TEST_F(ResultsLogTest, AWriteThatFailsPartWayIsTakenBack) { GTEST_SKIP() << testing_support::whyNoFileSizeLimit(); }

// The file's bytes read through the handle that holds the lock: Windows locks are mandatory, so any
// other handle is refused the locked bytes.
std::string bytesThrough(HANDLE file) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(bytes.size());
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, &at) || got == 0) break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// Another program (here: this test, through a handle of its own) holds the lock; the record waits for
// it and then lands whole.
TEST_F(ResultsLogTest, ARecordWaitsForTheLockOfAnotherProgram) {
    temp.write("rezf.txt", "old\r\n");
    const HANDLE file = CreateFileW((folder / "rezf.txt").c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_TRUE(LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));

    std::atomic<bool> done = false;
    std::string message;
    std::thread writer([&] {
        FileChannel log{folder};
        message = errorOf([&] { appendRecord(log, sampleRecord("А"_cp)); });
        done = true;
    });
    // The writer has long reached its lock by the end of this; it must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the writer did not wait for the lock";
    EXPECT_EQ(bytesThrough(file), "old\r\n");

    whole = OVERLAPPED{};
    ASSERT_TRUE(UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole));
    writer.join();
    CloseHandle(file);
    EXPECT_EQ(message, "");
    EXPECT_EQ(temp.read("rezf.txt"), "old\r\n" + bytesOf(sampleRecord("А"_cp)));
}

// A spreadsheet that shows the log keeps every other program from opening it for writing. The
// record waits until it lets go, and then lands whole; the log can be measured meanwhile.
TEST_F(ResultsLogTest, ARecordWaitsForAProgramThatHoldsTheLogOpenWithoutWriteSharing) {
    temp.write("rezf.txt", "old\r\n");
    testing_support::LockHolder spreadsheet(folder / "rezf.txt", testing_support::LockHolder::Hold::OpenWithoutWriting);
    channel.openAppend("rezf.txt");
    channel.writeLine("line");
    EXPECT_EQ(channel.length(), 11) << "the log's 5 bytes and the line's 6";

    std::atomic<bool> done = false;
    std::string message;
    std::thread writer([&] {
        message = errorOf([&] { channel.close(); });
        done = true;
    });
    // The writer has long tried to open the log by the end of this; it must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the writer did not wait for the log";
    EXPECT_EQ(temp.read("rezf.txt"), "old\r\n") << "the spreadsheet lets others read it";

    spreadsheet.release();
    writer.join();
    EXPECT_EQ(message, "");
    EXPECT_EQ(temp.read("rezf.txt"), "old\r\nline\r\n");
}

// The program itself: the notice, the wait, the record written when the spreadsheet lets go.
TEST_F(ResultsLogOpsTest, ALogAnotherProgramHoldsOpenWithoutWriteSharingIsWaitedForWithANotice) {
    expectHeldLogWaitedForWithANotice(Hold::OpenWithoutWriting);
}

TEST_F(ResultsLogOpsTest, AnEndWhileAnotherProgramHoldsTheLogOpenLeavesTheLogAsItWas) {
    expectEndWhileHeldLeavesTheLog(Hold::OpenWithoutWriting);
}

TEST_F(ResultsLogTest, ThirtyTwoWritersAppendingAtOnceLeaveEveryRecordWhole) {
    constexpr int kWriters = 32;
    constexpr int kRecordsEach = 100;
    std::latch gate(kWriters + 1);
    std::vector<std::string> failures(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            // Every writer waits here until all are ready, so all start together.
            gate.arrive_and_wait();
            FileChannel log{folder};
            for (int r = 0; r < kRecordsEach && failures[w].empty(); ++r) {
                failures[w] = errorOf([&] { appendRecord(log, loadRecord(w, r)); });
            }
        });
    }
    const auto start = std::chrono::steady_clock::now();
    gate.arrive_and_wait();
    for (std::thread& writer : writers) writer.join();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(failures[w], "") << "writer " << w;

    expectEveryRecordWhole(temp.read("rezf.txt"), kWriters, kRecordsEach);
    std::cout << "[ measured ] " << kWriters * kRecordsEach << " records, " << fs::file_size(folder / "rezf.txt")
              << " bytes, from " << kWriters << " threads in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms\n";
}

}  // namespace
}  // namespace platform::log_testing
