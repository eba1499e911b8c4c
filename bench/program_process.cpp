// Starting, watching and ending the program under measurement.
#include "bench/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {

namespace fs = std::filesystem;

// The child changes folder before execv, so a relative program path would be looked up from the
// new folder; pass an absolute one.
ProgramProcess::ProgramProcess(const fs::path& program, const fs::path& data, const std::vector<std::string>& arguments) {
    char pattern[] = "/tmp/key-latency-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    for (const char* file : {"font9.tmf", "test4.TXT"}) fs::copy_file(data / file, dir_ / file);
    // These pointers borrow the strings of program and arguments, which outlive the execv call;
    // the closing null marks the end of the list.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (chdir(dir_.c_str()) != 0) _exit(127);
        const int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // unless told otherwise; its callback still runs
        execv(program.c_str(), argv.data());
        // Reached only if execv fails; _exit keeps the child from flushing stdio buffers copied
        // from the parent.
        _exit(127);
    }
}

ProgramProcess::~ProgramProcess() {
    if (!reaped_) {
        kill(pid_, SIGTERM);
        // Allows about 100 * 20 ms = 2 s for a normal end before SIGKILL; running() also reaps the
        // child.
        for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

bool ProgramProcess::running() const {
    // waitpid gives 0 while the child lives and its pid once it has ended. That call reaps it, so
    // the result is kept: the pid may then belong to another process.
    if (!reaped_ && waitpid(pid_, nullptr, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

double ProgramProcess::cpu_s() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name in parentheses may hold blanks; the fields are counted from after it.
    const auto close = stat.rfind(')');
    // Also reached once the child has been reaped, as its /proc entry is gone.
    if (close == std::string::npos) throw std::runtime_error("cannot read the program's /proc stat");
    // Skips the parenthesis and the blank after it, so reading starts at field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 3 to 13 come first; 14 and 15 are the user and system time.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n >= 14) ticks += std::stod(field);
    }
    if (!fields) throw std::runtime_error("the program's /proc stat is cut short");
    // With 100 ticks a second, 120 user and 30 system ticks give 1.5 s.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string ProgramProcess::output() const {
    std::ifstream in(dir_ / "output.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace bench
