// The shared append file on Windows.
//
// The file is opened with every kind of sharing, so that other copies of the program, here or on
// other computers of a network folder, and a teacher's viewer can have it open at the same time. The
// lock is a byte-range lock (LockFileEx) over every byte the file could ever hold, which the SMB client
// passes to the server, so programs on other computers wait for each other. Windows locks are held
// by the handle, not the process: two channels of one program also wait for each other.
//
// A program that opened the file without letting others write to it (a spreadsheet showing the log)
// keeps this one from opening it at all. That is no reason to lose the record: the file counts as
// locked by that program, and the open is tried again whenever the lock is, until it succeeds.
#include "platform/filelock.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "platform/windows_error.h"

namespace platform {

namespace {

// What handle_ points to: the path, and the handle once the file could be opened.
struct OpenedFile {
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

OpenedFile& openedFile(std::intptr_t handle) { return *reinterpret_cast<OpenedFile*>(handle); }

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

// How long the blocking lock() waits before it tries again to open a file another program holds.
constexpr DWORD kReopenRetry_ms = 200;

enum class Open { Done, HeldByAnother, Failed };

// Opens the file, creating it empty when it does not exist, unless it is open already.
Open openIfNeeded(OpenedFile& file, std::error_code& error) {
    if (file.handle != INVALID_HANDLE_VALUE) return Open::Done;
    const HANDLE handle = CreateFileW(file.path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        file.handle = handle;
        return Open::Done;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_SHARING_VIOLATION) return Open::HeldByAnother;
    error = windowsError(code);
    return Open::Failed;
}

}  // namespace

SharedAppendFile::~SharedAppendFile() { close(); }

std::error_code SharedAppendFile::open(const std::filesystem::path& path) {
    close();
    auto file = std::make_unique<OpenedFile>();
    file->path = path.wstring();
    std::error_code error;
    if (openIfNeeded(*file, error) == Open::Failed) return error;
    handle_ = reinterpret_cast<std::intptr_t>(file.release());
    return {};
}

void SharedAppendFile::close() {
    if (!isOpen()) return;
    const std::unique_ptr<OpenedFile> file(&openedFile(handle_));
    // Closing also releases a lock still held.
    if (file->handle != INVALID_HANDLE_VALUE) CloseHandle(file->handle);
    handle_ = -1;
}

bool SharedAppendFile::isOpen() const { return handle_ != -1; }

std::error_code SharedAppendFile::lock() {
    OpenedFile& file = openedFile(handle_);
    for (;;) {
        std::error_code error;
        const Open opened = openIfNeeded(file, error);
        if (opened == Open::Failed) return error;
        if (opened == Open::Done) break;
        Sleep(kReopenRetry_ms);
    }
    OVERLAPPED whole = at(0);
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits until no other handle holds a lock on the range.
    if (!LockFileEx(file.handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return lastError();
    return {};
}

std::error_code SharedAppendFile::tryLock(bool& taken) {
    taken = false;
    OpenedFile& file = openedFile(handle_);
    std::error_code error;
    switch (openIfNeeded(file, error)) {
        case Open::Failed: return error;
        case Open::HeldByAnother: return {};
        case Open::Done: break;
    }
    OVERLAPPED whole = at(0);
    if (LockFileEx(file.handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
        taken = true;
        return {};
    }
    const DWORD code = GetLastError();
    // Another handle's lock on the range; ERROR_IO_PENDING only where the handle were asynchronous.
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return {};
    return windowsError(code);
}

void SharedAppendFile::unlock() {
    const OpenedFile& file = openedFile(handle_);
    if (file.handle == INVALID_HANDLE_VALUE) return;
    OVERLAPPED whole = at(0);
    UnlockFileEx(file.handle, 0, MAXDWORD, MAXDWORD, &whole);
}

std::error_code SharedAppendFile::length(std::int64_t& bytes) {
    const OpenedFile& file = openedFile(handle_);
    if (file.handle == INVALID_HANDLE_VALUE) {
        // Not opened yet, while another program holds it: its length is read from its folder entry.
        WIN32_FILE_ATTRIBUTE_DATA attributes{};
        if (!GetFileAttributesExW(file.path.c_str(), GetFileExInfoStandard, &attributes)) return lastError();
        bytes = static_cast<std::int64_t>((std::uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow);
        return {};
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.handle, &size)) return lastError();
    bytes = size.QuadPart;
    return {};
}

std::error_code SharedAppendFile::append(std::string_view bytes) {
    const HANDLE handle = openedFile(handle_).handle;
    // A file on a disk takes a write whole unless the disk runs full part way; then the next write
    // reports why.
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        OVERLAPPED end = at(kEndOfFile);
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, &end)) return lastError();
        if (written == 0) return {EIO, std::generic_category()};
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code SharedAppendFile::flushToDisk() {
    if (FlushFileBuffers(openedFile(handle_).handle)) return {};
    // A device in place of the file (NUL) has no disk to flush to.
    const DWORD error = GetLastError();
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_HANDLE) return {};
    return windowsError(error);
}

std::error_code SharedAppendFile::cutBack(std::int64_t bytes) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = bytes;
    if (!SetFileInformationByHandle(openedFile(handle_).handle, FileEndOfFileInfo, &end, sizeof end)) return lastError();
    return {};
}

}  // namespace platform
