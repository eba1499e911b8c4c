// A program started by a test: its own folder and environment, its output kept in files, waited for
// with a time limit, and killed if the test ends first. No shell comes between: each argument
// reaches the program as it is, so names need no quoting. Arguments, paths and environment are UTF-8.
// Starting and waiting differ between systems (child_process_posix.cpp, child_process_win32.cpp).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// How long a test waits for something that takes moments on any machine, however slow or busy: a
// window to appear, an event to arrive, a screen to be drawn. Only a fault runs it out, so no
// verdict depends on how fast the machine is; a passing test never waits it out.
inline constexpr double kPatience_s = 60.0;

struct ProcessOptions {
    std::filesystem::path directory = ".";
    std::map<std::string, std::string> environment;  // added to (or replacing in) the test's own
    std::vector<std::string> unset;                  // taken out of it
};

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options);
    ~ChildProcess();  // kills a program still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] pid_t pid() const { return pid_; }
    // Its exit status (128 + the signal for a killed program), or nullopt if it still runs after timeout_s.
    std::optional<int> wait(double timeout_s);
    [[nodiscard]] bool running();
    // The processor time (user and system) the program used, once it has ended and been waited for.
    [[nodiscard]] std::optional<double> processorSeconds() const { return processor_s_; }
    // POSIX: sends the signal. Windows, which has none to send to another program: ends it at once,
    // with 128 + the signal as its status, as a killed program's reads on POSIX.
    void signal(int signalNumber) const;

    // Standard output and standard error so far, as text: the CR LF that ends a Windows program's
    // printed lines read as LF.
    [[nodiscard]] std::string output() const;
    [[nodiscard]] std::string errors() const;

private:
    pid_t pid_ = -1;
    std::intptr_t process_ = 0;  // Windows: the handle the program's end and status are had from
    std::optional<int> status_;
    std::optional<double> processor_s_;
    std::filesystem::path outputFile_, errorFile_;
};

struct CommandResult {
    int status = -1;  // -1: did not end in time
    std::string output;
    std::string errors;
};

// Runs a command to its end (at most timeout_s).
CommandResult runCommand(const std::vector<std::string>& argv, const ProcessOptions& options = {},
                         double timeout_s = kPatience_s);

// Seconds on a monotonic clock, for the tests' own time limits.
double monotonic_s();

}  // namespace testing_support
