// The shared append file on Windows.
//
// The file is opened with every kind of sharing, so that other copies of the program, here or on
// other computers of a network folder, and a teacher's viewer can have it open at the same time. The
// lock is a byte-range lock (LockFileEx) over every byte the file could ever hold, which the SMB client
// passes to the server, so programs on other computers wait for each other. Windows locks are held
// by the handle, not the process: two channels of one program also wait for each other.
#include "platform/filelock.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/windows_error.h"

namespace platform {

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::error_code lastError() { return windowsError(GetLastError()); }

// An OVERLAPPED naming an offset in the file; the calls below still complete before they return.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

// Both halves all ones: the write goes to the end of the file as it is at that moment.
constexpr std::uint64_t kEndOfFile = ~std::uint64_t{0};

}  // namespace

SharedAppendFile::~SharedAppendFile() { close(); }

std::error_code SharedAppendFile::open(const std::filesystem::path& path) {
    close();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastError();
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return {};
}

void SharedAppendFile::close() {
    if (!isOpen()) return;
    // Closing also releases a lock still held.
    CloseHandle(handleOf(handle_));
    handle_ = -1;
}

bool SharedAppendFile::isOpen() const { return handle_ != -1; }

std::error_code SharedAppendFile::lock() {
    OVERLAPPED whole = at(0);
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits until no other handle holds a lock on the range.
    if (!LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return lastError();
    return {};
}

void SharedAppendFile::unlock() {
    OVERLAPPED whole = at(0);
    UnlockFileEx(handleOf(handle_), 0, MAXDWORD, MAXDWORD, &whole);
}

std::error_code SharedAppendFile::length(std::int64_t& bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(handle_), &size)) return lastError();
    bytes = size.QuadPart;
    return {};
}

std::error_code SharedAppendFile::append(std::string_view bytes) {
    // A file on a disk takes a write whole unless the disk runs full part way; then the next write
    // reports why.
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        OVERLAPPED end = at(kEndOfFile);
        DWORD written = 0;
        if (!WriteFile(handleOf(handle_), bytes.data(), chunk, &written, &end)) return lastError();
        if (written == 0) return {EIO, std::generic_category()};
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code SharedAppendFile::flushToDisk() {
    if (FlushFileBuffers(handleOf(handle_))) return {};
    // A device in place of the file (NUL) has no disk to flush to.
    const DWORD error = GetLastError();
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_HANDLE) return {};
    return windowsError(error);
}

std::error_code SharedAppendFile::cutBack(std::int64_t bytes) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = bytes;
    if (!SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end)) return lastError();
    return {};
}

}  // namespace platform
