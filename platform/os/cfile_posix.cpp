// C streams on POSIX systems: a path is the bytes the system takes.
#include "platform/os/cfile.h"

namespace platform {

std::FILE* openCFile(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::FILE* openNewCFile(const std::filesystem::path& path) { return std::fopen(path.c_str(), "wbx"); }

}  // namespace platform
