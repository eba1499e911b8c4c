// A program run with a limit on the size of the files it writes (ulimit -f), as a full disk or a
// quota stops a write part way. Only POSIX systems have such a limit for one program; one form per
// system (file_size_limit_posix.cpp, file_size_limit_win32.cpp, file_size_limit_web.cpp).
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Why this system has no such limit; empty where it has one.
std::string whyNoFileSizeLimit();

// The command that runs argv with its files limited to `blocks` blocks, as the shell's ulimit -f counts
// them (where whyNoFileSizeLimit() is empty).
std::vector<std::string> withFileSizeLimit(const std::vector<std::string>& argv, int blocks);

}  // namespace testing_support
