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
#include "platform/os/filelock.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "platform/os/windows_error.h"

namespace platform {

namespace {

// What handle_ points to: the path, and the handle once the file could be opened.
struct OpenedFile {
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool readable = false;  // opened for reading as well, to read a record back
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
    const auto openFor = [&](DWORD access) {
        return CreateFileW(file.path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE handle = openFor(GENERIC_READ | GENERIC_WRITE);
    file.readable = handle != INVALID_HANDLE_VALUE;
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) handle = openFor(GENERIC_WRITE);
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

// The file was opened with FILE_SHARE_DELETE, so another program may rename it, or delete it: then
// it waits, with no name another program can open, until the last handle on it closes.
bool SharedAppendFile::isStillNamed(const std::filesystem::path& path) {
    const HANDLE open = openedFile(handle_).handle;
    FILE_STANDARD_INFO standard{};
    if (GetFileInformationByHandleEx(open, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION ours{};
    if (!GetFileInformationByHandle(open, &ours)) return true;
    // No access asked for: only the file's identity is read, which no share mode refuses.
    const HANDLE named = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND;
    }
    BY_HANDLE_FILE_INFORMATION theirs{};
    const bool read = GetFileInformationByHandle(named, &theirs) != 0;
    CloseHandle(named);
    if (!read) return true;
    return ours.nNumberOfLinks > 0 && ours.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
           ours.nFileIndexHigh == theirs.nFileIndexHigh && ours.nFileIndexLow == theirs.nFileIndexLow;
}

bool SharedAppendFile::canReadBack() const { return openedFile(handle_).readable; }

// An SMB client keeps a file's data cached only while the server grants it an oplock, which the
// server breaks when another computer opens the file to write.
std::error_code SharedAppendFile::readBack(std::int64_t offset, std::size_t size, std::string& bytes) {
    const HANDLE handle = openedFile(handle_).handle;
    bytes.assign(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        OVERLAPPED where = at(static_cast<std::uint64_t>(offset) + got);
        DWORD read = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size - got, 1U << 30));
        if (!ReadFile(handle, bytes.data() + got, chunk, &read, &where)) {
            const DWORD code = GetLastError();
            bytes.resize(got);
            if (code == ERROR_HANDLE_EOF) return {};
            return windowsError(code);
        }
        if (read == 0) break;
        got += read;
    }
    bytes.resize(got);
    return {};
}

// The reading side: a handle that lets every other program go on reading and writing (the append
// opens with the same sharing), and a shared byte-range lock over every byte the file could hold, the
// kind the exclusive lock above waits for and the SMB client passes to the server.
namespace {

HANDLE readHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

SharedReadFile::~SharedReadFile() {
    if (readHandle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(readHandle(handle_));
}

SharedReadFile::Opened SharedReadFile::open(const std::filesystem::path& path, std::error_code& error) {
    // A folder opens only with backup semantics; asked for plainly, it is refused as access is.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Opened::Folder;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        handle_ = reinterpret_cast<std::intptr_t>(file);
        return Opened::Done;
    }
    const DWORD code = GetLastError();
    // A spreadsheet showing the log may keep others from reading it for a while.
    if (code == ERROR_SHARING_VIOLATION) return Opened::HeldOpen;
    error = windowsError(code);
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY: return Opened::Missing;
        case ERROR_ACCESS_DENIED: return Opened::NoPermission;
        default: return Opened::Failed;
    }
}

// A device (NUL, a serial port) or a pipe opened by its name; a folder never opens here.
SharedReadFile::Kind SharedReadFile::kind(std::error_code&) {
    return GetFileType(readHandle(handle_)) == FILE_TYPE_DISK ? Kind::File : Kind::NotFile;
}

std::error_code SharedReadFile::length(std::uint64_t& bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(readHandle(handle_), &size)) return lastError();
    bytes = static_cast<std::uint64_t>(size.QuadPart);
    return {};
}

SharedReadFile::Lock SharedReadFile::tryLockShared(std::error_code& error) {
    OVERLAPPED whole = at(0);
    if (LockFileEx(readHandle(handle_), LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) return Lock::Held;
    const DWORD code = GetLastError();
    // Another handle's lock on the range; ERROR_IO_PENDING only where the handle were asynchronous.
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return Lock::HeldByAnother;
    if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION) return Lock::Unsupported;
    error = windowsError(code);
    return Lock::Failed;
}

// Windows' locks are mandatory: only the handle that holds the lock reads here.
std::error_code SharedReadFile::read(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) {
    OVERLAPPED from = at(offset);
    DWORD read = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
    got = 0;
    if (!ReadFile(readHandle(handle_), buffer, chunk, &read, &from)) {
        const DWORD code = GetLastError();
        if (code == ERROR_HANDLE_EOF) return {};
        return windowsError(code);
    }
    got = read;
    return {};
}

bool refusesLocks(const std::error_code& error) {
    // A test's refusal gives the C library's numbers; Windows' own come in its category.
    if (error.category() == std::generic_category()) {
        return error.value() == ENOLCK || error.value() == ENOTSUP || error.value() == EOPNOTSUPP ||
               error.value() == ENOSYS || error.value() == EIO;
    }
    return error.value() == ERROR_NOT_SUPPORTED || error.value() == ERROR_INVALID_FUNCTION ||
           error.value() == ERROR_CALL_NOT_IMPLEMENTED;
}

}  // namespace platform
