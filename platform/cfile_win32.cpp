// C streams on Windows: opened by the path's UTF-16 name.
#include "platform/cfile.h"

#include <string>

namespace platform {

std::FILE* openCFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));  // ASCII letters
    return _wfopen(path.c_str(), wideMode.c_str());
}

}  // namespace platform
