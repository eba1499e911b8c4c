// One run of a piece of the quiz application on the simulated machine, with the program's files in a
// folder of the test's: how it ended and what it printed and sounded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "quiz/quiz_state.h"
#include "tests/support/end_status_of.h"
#include "tests/support/sim_machine.h"

namespace quiz::testing {

// How one run of a piece of the program went.
struct RunResult {
    bool ended = false;                // Endprogram was reached
    int status = -1;                   // its status when it was
    std::vector<std::string> printed;  // lines printed in the built-in font, as UTF-8
    int beeps = 0;                     // system beeps and bells heard
    bool fileLeftOpen = false;         // the file channel was still open afterwards
};

// Runs body on a fresh simulated machine whose files are in folder; check, when given, looks at the
// machine before it is taken down.
inline RunResult runOnSim(const std::filesystem::path& folder, const std::function<void()>& body,
                          const std::function<void(platform::Machine&)>& check = {}) {
    testing_support::SimMachine sim(platform::MachineOptions{.directory = folder});
    RunResult result;
    const std::optional<int> end = testing_support::endStatusOf(body);
    result.ended = end.has_value();
    result.status = end.value_or(-1);
    const auto& tones = sim.backend.tones();
    result.printed = sim.backend.printedLines();
    result.beeps = static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const platform::Tone& t) { return t.beep; }));
    result.fileLeftOpen = sim.machine.files.isOpen();
    if (check) check(sim.machine);
    return result;
}

}  // namespace quiz::testing
