// Reading the log on Windows while a spreadsheet shows it: the spreadsheet lets others read the file
// but not write it, and the tool, which never writes, reads it.
#include <gtest/gtest.h>

#include "tests/support/lock_holder.h"
#include "tests/support/temp_dir.h"
#include "teacher/logfile.h"

namespace teacher {
namespace {

TEST(ReadLogFile, ReadsALogThatAnotherProgramHoldsOpenWithoutWriteSharing) {
    testing_support::TempDir folder;
    folder.write("rezf.txt", "a record\r\n");
    const testing_support::LockHolder spreadsheet(folder / "rezf.txt",
                                                  testing_support::LockHolder::Hold::OpenWithoutWriting);
    const LogFile read = readLogFile(folder / "rezf.txt", {.maxBytes = 1u << 20, .lockWait_s = 0.2});
    EXPECT_EQ(read.status, LogFile::Status::Read);
    EXPECT_EQ(read.bytes, "a record\r\n");
}

}  // namespace
}  // namespace teacher
