// A file that several computers append to at once, such as a results log in a shared network folder:
// the few operating-system calls the file channel needs for that (open for appending, an exclusive
// lock, writing at the end, flushing to the disk, cutting back), with one version per system.
// Every call reports failure as a system error code whose message is the system's own reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class SharedAppendFile {
public:
    SharedAppendFile() = default;
    ~SharedAppendFile();  // closes; takes nothing back and writes nothing
    SharedAppendFile(const SharedAppendFile&) = delete;
    SharedAppendFile& operator=(const SharedAppendFile&) = delete;

    // Opens the file for writing at its end, and for reading back what was written where this user
    // may read it, creating it empty when it does not exist. Where another program holds the file
    // open so that no other may write to it (Windows' share modes: a spreadsheet showing the log), the
    // file counts as opened and as locked by that program; lock and tryLock open it once it lets go.
    std::error_code open(const std::filesystem::path& path);
    void close();
    [[nodiscard]] bool isOpen() const;

    // Waits until this program holds the one exclusive lock on the whole file. The lock is of the
    // kind that network file systems pass on to the server, so programs on other computers see it.
    std::error_code lock();
    // Takes the lock when no other program holds it; taken tells which. Does not wait.
    std::error_code tryLock(bool& taken);
    void unlock();

    // The file's length now; under the lock, where the next write will land.
    std::error_code length(std::int64_t& bytes);
    // Writes all bytes at the end of the file, as one write where the system takes it whole.
    std::error_code append(std::string_view bytes);
    // Returns once what was written is on the disk (or on the server, for a network folder).
    std::error_code flushToDisk();
    // Cuts the file back to the given length.
    std::error_code cutBack(std::int64_t bytes);

    // Whether the file open here still has the name path: one removed or renamed (a teacher
    // archiving the day's log) while this program waited for its lock does not, and a record written
    // into it would be lost to whoever reads the name. Where that cannot be told, it counts as named.
    [[nodiscard]] bool isStillNamed(const std::filesystem::path& path);
    // Whether what was written can be read back: not where the file lets this user write but not read.
    [[nodiscard]] bool canReadBack() const;
    // Up to size bytes of what the file holds from offset on (fewer at its end), as the disk, or the
    // server of a network folder, holds them now, not as this computer last wrote them.
    std::error_code readBack(std::int64_t offset, std::size_t size, std::string& bytes);

private:
    // A POSIX file descriptor; Windows keeps a pointer to its handle and the file's path here.
    std::intptr_t handle_ = -1;
};

// A file read whole while other programs may be appending to it with SharedAppendFile: opened for
// reading only, with every kind of sharing, and locked with the shared kind of the lock they take
// exclusively, so that a record being appended is either wholly read or not at all. These are the
// system's calls; the reading itself, with its waits, is platform/shared_read.h.
class SharedReadFile {
public:
    SharedReadFile() = default;
    ~SharedReadFile();  // closes, which also lets the lock go
    SharedReadFile(const SharedReadFile&) = delete;
    SharedReadFile& operator=(const SharedReadFile&) = delete;

    enum class Opened {
        Done,
        HeldOpen,      // another program has the file open and lets no one read it meanwhile (Windows)
        Missing,
        Folder,
        NoPermission,
        Failed,
    };
    // Opens an existing file without waiting, not even for a named pipe's writer; error says why it
    // could not, where the system said.
    Opened open(const std::filesystem::path& path, std::error_code& error);

    enum class Kind { File, Folder, NotFile, Failed };
    // What the open name is: a file, or a folder, a device, a pipe, a socket.
    Kind kind(std::error_code& error);
    std::error_code length(std::uint64_t& bytes);

    enum class Lock { Held, HeldByAnother, Unsupported, Failed };
    // Takes the shared lock over the whole file when no program holds the exclusive one. Does not
    // wait. Unsupported: the file system has no locks.
    Lock tryLockShared(std::error_code& error);

    // Up to size bytes from offset on into buffer; got is 0 at the end of the file.
    std::error_code read(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got);

private:
    // A POSIX file descriptor or a Windows handle; -1 (INVALID_HANDLE_VALUE) when none is open.
    std::intptr_t handle_ = -1;
};

// Whether a lock failed because the file system takes no locks at all (NFS v3 without its lock
// service, some FUSE file systems, shares that do not pass locks on), rather than for this one file.
[[nodiscard]] bool refusesLocks(const std::error_code& error);

}  // namespace platform
