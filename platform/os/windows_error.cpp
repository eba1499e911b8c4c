// Windows error codes as messages.
#include "platform/os/windows_error.h"

#include <windows.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// Windows's text for a code: in English where the system has it (the program's file messages are
// English on every system), else in the system's language; UTF-8 either way.
std::string systemText(DWORD code) {
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    for (const DWORD language : {static_cast<DWORD>(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), DWORD{0}}) {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(flags, nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length == 0) continue;
        std::wstring wide(text, length);
        LocalFree(text);
        // The system's texts end in a full stop and a line end; the program's messages end bare.
        while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' || wide.back() == L'.')) {
            wide.pop_back();
        }
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
        return utf8;
    }
    return "Windows error " + std::to_string(code);
}

class WindowsCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "windows"; }
    [[nodiscard]] std::string message(int code) const override { return systemText(static_cast<DWORD>(code)); }
};

const WindowsCategory kWindowsCategory;

int errnoFor(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED: return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILE_TOO_LARGE: return EFBIG;
        case ERROR_DIRECTORY: return EISDIR;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        default: return 0;
    }
}

}  // namespace

std::error_code windowsError(unsigned long code) {
    if (code == ERROR_SUCCESS) return {EIO, std::generic_category()};  // failed without saying why
    if (const int number = errnoFor(code); number != 0) return {number, std::generic_category()};
    return {static_cast<int>(code), kWindowsCategory};
}

}  // namespace platform
