// Reading the log on POSIX systems: a read-only descriptor, a shared fcntl lock over the whole file
// (the kind the program's exclusive lock waits for, and the kind network file systems pass on).
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "teacher/logfile.h"

namespace teacher {

namespace {

using Status = LogFile::Status;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);  // also releases the lock
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

LogFile failure(Status status, int error = 0) {
    LogFile file;
    file.status = status;
    if (error != 0) file.reason = std::strerror(error);
    return file;
}

Status statusOfOpenError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return Status::Missing;
        case EACCES:
        case EPERM: return Status::NoPermission;
        case EISDIR: return Status::Folder;
        default: return Status::Failed;
    }
}

enum class LockResult { Held, Unsupported, Busy, Failed };

// Waits for the shared lock by trying again every tenth of a second: F_SETLKW would wait for ever
// behind a writer that has hung on a network folder.
LockResult lockShared(int fd, double wait_s, const WaitNotice& waiting, int& error) {
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    constexpr auto kRetry = std::chrono::milliseconds(100);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_s);
    bool told = false;
    for (;;) {
        if (::fcntl(fd, F_SETLK, &range) == 0) return LockResult::Held;
        error = errno;
        if (error == EINTR) continue;
        // Some file systems have no locks; the copy is then checked for changes instead.
        if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) return LockResult::Unsupported;
        if (error != EAGAIN && error != EACCES) return LockResult::Failed;
        if (!told && waiting) waiting(WaitReason::Lock);
        told = true;
        if (std::chrono::steady_clock::now() >= deadline) return LockResult::Busy;
        std::this_thread::sleep_for(kRetry);
    }
}

// Reads from the start up to limit + 1 bytes, so that a file grown past the limit shows.
bool readAll(int fd, std::uint64_t limit, std::string& bytes, int& error) {
    bytes.clear();
    char buffer[1 << 16];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        offset += n;
        if (bytes.size() > limit) return true;
    }
}

}  // namespace

LogFile readLogFile(const std::filesystem::path& path, const LogReadLimits& limits, const WaitNotice& waiting) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        return failure(statusOfOpenError(error), error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return failure(Status::Failed, errno);
    if (S_ISDIR(info.st_mode)) return failure(Status::Folder);
    if (!S_ISREG(info.st_mode)) return failure(Status::NotFile);
    if (static_cast<std::uint64_t>(info.st_size) > limits.maxBytes) {
        LogFile file = failure(Status::TooLarge);
        file.size_bytes = static_cast<std::uint64_t>(info.st_size);
        return file;
    }

    int error = 0;
    const LockResult lock = lockShared(fd.get(), limits.lockWait_s, waiting, error);
    if (lock == LockResult::Busy) return failure(Status::Busy);
    if (lock == LockResult::Failed) return failure(Status::Failed, error);

    LogFile file;
    constexpr int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (!readAll(fd.get(), limits.maxBytes, file.bytes, error)) return failure(Status::Failed, error);
        if (file.bytes.size() > limits.maxBytes) {
            LogFile large = failure(Status::TooLarge);
            large.size_bytes = file.bytes.size();
            return large;
        }
        if (::fstat(fd.get(), &info) != 0) return failure(Status::Failed, errno);
        file.changedWhileRead = static_cast<std::uint64_t>(info.st_size) != file.bytes.size();
        if (!file.changedWhileRead) break;
    }
    file.status = Status::Read;
    file.size_bytes = file.bytes.size();
    return file;
}

}  // namespace teacher
