// Windows: no named pipe in a folder; the device NUL in every one.
#include "tests/support/not_a_file.h"

#include <stdexcept>

namespace testing_support {

std::string whyNoNamedPipeHere() {
    return "Windows makes named pipes only under \\\\.\\pipe\\ and has devices only under its reserved names "
           "(NUL, CON), so no name of the program's own can be either";
}

std::string whyNoSocketHere() {
    return "the tests bind local sockets to a name in a folder only on POSIX systems";
}

void makeNamedPipe(const std::filesystem::path&) { throw std::logic_error(whyNoNamedPipeHere()); }

void openOtherEnd(const std::filesystem::path&) { throw std::logic_error(whyNoNamedPipeHere()); }

std::string nameOfSomethingNotAFile(const std::filesystem::path&) { return "NUL"; }

}  // namespace testing_support
