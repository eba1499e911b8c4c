// One run of a program on the simulated machine under a script: the machine set up from the options,
// the script carried out at its poll points, the printed lines and the tones streamed out as they
// come, and how the run ended.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/script.h"

namespace simrun {

// Exit statuses of belemchek-sim besides the program's own (0 normal, 1 after a fatal stop, 6 when
// it was told to end while a record waited to be written).
inline constexpr int kExitBadUsage = 2;     // a bad command line or script, or a command that failed
inline constexpr int kExitLimit = 3;        // the virtual time limit passed
inline constexpr int kExitScriptOut = 4;    // the script ran out while the program still ran
inline constexpr int kExitToolFailure = 5;  // the tool failed: an output not written, an unexpected error

struct RunOptions {
    std::filesystem::path directory = ".";       // the program's current directory
    double startTimeOfDay_s = 8 * 3600.0;        // the clock starts at 08:00:00
    bool mouseDriver = true;
    double limit_s = 3600.0;                     // virtual seconds
    std::ostream* printed = nullptr;             // each printed line in UTF-8, when given
    std::ostream* reported = nullptr;            // what the end left undone, a line each in UTF-8, when given
    std::ostream* tones = nullptr;               // the tone log, when given
};

using Program = std::function<int(platform::Machine&)>;

struct RunOutcome {
    int status = 0;
    int line = 0;          // the script line the run stood at when it ended (0: after the last)
    double end_s = 0;      // virtual time at the end
    bool unfinished = false;  // the program ended on its own before the script was done
    std::string message;   // what failed, for kExitBadUsage and kExitToolFailure
};

// Runs program on a fresh simulated machine, installed as the current one, under the script.
RunOutcome runScript(const std::vector<Command>& script, const Program& program, const RunOptions& options);

}  // namespace simrun
