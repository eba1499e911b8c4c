// A folder for one test of belemchek-teacher, holding a results log, and checks that a run left the
// log exactly as it was and no half-written table behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"
#include "tests/teacher/sim_log.h"

namespace teacher::testing {

class TeacherFolder : public ::testing::Test {
protected:
    void SetUp() override { folder.write("rezf.txt", standardLog()); }

    [[nodiscard]] std::filesystem::path path(const std::string& name) const { return folder / name; }

    // The log untouched, and no temporary table file left in the folder.
    void expectLogAndFolderClean() const {
        EXPECT_EQ(folder.read("rezf.txt"), standardLog()) << "the log must never be written";
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
        }
    }

    testing_support::TempDir folder;
};

}  // namespace teacher::testing
