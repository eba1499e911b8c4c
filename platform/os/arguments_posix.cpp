// Command-line arguments on POSIX systems: the bytes main() gets, UTF-8 in any usual locale.
#include "platform/os/arguments.h"

namespace platform {

std::vector<std::string> commandLineArguments(int argc, char* argv[]) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

}  // namespace platform
