// How long a process's threads have waited for a processor while ready to run, from the Linux
// scheduler's own count: what a machine busy elsewhere adds to a wait that wakes late, and the
// program cannot help. The rest of a late wake is the program's own doing.
#pragma once

#include <sys/types.h>

#include <optional>

namespace sdltest {

// Seconds, summed over the threads of `pid` (this process when 0) that still run; nullopt where the
// system does not tell.
std::optional<double> runDelay_s(pid_t pid = 0);

}  // namespace sdltest
