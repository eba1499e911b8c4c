// Runs a program to its end, as a shell would run "cd DIR && PROGRAM ARGS >OUT 2>ERR", with one form
// per system (run_program_posix.cpp, run_program_win32.cpp). Arguments and paths are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not end by itself (killed, crashed on POSIX)
    std::string out, err;
};

// argv[0] is the program's path. Its standard input is empty; its output is kept in two files in
// `scratch`.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      const std::filesystem::path& scratch);

}  // namespace testing_support
