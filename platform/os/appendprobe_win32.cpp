// The append probe on Windows.
#include "platform/os/appendprobe.h"

#include <windows.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/os/windows_error.h"

namespace platform {

std::error_code probeAppend(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) return windowsError(code);
        // A missing file is made in its folder, which must be there. Whether the folder lets this user
        // make a file there only trying would tell, and trying would leave a trace on a shared folder.
        std::filesystem::path folder = path.parent_path();
        if (folder.empty()) folder = ".";
        const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
        if (folderAttributes == INVALID_FILE_ATTRIBUTES) return windowsError(GetLastError());
        if ((folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {ENOTDIR, std::generic_category()};
        return {};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {EISDIR, std::generic_category()};
    // Opened for appending only, sharing everything, as the append opens it; nothing is written.
    const HANDLE handle = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A program holding the file without sharing it only makes the append wait for it.
        if (code == ERROR_SHARING_VIOLATION) return {};
        return windowsError(code);
    }
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    if (type != FILE_TYPE_DISK) return notAFileError();
    return {};
}

}  // namespace platform
