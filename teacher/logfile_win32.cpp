// Reading the log on Windows: a handle that lets every other program go on reading and writing (the
// program appends with the same sharing), and a shared byte-range lock over every byte the file could
// hold, the kind the program's exclusive lock waits for and the SMB client passes to the server.
#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/os/windows_error.h"
#include "teacher/logfile.h"

namespace teacher {

namespace {

using Status = LogFile::Status;

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);  // also releases the lock
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    [[nodiscard]] HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

LogFile failure(Status status, DWORD error = ERROR_SUCCESS) {
    LogFile file;
    file.status = status;
    if (error != ERROR_SUCCESS) file.reason = platform::windowsError(error).message();
    return file;
}

Status statusOfOpenError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY: return Status::Missing;
        case ERROR_ACCESS_DENIED: return Status::NoPermission;
        default: return Status::Failed;
    }
}

constexpr auto kRetry = std::chrono::milliseconds(100);

enum class LockResult { Held, Unsupported, Busy, Failed };

// Tries the shared lock every tenth of a second: a lock that waits would wait for ever behind a
// writer that has hung on a network folder.
LockResult lockShared(HANDLE file, double wait_s, const WaitNotice& waiting, DWORD& error) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_s);
    bool told = false;
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) return LockResult::Held;
        error = GetLastError();
        // Some file systems have no locks; the copy is then checked for changes instead.
        if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) return LockResult::Unsupported;
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return LockResult::Failed;
        if (!told && waiting) waiting(WaitReason::Lock);
        told = true;
        if (std::chrono::steady_clock::now() >= deadline) return LockResult::Busy;
        std::this_thread::sleep_for(kRetry);
    }
}

// Reads from the start up to limit + 1 bytes, so that a file grown past the limit shows. Windows'
// locks are mandatory: only the handle that holds the lock reads here.
bool readAll(HANDLE file, std::uint64_t limit, std::string& bytes, DWORD& error) {
    bytes.clear();
    char buffer[1 << 16];
    for (std::uint64_t offset = 0;;) {
        OVERLAPPED from{};
        from.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
        from.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, &from)) {
            error = GetLastError();
            if (error == ERROR_HANDLE_EOF) return true;
            return false;
        }
        if (got == 0) return true;
        bytes.append(buffer, got);
        offset += got;
        if (bytes.size() > limit) return true;
    }
}

bool sizeOf(HANDLE file, std::uint64_t& size) {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(file, &bytes)) return false;
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return true;
}

// A spreadsheet that has the log open may have kept others from reading it meanwhile: that is waited
// for as a lock is.
HANDLE openShared(const std::filesystem::path& path, double wait_s, const WaitNotice& waiting, DWORD& error) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_s);
    bool told = false;
    for (;;) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION) return file;
        if (!told && waiting) waiting(WaitReason::HeldOpen);
        told = true;
        if (std::chrono::steady_clock::now() >= deadline) return file;
        std::this_thread::sleep_for(kRetry);
    }
}

}  // namespace

LogFile readLogFile(const std::filesystem::path& path, const LogReadLimits& limits, const WaitNotice& waiting) {
    // A folder opens only with backup semantics; asked for plainly, it is refused as access is.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return failure(Status::Folder);
    }
    DWORD error = ERROR_SUCCESS;
    const Handle file(openShared(path, limits.lockWait_s, waiting, error));
    if (file.get() == INVALID_HANDLE_VALUE) {
        if (error == ERROR_SHARING_VIOLATION) return failure(Status::Busy);
        return failure(statusOfOpenError(error), error);
    }
    // A device (NUL, a serial port) or a pipe opened by its name.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return failure(Status::NotFile);
    std::uint64_t size = 0;
    if (!sizeOf(file.get(), size)) return failure(Status::Failed, GetLastError());
    if (size > limits.maxBytes) {
        LogFile large = failure(Status::TooLarge);
        large.size_bytes = size;
        return large;
    }

    const LockResult lock = lockShared(file.get(), limits.lockWait_s, waiting, error);
    if (lock == LockResult::Busy) return failure(Status::Busy);
    if (lock == LockResult::Failed) return failure(Status::Failed, error);

    LogFile read;
    constexpr int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (!readAll(file.get(), limits.maxBytes, read.bytes, error)) return failure(Status::Failed, error);
        if (read.bytes.size() > limits.maxBytes) {
            LogFile large = failure(Status::TooLarge);
            large.size_bytes = read.bytes.size();
            return large;
        }
        if (!sizeOf(file.get(), size)) return failure(Status::Failed, GetLastError());
        read.changedWhileRead = size != read.bytes.size();
        if (!read.changedWhileRead) break;
    }
    read.status = Status::Read;
    read.size_bytes = read.bytes.size();
    return read;
}

}  // namespace teacher
