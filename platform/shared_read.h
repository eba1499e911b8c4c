// Reading a file that other computers may be appending to, such as the results log in a shared
// network folder, whole, as one consistent copy, without ever writing to it.
//
// The program appends each record in one write under an exclusive lock (SharedAppendFile,
// platform/os/filelock.h), so the file is read under a shared lock of the same kind: a record being
// written is either wholly in the copy or not at all. A writer that takes no lock could still append
// while the file is read; then it is read again, a few times, and the copy is marked as having changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

struct WholeFile {
    enum class Status {
        Read,          // bytes holds the file
        Missing,
        Folder,
        NotFile,       // a device, a pipe, a socket
        NoPermission,
        TooLarge,      // size_bytes says how large
        Busy,          // another program held it for lockWait_s
        Failed,        // reason says why
    };
    Status status = Status::Failed;
    std::string bytes;
    std::uint64_t size_bytes = 0;
    bool changedWhileRead = false;
    std::string reason;  // the system's words, for Failed (and where the system gave them)
};

struct WholeFileLimits {
    std::uint64_t maxBytes = 0;  // a larger file is not read
    double lockWait_s = 0;       // how long each wait below lasts at most
};

// What a read waits for: the lock a program holds while it appends a record, or (Windows) another
// program that has the file open and lets no one read it meanwhile.
enum class ReadWait { Lock, HeldOpen };

// Told once for each kind of wait, the moment the read begins to wait, so that whoever reads knows
// why nothing happens yet; never when the file is free at once.
using ReadWaitNotice = std::function<void(ReadWait)>;

WholeFile readWholeFile(const std::filesystem::path& path, const WholeFileLimits& limits,
                        const ReadWaitNotice& waiting = {});

}  // namespace platform
