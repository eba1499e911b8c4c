// Reading the results log whole, as one consistent copy, without ever writing to it.
//
// The program appends each record in one write under an exclusive lock (platform/os/filelock.h), so the
// log is read under a shared lock of the same kind: a record being written is either wholly in the
// copy or not at all. A writer that takes no lock could still append while the log is read; then
// the log is read again, a few times, and the copy is marked as having changed.
//
// It calls the operating system, so there is one version per system (logfile_posix.cpp,
// logfile_win32.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace teacher {

struct LogFile {
    enum class Status {
        Read,          // bytes holds the log
        Missing,
        Folder,
        NotFile,       // a device, a pipe, a socket
        NoPermission,
        TooLarge,      // size_bytes says how large
        Busy,          // another program held the lock for lockWait_s
        Failed,        // reason says why
    };
    Status status = Status::Failed;
    std::string bytes;
    std::uint64_t size_bytes = 0;
    bool changedWhileRead = false;
    std::string reason;  // the system's words, for Failed
};

struct LogReadLimits {
    std::uint64_t maxBytes = 32u << 20;
    double lockWait_s = 10.0;
};

// What a read waits for: the lock the program holds while it appends a record, or (Windows) another
// program that has the file open and lets no one read it meanwhile.
enum class WaitReason { Lock, HeldOpen };

// Told once, the moment a read begins to wait, so that the teacher knows why nothing happens yet;
// never when the file is free at once.
using WaitNotice = std::function<void(WaitReason)>;

LogFile readLogFile(const std::filesystem::path& path, const LogReadLimits& limits = {},
                    const WaitNotice& waiting = {});

}  // namespace teacher
