// Running programs from the tests, through the shared runner: no shell, so nothing needs quoting.
#include "tests/teacher/process.h"

#include "platform/paths.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"

namespace teacher::testing {

// The path's own operator / puts in the system's separator, which a string joined by hand would
// fix at one.
std::string inSub(const std::string& name) { return platform::utf8Of(std::filesystem::path("sub") / name); }

testing_support::ProcessOptions processOptions(const std::vector<std::string>& env, const std::filesystem::path& folder) {
    testing_support::ProcessOptions options;
    if (!folder.empty()) options.directory = folder;
    for (const std::string& entry : env) {
        // The first '=' splits the entry, so "A=b=c" sets A to "b=c"; an entry without one sets an
        // empty value.
        const auto eq = entry.find('=');
        options.environment[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
    }
    // Runs after env is in place: a locale variable named there keeps its value, and the others
    // are unset rather than set empty.
    for (const char* name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"}) {
        if (!options.environment.contains(name)) options.unset.emplace_back(name);
    }
    return options;
}

ProcessRun runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::filesystem::path& folder, int fileSizeLimit_blocks) {
    const testing_support::ProcessOptions options = processOptions(env, folder);
    // With no limit the program is started as it stands, without the wrapper.
    const std::vector<std::string> command =
        fileSizeLimit_blocks > 0 ? testing_support::withFileSizeLimit(argv, fileSizeLimit_blocks) : argv;
    const testing_support::CommandResult result = testing_support::runCommand(command, options);
    return {result.status, result.output, result.errors};
}

ProcessRun runTeacher(const std::vector<std::string>& args, const std::filesystem::path& folder,
                      const std::vector<std::string>& env) {
    std::vector<std::string> argv = {BELEMCHEK_TEACHER};
    argv.insert(argv.end(), args.begin(), args.end());
    // runProcess takes env before folder, the other way round from here.
    return runProcess(argv, env, folder);
}

}  // namespace teacher::testing
