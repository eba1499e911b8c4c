// Named pipes on POSIX systems: mkfifo, at any name.
#include "tests/support/not_a_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

// Makes a named pipe in a test's folder, and can open it briefly from the other side.
std::string whyNoNamedPipeHere() { return {}; }

std::string whyNoSocketHere() { return {}; }

void makeNamedPipe(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("cannot make the named pipe " + path.string());
}

void openOtherEnd(const std::filesystem::path& path) {
    // On Linux a read-write open of a pipe does not wait for a partner, and it releases an open
    // blocked at either end.
    const int other = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (other >= 0) ::close(other);
}

std::string nameOfSomethingNotAFile(const std::filesystem::path& folder) {
    makeNamedPipe(folder / "pipe");
    return "pipe";
}

}  // namespace testing_support
