// Compares the packaged web folder file by file; waits for serve's address and asks for the files.
#include "tests/support/packaged_web.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <set>
#include <thread>

#include "tests/support/temp_dir.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Checks a packaged browser build in two ways. One compares the two folders' names as sets, then
// the bytes of each file, and tells the first difference in words. The other starts a server
// process, polls its output for the port, asks for each path, then interrupts it and gathers its
// end status and output.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::string listed(const std::set<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
}

// The port of the address the server tells, once it has told it; 0 when it ended first or the
// patience ran out.
int portTold(ChildProcess& server) {
    const std::regex address("http://127\\.0\\.0\\.1:([0-9]+)/");
    const double until = monotonic_s() + kPatience_s;
    for (;;) {
        const std::string out = server.output();
        std::smatch match;
        if (std::regex_search(out, match, address)) return std::stoi(match[1]);
        if (!server.running() || monotonic_s() > until) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

std::string packagedWebDifference(const fs::path& packaged, const fs::path& given) {
    if (!fs::is_directory(packaged)) return "no folder " + packaged.string();
    std::set<std::string> page = namesIn(given);
    for (const char* data : {"font9.tmf", "test4.TXT", "OFL.txt"}) page.erase(data);
    const std::set<std::string> found = namesIn(packaged);
    // An extra name counts as much as a missing one. Past this line both folders hold the same
    // names, so the loop below compares contents alone.
    if (found != page) return packaged.string() + " holds " + listed(found) + ", not " + listed(page);
    for (const std::string& name : page) {
        if (TempDir::readFile(packaged / name) != TempDir::readFile(given / name)) {
            return (packaged / name).string() + " is not the one of " + given.string();
        }
    }
    return "";
}

ServeRun runServe(const std::vector<std::string>& command, const ProcessOptions& options,
                  const std::vector<std::string>& paths) {
    ServeRun run;
    ChildProcess server(command, options);
    if (const int port = portTold(server); port > 0) {
        httplib::Client pupil("127.0.0.1", port);
        pupil.set_read_timeout(static_cast<time_t>(kPatience_s));
        for (const std::string& path : paths) {
            // The entry is made before the request, so a path that gets no answer is still in the
            // map, with status 0.
            ServedAnswer& answer = run.answers[path];
            if (const httplib::Result got = pupil.Get(path)) {
                answer = {got->status, got->get_header_value("Content-Type"), got->body};
            }
        }
        server.signal(SIGINT);
    }
    // Output and errors are read after this wait, so they include what the server writes while it
    // ends.
    run.endStatus = server.wait(kPatience_s);
    run.output = server.output();
    run.errors = server.errors();
    return run;
}

}  // namespace testing_support
