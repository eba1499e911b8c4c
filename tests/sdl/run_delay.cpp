// The second field of /proc/<pid>/task/<tid>/schedstat: nanoseconds spent on a run queue.
#include "tests/sdl/run_delay.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace sdltest {

std::optional<double> runDelay_s(pid_t pid) {
    const std::filesystem::path tasks =
        std::filesystem::path("/proc") / (pid == 0 ? std::string("self") : std::to_string(pid)) / "task";
    std::error_code error;
    std::filesystem::directory_iterator threads(tasks, error);
    if (error) return std::nullopt;
    double total_s = 0;
    bool any = false;
    for (const auto& thread : threads) {
        std::ifstream in(thread.path() / "schedstat");
        unsigned long long running_ns = 0, waiting_ns = 0;
        if (!(in >> running_ns >> waiting_ns)) continue;  // a thread that has just ended
        total_s += static_cast<double>(waiting_ns) * 1e-9;
        any = true;
    }
    if (!any) return std::nullopt;
    return total_s;
}

}  // namespace sdltest
