// The browser build in the packages, as their tests see it: the web folder a package put beside the
// teachers' tool, held to the browser build it was made from; and a pupil's browser: belemchek-teacher
// serve started as a teacher starts it, from an installed or unpacked package, asked for files with
// cpp-httplib's client once it has told its address, and ended with Ctrl+C. POSIX only: SIGINT is
// Ctrl+C there, and Wine hands it to a Windows program as its console's Ctrl+C.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testing_support {

// What differs between the web folder a package holds and the browser build's folder `given` it was
// made from, "" when nothing does: the package has the page and the program, every file of `given` but
// the letters, the sample bank and their licence (serve hands out those of the folder it serves), each
// as the build made it.
std::string packagedWebDifference(const std::filesystem::path& packaged, const std::filesystem::path& given);

struct ServedAnswer {
    int status = 0;  // 0: no answer came
    std::string contentType;
    std::string body;
};

struct ServeRun {
    std::map<std::string, ServedAnswer> answers;  // for each path asked for
    std::optional<int> endStatus;                 // the server's, after Ctrl+C; nullopt when it did not end
    std::string output;
    std::string errors;
};

// Starts `command`, a serve command line with --bind 127.0.0.1 (and --port 0 for a free port), with
// `options`; asks it for each of `paths` once it tells its address; then ends it with Ctrl+C. When it
// tells no address (it ended, or the patience ran out), no path is asked for.
ServeRun runServe(const std::vector<std::string>& command, const ProcessOptions& options,
                  const std::vector<std::string>& paths);

}  // namespace testing_support
