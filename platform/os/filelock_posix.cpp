// The shared append file on POSIX systems (Linux, macOS).
//
// The lock is a POSIX record lock (fcntl F_SETLKW) over the whole file. NFS clients send these to the
// server's lock manager, and the Linux SMB client turns them into SMB byte-range locks, so programs on
// other computers in the same network folder wait for each other. flock() is not taken as well: NFS
// and newer SMB clients emulate it with a second byte-range lock of a different owner, which the
// server would set against this program's own record lock.
#include "platform/os/filelock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file_size_limit.h"

namespace platform {

namespace {

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::system_category()}; }

int lockCommand(int fd, short type, int command = F_SETLKW) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;  // to the end of the file, however long it grows
    return ::fcntl(fd, command, &range);
}

}  // namespace

SharedAppendFile::~SharedAppendFile() { close(); }

std::error_code SharedAppendFile::open(const std::filesystem::path& path) {
    close();
    // Read and write, to read a record back through the descriptor that holds the lock: closing any
    // other descriptor of the file would let the process's lock go.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return lastError();
    handle_ = fd;
    return {};
}

void SharedAppendFile::close() {
    if (handle_ < 0) return;
    // Closing also releases a lock still held.
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

bool SharedAppendFile::isOpen() const { return handle_ >= 0; }

std::error_code SharedAppendFile::lock() {
    // A signal may interrupt the wait; it only means waiting again.
    while (lockCommand(static_cast<int>(handle_), F_WRLCK) != 0) {
        if (errno != EINTR) return lastError();
    }
    return {};
}

std::error_code SharedAppendFile::tryLock(bool& taken) {
    taken = false;
    while (lockCommand(static_cast<int>(handle_), F_WRLCK, F_SETLK) != 0) {
        // Another program's lock shows as either of these, depending on the system.
        if (errno == EACCES || errno == EAGAIN) return {};
        if (errno != EINTR) return lastError();
    }
    taken = true;
    return {};
}

void SharedAppendFile::unlock() { lockCommand(static_cast<int>(handle_), F_UNLCK); }

std::error_code SharedAppendFile::length(std::int64_t& bytes) {
    struct stat status {};
    if (::fstat(static_cast<int>(handle_), &status) != 0) return lastError();
    bytes = status.st_size;
    return {};
}

std::error_code SharedAppendFile::append(std::string_view bytes) {
    // A file-size limit would otherwise end the program in the middle of the record, before it could
    // cut the file back.
    const FileSizeLimitFailsWrites limitFailsTheWrite;
    // A regular file takes a write whole unless the disk or a limit runs out part way; then the next
    // write reports why.
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (written == 0) return {EIO, std::system_category()};
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code SharedAppendFile::flushToDisk() {
    if (::fsync(static_cast<int>(handle_)) == 0) return {};
    // A device or pipe in place of the file has no disk to flush to.
    if (errno == EINVAL || errno == EROFS) return {};
    return lastError();
}

std::error_code SharedAppendFile::cutBack(std::int64_t bytes) {
    if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(bytes)) != 0) return lastError();
    return {};
}

bool SharedAppendFile::isStillNamed(const std::filesystem::path& path) {
    struct stat open {};
    struct stat named {};
    if (::fstat(static_cast<int>(handle_), &open) != 0) return true;
    if (open.st_nlink == 0) return false;  // removed, with no other name left
    if (::stat(path.c_str(), &named) != 0) return errno != ENOENT && errno != ENOTDIR;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool SharedAppendFile::canReadBack() const {
    const int flags = ::fcntl(static_cast<int>(handle_), F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) == O_RDWR;
}

std::error_code SharedAppendFile::readBack(std::int64_t offset, std::size_t size, std::string& bytes) {
    const int fd = static_cast<int>(handle_);
    // What this computer wrote stays in its page cache; a network file system would read the pages
    // from there instead of asking the server what it holds. Clean pages (the record was flushed) can
    // be dropped.
    ::posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(size), POSIX_FADV_DONTNEED);
    bytes.assign(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (read < 0) {
            if (errno == EINTR) continue;
            bytes.resize(got);
            return lastError();
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return {};
}

// The reading side: a read-only descriptor and a shared fcntl lock over the whole file, the kind the
// exclusive lock above waits for and network file systems pass on.
SharedReadFile::~SharedReadFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

SharedReadFile::Opened SharedReadFile::open(const std::filesystem::path& path, std::error_code& error) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        handle_ = fd;
        return Opened::Done;
    }
    error = lastError();
    switch (error.value()) {
        case ENOENT:
        case ENOTDIR: return Opened::Missing;
        case EACCES:
        case EPERM: return Opened::NoPermission;
        case EISDIR: return Opened::Folder;
        default: return Opened::Failed;
    }
}

SharedReadFile::Kind SharedReadFile::kind(std::error_code& error) {
    struct stat status {};
    if (::fstat(static_cast<int>(handle_), &status) != 0) {
        error = lastError();
        return Kind::Failed;
    }
    if (S_ISDIR(status.st_mode)) return Kind::Folder;
    if (!S_ISREG(status.st_mode)) return Kind::NotFile;
    return Kind::File;
}

std::error_code SharedReadFile::length(std::uint64_t& bytes) {
    struct stat status {};
    if (::fstat(static_cast<int>(handle_), &status) != 0) return lastError();
    bytes = static_cast<std::uint64_t>(status.st_size);
    return {};
}

SharedReadFile::Lock SharedReadFile::tryLockShared(std::error_code& error) {
    for (;;) {
        if (lockCommand(static_cast<int>(handle_), F_RDLCK, F_SETLK) == 0) return Lock::Held;
        const int code = errno;
        if (code == EINTR) continue;
        // Another program's lock shows as either of these, depending on the system.
        if (code == EAGAIN || code == EACCES) return Lock::HeldByAnother;
        if (code == ENOLCK || code == EOPNOTSUPP || code == EINVAL) return Lock::Unsupported;
        error = {code, std::system_category()};
        return Lock::Failed;
    }
}

std::error_code SharedReadFile::read(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return {};
        }
        if (errno != EINTR) return lastError();
    }
}

bool refusesLocks(const std::error_code& error) {
    // A FUSE file system that cannot pass a lock on to what lies below may answer EIO.
    switch (error.value()) {
        case ENOLCK:
        case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
        case EOPNOTSUPP:
#endif
        case ENOSYS:
        case EIO: return true;
        default: return false;
    }
}

}  // namespace platform
