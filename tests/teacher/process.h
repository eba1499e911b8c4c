// Running a program from a test: its arguments, its environment, its folder; its exit status and
// what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace teacher::testing {

struct ProcessRun {
    int status = -1;  // the exit status; a crash shows as 128 + the signal, as the shell reports it
    std::string out;
    std::string err;
};

// How the tests start a program: in `folder` (when not empty), with the env entries ("NAME=value")
// put in place of the tester's own locale variables, which never leak in.
testing_support::ProcessOptions processOptions(const std::vector<std::string>& env, const std::filesystem::path& folder);

// env: as processOptions.
// fileSizeLimit_blocks: the program's files are limited to that many blocks of the shell's ulimit -f
// (testing_support::withFileSizeLimit; 0 for none).
ProcessRun runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                      const std::filesystem::path& folder = {}, int fileSizeLimit_blocks = 0);

// belemchek-teacher with these arguments, in English unless env says otherwise.
ProcessRun runTeacher(const std::vector<std::string>& args, const std::filesystem::path& folder = {},
                      const std::vector<std::string>& env = {"LANGUAGE=en", "LANG=en_US.UTF-8"});

// sub/name as the tool writes a path of this system in a message (sub\name on Windows).
std::string inSub(const std::string& name);

}  // namespace teacher::testing
