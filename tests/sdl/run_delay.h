// How long a program's machine, its sound output and the display server it waits on have waited for
// a processor while ready to run, from the Linux scheduler's own count: what a machine busy elsewhere
// adds to a wait that wakes late, which the program cannot help. The rest of a late wake is the
// program's own doing.
#pragma once

#include <sys/types.h>

#include <optional>

namespace sdltest {

// Seconds, of the process's first thread (where the program runs its machine) and its audio
// output's (the thread SDL names SDLAudio...), of `pid` or, when 0, this process; of every thread
// of `displayServer` when not 0, the X server the program waits on whenever it asks it something;
// and the time the host of a virtual machine took its processors away (steal, counted in clock
// ticks). nullopt where the system does not tell. The program's other threads (the renderer's
// workers) are left out: their waits delay no tone.
std::optional<double> runDelay_s(pid_t pid = 0, pid_t displayServer = 0);

}  // namespace sdltest
