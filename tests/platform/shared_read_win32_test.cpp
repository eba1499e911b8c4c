// Reading a shared file on Windows while a spreadsheet shows it: the spreadsheet lets others read the
// file but not write it, and the read, which never writes, goes ahead.
#include <gtest/gtest.h>

#include <vector>

#include "platform/shared_read.h"
#include "tests/support/lock_holder.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

TEST(ReadWholeFile, ReadsAFileThatAnotherProgramHoldsOpenWithoutWriteSharing) {
    testing_support::TempDir folder;
    folder.write("rezf.txt", "a record\r\n");
    const testing_support::LockHolder spreadsheet(folder / "rezf.txt",
                                                  testing_support::LockHolder::Hold::OpenWithoutWriting);
    std::vector<ReadWait> told;
    const WholeFile read = readWholeFile(folder / "rezf.txt", {.maxBytes = 1u << 20, .lockWait_s = 0.2},
                                         [&told](ReadWait reason) { told.push_back(reason); });
    EXPECT_EQ(read.status, WholeFile::Status::Read);
    EXPECT_EQ(read.bytes, "a record\r\n");
    EXPECT_TRUE(told.empty()) << "it did not wait";
}

}  // namespace
}  // namespace platform
