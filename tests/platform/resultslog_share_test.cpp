// The results log in a folder that two computers share over sshfs, whose locks do not reach from one
// computer to the other: sixteen programs, half on each computer, append at once, and no record is
// lost, left only torn, or written twice. Needs root, sshd, sshfs and FUSE (tests/platform/sshfs_share.h).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/resultslog_fixture.h"
#include "tests/platform/sshfs_share.h"

namespace platform::log_testing {
namespace {

// A record with a test title longer than a page of the system's cache (4,096 bytes): the kernel
// sends such a write to sshfs in more than one piece, and the server puts each piece at the end of
// the file as it is then, so another computer's record can come between them.
std::vector<std::string> longRecord(int writer, int number) {
    std::vector<std::string> lines = loadRecord(writer, number);
    lines[1] += std::string(4700, '~');
    return lines;
}

// Tells the test, through a pipe, of every record written again.
class WrittenAgainCounter final : public LogNotices {
public:
    explicit WrittenAgainCounter(int pipe) : pipe_(pipe) {}
    void tell(LogNotice notice, const std::string&) override {
        if (notice == LogNotice::WrittenAgain) [[maybe_unused]] const ssize_t sent = ::write(pipe_, "a", 1);
    }

private:
    int pipe_;
};

class ResultsLogOnAShareTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (const std::string why = testing_support::SshfsShare::whyNotHere(); !why.empty()) GTEST_SKIP() << why;
    }
};

TEST_P(ResultsLogOnAShareTest, SixteenProgramsOnTwoSshfsMountsLoseNoRecord) {
    const bool longRecords = GetParam();
    const auto recordOf = longRecords ? longRecord : loadRecord;
    const testing_support::SshfsShare share;
    constexpr int kWriters = 16;
    constexpr int kRecordsEach = 40;

    int gate[2];
    int writtenAgain[2];
    ASSERT_EQ(::pipe(gate), 0);
    ASSERT_EQ(::pipe2(writtenAgain, O_NONBLOCK), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            char go = 0;
            [[maybe_unused]] const ssize_t got = ::read(gate[0], &go, 1);
            WrittenAgainCounter counter(writtenAgain[1]);
            FileChannel log{share.mount(w % 2)};
            log.setLogNotices(&counter);
            for (int r = 0; r < kRecordsEach; ++r) {
                if (const std::string error = errorOf([&] { appendRecord(log, recordOf(w, r)); }); !error.empty()) {
                    std::cerr << "writer " << w << ": " << error << "\n";
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    ::close(gate[0]);
    ::close(writtenAgain[1]);
    const auto start = std::chrono::steady_clock::now();
    ::close(gate[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    int rewritten = 0;
    char buffer[256];
    for (ssize_t got; (got = ::read(writtenAgain[0], buffer, sizeof buffer)) > 0;) rewritten += static_cast<int>(got);
    ::close(writtenAgain[0]);

    const std::string log = testing_support::TempDir::readFile(share.onServer() / "rezf.txt");
    const LogContents contents = recordsIn(log, kWriters, kRecordsEach, recordOf);
    EXPECT_EQ(contents.missing, std::vector<std::string>{}) << "records not in the log whole";
    EXPECT_EQ(contents.repeated, std::vector<std::string>{}) << "records written twice";
    EXPECT_EQ(contents.outOfOrder, std::vector<std::string>{});
    if (contents.strayBytes > 0) {
        EXPECT_GT(rewritten, 0) << "a torn record was not written again";
    }
    std::cout << "[ measured ] " << kWriters * kRecordsEach << (longRecords ? " long" : "") << " records from "
              << kWriters << " processes on two sshfs mounts in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms: " << log.size()
              << " bytes, " << contents.strayBytes << " of them outside whole records; " << rewritten
              << " records written again\n";
}

INSTANTIATE_TEST_SUITE_P(Records, ResultsLogOnAShareTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& records) {
                             return records.param ? "LongerThanAPage" : "Ordinary";
                         });

}  // namespace
}  // namespace platform::log_testing
