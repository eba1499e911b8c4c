// Reading the results log (or a bank) whole, as one consistent copy, without ever writing to it: read
// under the program's own lock, so that a record being appended is in the copy wholly or not at all
// (platform/shared_read.h), within the tool's limits.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/shared_read.h"

namespace teacher {

using LogFile = platform::WholeFile;
using WaitReason = platform::ReadWait;
using WaitNotice = platform::ReadWaitNotice;

struct LogReadLimits {
    std::uint64_t maxBytes = 32u << 20;
    double lockWait_s = 10.0;
};

inline LogFile readLogFile(const std::filesystem::path& path, const LogReadLimits& limits = {},
                           const WaitNotice& waiting = {}) {
    return platform::readWholeFile(path, {.maxBytes = limits.maxBytes, .lockWait_s = limits.lockWait_s}, waiting);
}

}  // namespace teacher
