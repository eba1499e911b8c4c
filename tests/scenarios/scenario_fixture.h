// Runs of the whole program on the simulated machine under a belemchek-sim script, in a folder of
// their own that holds the sample font and a bank.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "quiz/program.h"
#include "tests/support/temp_dir.h"
#include "platform/sim/runner.h"
#include "platform/sim/script.h"

namespace scenarios {

// Lines in UTF-8 as code-page bytes with CR LF after each.
inline std::string crlf(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const auto& line : utf8Lines) bytes += platform::codepage::fromUtf8(line) + "\r\n";
    return bytes;
}

inline std::string sampleFile(const char* name) {
    return testing_support::TempDir::readFile(std::string(BELEMCHEK_SOURCE_DIR "/data/") + name);
}

struct ScenarioRun {
    int status = -1;
    std::vector<std::string> printed;  // lines printed in the built-in font, UTF-8
    std::string tones;                 // the tone log as belemchek-sim --tones writes it
};

// The program's folder: the sample font unless a test replaces it.
class ScenarioFolder : public testing_support::TempDir {
public:
    ScenarioFolder() { write("font9.tmf", sampleFile("font9.tmf")); }

    ScenarioRun run(const std::string& script, simrun::RunOptions options = {}) const {
        std::ostringstream printed;
        std::ostringstream tones;
        options.directory = path();
        options.printed = &printed;
        options.tones = &tones;
        ScenarioRun result;
        result.status = simrun::runScript(simrun::parseScript(script), quiz::runProgram, options).status;
        std::istringstream lines(printed.str());
        for (std::string line; std::getline(lines, line);) result.printed.push_back(line);
        result.tones = tones.str();
        return result;
    }
};

}  // namespace scenarios
