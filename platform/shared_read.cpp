// Reading a file whole under the shared lock, the same on every system; the system's calls are
// SharedReadFile's (platform/os/filelock_*.cpp).
#include "platform/shared_read.h"

#include <chrono>
#include <thread>

#include "platform/error_words.h"
#include "platform/os/filelock.h"

namespace platform {

namespace {

using Status = WholeFile::Status;

WholeFile failure(Status status, const std::error_code& error = {}) {
    WholeFile file;
    file.status = status;
    if (error) file.reason = errorWords(error);
    return file;
}

WholeFile tooLarge(std::uint64_t size) {
    WholeFile file = failure(Status::TooLarge);
    file.size_bytes = size;
    return file;
}

// Tries again every tenth of a second while heldNow() says another program holds the file, for at
// most wait_s; whether it was still held then. A wait left to the system would wait for ever behind
// a writer that has hung on a network folder.
bool stillHeldAfter(double wait_s, ReadWait reason, const ReadWaitNotice& waiting, const std::function<bool()>& heldNow) {
    constexpr auto kRetry = std::chrono::milliseconds(100);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_s);
    bool told = false;
    for (;;) {
        if (!heldNow()) return false;
        if (!told && waiting) waiting(reason);
        told = true;
        if (std::chrono::steady_clock::now() >= deadline) return true;
        std::this_thread::sleep_for(kRetry);
    }
}

// Reads from the start up to limit + 1 bytes, so that a file grown past the limit shows.
std::error_code readAll(SharedReadFile& file, std::uint64_t limit, std::string& bytes) {
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        std::size_t got = 0;
        if (const std::error_code error = file.read(bytes.size(), buffer, sizeof buffer, got)) return error;
        if (got == 0) return {};
        bytes.append(buffer, got);
        if (bytes.size() > limit) return {};
    }
}

}  // namespace

WholeFile readWholeFile(const std::filesystem::path& path, const WholeFileLimits& limits, const ReadWaitNotice& waiting) {
    SharedReadFile file;
    std::error_code error;
    SharedReadFile::Opened opened = SharedReadFile::Opened::Failed;
    const bool heldOpen = stillHeldAfter(limits.lockWait_s, ReadWait::HeldOpen, waiting, [&] {
        opened = file.open(path, error);
        return opened == SharedReadFile::Opened::HeldOpen;
    });
    if (heldOpen) return failure(Status::Busy);
    switch (opened) {
        case SharedReadFile::Opened::Done: break;
        case SharedReadFile::Opened::HeldOpen: return failure(Status::Busy);
        case SharedReadFile::Opened::Missing: return failure(Status::Missing, error);
        case SharedReadFile::Opened::Folder: return failure(Status::Folder, error);
        case SharedReadFile::Opened::NoPermission: return failure(Status::NoPermission, error);
        case SharedReadFile::Opened::Failed: return failure(Status::Failed, error);
    }
    switch (file.kind(error)) {
        case SharedReadFile::Kind::File: break;
        case SharedReadFile::Kind::Folder: return failure(Status::Folder);
        case SharedReadFile::Kind::NotFile: return failure(Status::NotFile);
        case SharedReadFile::Kind::Failed: return failure(Status::Failed, error);
    }
    std::uint64_t size = 0;
    if ((error = file.length(size))) return failure(Status::Failed, error);
    if (size > limits.maxBytes) return tooLarge(size);

    SharedReadFile::Lock lock = SharedReadFile::Lock::Failed;
    const bool locked = !stillHeldAfter(limits.lockWait_s, ReadWait::Lock, waiting, [&] {
        lock = file.tryLockShared(error);
        return lock == SharedReadFile::Lock::HeldByAnother;
    });
    if (!locked) return failure(Status::Busy);
    // Some file systems have no locks; the copy is then checked for changes instead.
    if (lock == SharedReadFile::Lock::Failed) return failure(Status::Failed, error);

    WholeFile read;
    constexpr int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if ((error = readAll(file, limits.maxBytes, read.bytes))) return failure(Status::Failed, error);
        if (read.bytes.size() > limits.maxBytes) return tooLarge(read.bytes.size());
        if ((error = file.length(size))) return failure(Status::Failed, error);
        read.changedWhileRead = size != read.bytes.size();
        if (!read.changedWhileRead) break;
    }
    read.status = Status::Read;
    read.size_bytes = read.bytes.size();
    return read;
}

}  // namespace platform
