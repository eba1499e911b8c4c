// The second field of /proc/<pid>/task/<tid>/schedstat: nanoseconds spent on a run queue.
#include "tests/sdl/run_delay.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sdltest {

std::optional<double> runDelay_s(pid_t pid) {
    if (pid == 0) pid = getpid();
    const std::filesystem::path tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    std::error_code error;
    std::filesystem::directory_iterator threads(tasks, error);
    if (error) return std::nullopt;
    double total_s = 0;
    bool machineSeen = false;
    for (const auto& thread : threads) {
        std::string name;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        const bool machine = thread.path().filename() == std::to_string(pid);
        if (!machine && name.rfind("SDLAudio", 0) != 0) continue;
        std::ifstream in(thread.path() / "schedstat");
        unsigned long long running_ns = 0, waiting_ns = 0;
        if (!(in >> running_ns >> waiting_ns)) continue;  // a thread that has just ended
        total_s += static_cast<double>(waiting_ns) * 1e-9;
        machineSeen = machineSeen || machine;
    }
    if (!machineSeen) return std::nullopt;
    return total_s;
}

}  // namespace sdltest
