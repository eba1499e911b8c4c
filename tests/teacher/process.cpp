// Running programs from the tests, through the shell.
#include "tests/teacher/process.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

#include "tests/support/temp_dir.h"

namespace teacher::testing {

namespace {

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProcessRun runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::filesystem::path& folder, const std::string& shellPrefix) {
    testing_support::TempDir scratch;
    std::string command;
    if (!folder.empty()) command += "cd " + quoted(folder.string()) + " && ";
    command += shellPrefix;
    command += "env -i PATH=/usr/bin:/bin";
    for (const auto& entry : env) command += " " + quoted(entry);
    for (const auto& arg : argv) command += " " + quoted(arg);
    command += " >" + quoted((scratch / "out").string()) + " 2>" + quoted((scratch / "err").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    ProcessRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(scratch / "out");
    run.err = readFile(scratch / "err");
    return run;
}

ProcessRun runTeacher(const std::vector<std::string>& args, const std::filesystem::path& folder,
                      const std::vector<std::string>& env) {
    std::vector<std::string> argv = {BELEMCHEK_TEACHER};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, env, folder);
}

}  // namespace teacher::testing
