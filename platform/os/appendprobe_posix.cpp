// The append probe on POSIX systems (Linux, macOS).
#include "platform/os/appendprobe.h"

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform {

namespace {

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::system_category()}; }

// Where a file made at path would be made: the end of its chain of links. The system follows at most
// this many before it gives up (ELOOP), and so does this.
constexpr int kMostLinks = 40;

std::error_code placeOfNewFile(std::filesystem::path& path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? std::error_code{} : lastError();
        if (!S_ISLNK(status.st_mode)) return {};
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return lastError();
        target.resize(static_cast<std::size_t>(length));
        path = std::filesystem::path(target).is_absolute() ? std::filesystem::path(target) : path.parent_path() / target;
    }
    return {ELOOP, std::system_category()};
}

}  // namespace

std::error_code probeAppend(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return {EISDIR, std::system_category()};
        // Opening a named pipe would wait for a reader, and a device may act on being opened.
        if (!S_ISREG(status.st_mode)) return notAFileError();
        // O_NONBLOCK and O_NOCTTY in case the name has just been given to a pipe or a terminal.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return lastError();
        ::close(fd);
        return {};
    }
    if (errno != ENOENT) return lastError();  // a loop of links, a path through a file, no search right
    // Missing, or a link to nothing, which the append makes at the link's end: the folder there must
    // exist and take a new name.
    std::filesystem::path place = path;
    if (const std::error_code error = placeOfNewFile(place)) return error;
    std::filesystem::path folder = place.parent_path();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return lastError();
    return {};
}

}  // namespace platform
