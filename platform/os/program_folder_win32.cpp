// GetModuleFileNameW of the program's own module, in a buffer grown until the name fits.
#include "platform/os/program_folder.h"

#include <windows.h>

#include <string>

namespace platform {

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (int tries = 0; tries < 8; ++tries) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
    return {};
}

}  // namespace platform
