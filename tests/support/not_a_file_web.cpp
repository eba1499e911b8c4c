// A browser build: no named pipes. Its mkfifo makes a plain file, and node, which runs its tests on
// the real files, would open one that another program made without O_NONBLOCK, waiting for a writer.
// Its file system has the device /dev/null, in a page as under node: a link to that is no file.
#include "tests/support/not_a_file.h"

#include <stdexcept>

namespace testing_support {

std::string whyNoNamedPipeHere() {
    return "a browser build has no named pipes: its mkfifo makes a plain file, and a page's files are the "
           "ones it fetched";
}

std::string whyNoSocketHere() {
    return "a browser build has no local sockets: its sockets are the page's WebSockets, bound to no name in a folder";
}

void makeNamedPipe(const std::filesystem::path&) { throw std::logic_error(whyNoNamedPipeHere()); }

void openOtherEnd(const std::filesystem::path&) { throw std::logic_error(whyNoNamedPipeHere()); }

std::string nameOfSomethingNotAFile(const std::filesystem::path& folder) {
    std::filesystem::create_symlink("/dev/null", folder / "device");
    return "device";
}

}  // namespace testing_support
