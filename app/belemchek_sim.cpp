// belemchek-sim: the real program on the simulated machine, driven by a script of keys, mouse moves
// and waits. It prints what the program printed, can log every sound and take screenshots, and exits
// with the program's status (6 when a signal ended it while a record waited for the log's lock), or 2
// for a bad command line or script, 3 when the virtual time limit passes, 4 when the script runs out
// while the program still runs.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/arguments.h"
#include "platform/os/console_output.h"
#include "platform/machine.h"
#include "platform/paths.h"
#include "quiz/program.h"
#include "platform/sim/options.h"
#include "platform/sim/runner.h"
#include "platform/sim/script.h"

namespace {

// The bytes come back exactly as stored, since binary mode translates no line ends. An empty file
// gives an empty string, not nullopt, so it goes on to the parser like any other script.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

// Returns the exit status so that a caller can leave with one return statement. The text goes to
// standard error, which keeps standard output for what the program prints.
int usageError(const std::string& message) {
    std::cerr << "belemchek-sim: " << message << '\n' << simrun::kUsage;
    return simrun::kExitBadUsage;
}

// Says on standard error why a run that did not end by the program's own choice ended.
void reportOutcome(const simrun::RunOutcome& outcome, const std::string& scriptName, double limit_s) {
    const std::string at = outcome.line != 0 ? scriptName + ":" + std::to_string(outcome.line) + ": "
                                             : scriptName + ": ";
    switch (outcome.status) {
        case simrun::kExitBadUsage: std::cerr << at << outcome.message << '\n'; break;
        case simrun::kExitToolFailure: std::cerr << "belemchek-sim: " << outcome.message << '\n'; break;
        case simrun::kExitLimit:
            std::cerr << at << "stopped: the limit of " << limit_s << " virtual seconds has passed\n";
            break;
        case simrun::kExitScriptOut:
            std::cerr << scriptName << ": stopped: the script has run out and the program waits for input\n";
            break;
        case platform::kExitRecordUnsaved: break;  // told to end from outside; the program said what it lost
        default:
            if (outcome.unfinished) std::cerr << at << "the program ended before this command was done\n";
            break;
    }
}

int run(const simrun::CommandLine& commandLine) {
    const std::string scriptName = platform::utf8Of(commandLine.script);
    const auto text = readFile(commandLine.script);
    if (!text) return usageError("cannot read the script " + scriptName);
    std::vector<simrun::Command> script;
    try {
        script = simrun::parseScript(*text);
    } catch (const simrun::ScriptError& error) {
        std::cerr << scriptName << ":" << error.line() << ": " << error.what() << '\n';
        return simrun::kExitBadUsage;
    }
    if (!std::filesystem::is_directory(commandLine.directory)) {
        return usageError("no such folder: " + platform::utf8Of(commandLine.directory));
    }
    std::ofstream tones;
    if (commandLine.tonesFile) {
        tones.open(*commandLine.tonesFile, std::ios::binary | std::ios::trunc);
        if (!tones) return usageError("cannot write the tone log " + platform::utf8Of(*commandLine.tonesFile));
    }

    const simrun::RunOptions options{
        .directory = commandLine.directory,
        .startTimeOfDay_s = commandLine.startTimeOfDay_s,
        .mouseDriver = commandLine.mouseDriver,
        .limit_s = commandLine.limit_s,
        .printed = &std::cout,
        .reported = &std::cerr,
        .tones = commandLine.tonesFile ? &tones : nullptr,
    };
    const simrun::RunOutcome outcome = simrun::runScript(script, quiz::runProgram, options);
    std::cout.flush();
    reportOutcome(outcome, scriptName, commandLine.limit_s);
    if (commandLine.tonesFile) {
        tones.close();
        if (!tones) {
            std::cerr << "belemchek-sim: writing the tone log " << platform::utf8Of(*commandLine.tonesFile) << " failed\n";
            return simrun::kExitToolFailure;
        }
    }
    return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
    platform::printToTheConsoleInUtf8();
    const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    // These views point into the strings of arguments, which must therefore outlive them and stay
    // unchanged.
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    try {
        const simrun::CommandLine commandLine = simrun::parseCommandLine(args);
        if (commandLine.help) {
            std::cout << simrun::kUsage;
            return 0;
        }
        return run(commandLine);
    } catch (const simrun::UsageError& error) {
        return usageError(error.what());
    } catch (const std::exception& error) {
        // Other exceptions from parsing or from the run end here with the tool's failure status,
        // without the usage text.
        std::cerr << "belemchek-sim: " << error.what() << '\n';
        return simrun::kExitToolFailure;
    }
}
