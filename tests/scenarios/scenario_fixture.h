// Runs of the whole program on the simulated machine under a belemchek-sim script, in a program
// folder of their own (tests/support/program_folder.h).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "quiz/program.h"
#include "tests/support/temp_dir.h"
#include "platform/sim/runner.h"
#include "platform/sim/script.h"
#include "tests/support/program_folder.h"

namespace scenarios {

struct ScenarioRun {
    int status = -1;
    std::vector<std::string> printed;  // lines printed in the built-in font, UTF-8
    std::string tones;                 // the tone log as belemchek-sim --tones writes it
};

// The program run in `folder` under the script, as belemchek-sim --dir runs it.
inline ScenarioRun runScenario(const testing_support::TempDir& folder, const std::string& script,
                               simrun::RunOptions options = {}) {
    std::ostringstream printed;
    std::ostringstream tones;
    options.directory = folder.path();
    options.printed = &printed;
    options.tones = &tones;
    ScenarioRun result;
    result.status = simrun::runScript(simrun::parseScript(script), quiz::runProgram, options).status;
    std::istringstream lines(printed.str());
    for (std::string line; std::getline(lines, line);) result.printed.push_back(line);
    result.tones = tones.str();
    return result;
}

}  // namespace scenarios
