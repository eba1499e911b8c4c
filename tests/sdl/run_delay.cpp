// The second field of /proc/<pid>/task/<tid>/schedstat: nanoseconds spent on a run queue; and the
// steal column of /proc/stat, in clock ticks.
#include "tests/sdl/run_delay.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sdltest {

namespace {

// The time the host has taken the machine's processors from it, all processors together: a thread
// on a processor taken away waits though it is running as far as its own count goes. The sum over
// all processors bounds what any one thread lost so.
double stolen_s() {
    std::ifstream in("/proc/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    std::istringstream fields(line);
    std::string cpu;
    unsigned long long value = 0, steal = 0;
    fields >> cpu;
    for (int i = 0; i < 8 && fields >> value; ++i) steal = value;  // user nice system idle iowait irq softirq steal
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    return ticksPerSecond > 0 ? static_cast<double>(steal) / static_cast<double>(ticksPerSecond) : 0.0;
}

// Seconds the threads of `pid` that `counts` picks have spent on a run queue; nullopt when the
// process's first thread cannot be read.
template <typename Counts>
std::optional<double> threadsWaited_s(pid_t pid, Counts counts) {
    const std::filesystem::path tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    std::error_code error;
    std::filesystem::directory_iterator threads(tasks, error);
    if (error) return std::nullopt;
    double total_s = 0;
    bool firstSeen = false;
    for (const auto& thread : threads) {
        std::string name;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        const bool first = thread.path().filename() == std::to_string(pid);
        if (!first && !counts(name)) continue;
        std::ifstream in(thread.path() / "schedstat");
        unsigned long long running_ns = 0, waiting_ns = 0;
        if (!(in >> running_ns >> waiting_ns)) continue;  // a thread that has just ended
        total_s += static_cast<double>(waiting_ns) * 1e-9;
        firstSeen = firstSeen || first;
    }
    if (!firstSeen) return std::nullopt;
    return total_s;
}

}  // namespace

std::optional<double> runDelay_s(pid_t pid, pid_t displayServer) {
    if (pid == 0) pid = getpid();
    const auto program = threadsWaited_s(pid, [](const std::string& name) { return name.rfind("SDLAudio", 0) == 0; });
    if (!program) return std::nullopt;
    double total_s = *program + stolen_s();
    if (displayServer != 0) {
        // Every thread of the server: it answers the program's requests and hands it its events.
        const auto server = threadsWaited_s(displayServer, [](const std::string&) { return true; });
        if (!server) return std::nullopt;
        total_s += *server;
    }
    return total_s;
}

}  // namespace sdltest
