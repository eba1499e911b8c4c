// POSIX: the shell sets the limit, then becomes the program; each argument passes as it is.
#include "tests/support/file_size_limit.h"

namespace testing_support {

std::string whyNoFileSizeLimit() { return {}; }

std::vector<std::string> withFileSizeLimit(const std::vector<std::string>& argv, int blocks) {
    std::vector<std::string> command = {"/bin/sh", "-c", "ulimit -f \"$0\" && exec \"$@\"", std::to_string(blocks)};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

}  // namespace testing_support
