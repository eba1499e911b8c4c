// C streams on Windows: opened by the path's UTF-16 name.
#include "platform/os/cfile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <string>

namespace platform {

std::FILE* openCFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));  // ASCII letters
    return _wfopen(path.c_str(), wideMode.c_str());
}

// The C runtime Windows ships takes no "x" in fopen's mode; its open has O_EXCL.
std::FILE* openNewCFile(const std::filesystem::path& path) {
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
    return file;
}

}  // namespace platform
