// Starting, waiting for and stopping the programs a test runs, on POSIX systems: fork, then exec.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// Runs a program with its output and errors sent to two temporary files, and follows it until it
// ends. The constructor prepares paths, arguments and environment, then forks; the child redirects
// its standard streams, changes folder and calls execve. wait() alone collects the exit status and
// keeps it in status_, so the child is reaped once however often running(), the destructor or a
// caller asks. A child that cannot be set up ends with status 127; the constructor does not throw
// for it.
extern char** environ;

namespace testing_support {

namespace {

std::filesystem::path freshLogFile(const char* what) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("belemchek-") + what + "-XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot make a log file");
    close(fd);
    return pattern;
}

std::vector<std::string> environmentFor(const ProcessOptions& options) {
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        // Splits at the first '=', so A=b=c gives the name A and the value b=c.
        if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : options.environment) merged[name] = value;
    // Removal comes last, so a name both set and unset in the options ends up absent.
    for (const auto& name : options.unset) merged.erase(name);
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) out.push_back(name + "=" + value);
    return out;
}

// The program a command names, found on the PATH as a shell finds it.
std::string programPath(const std::string& name) {
    // Returned unchanged: execve runs after the chdir, so a relative path is resolved from
    // options.directory.
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    // The <= lets an empty last entry count: for "/bin:" the second round starts at 5, the size,
    // and tries the bare name.
    for (std::size_t start = 0; start <= dirs.size();) {
        const auto end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    throw std::runtime_error("cannot find " + name + " on the PATH");
}

// The pointers borrow from the strings, which must stay alive and unchanged until execve; the null
// entry ends the array for it.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    // A program ended by SIGKILL (9) gives 137, as a shell reports it.
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
    : outputFile_(freshLogFile("out")), errorFile_(freshLogFile("err")) {
    // Everything the child needs is made before the fork: the test may run threads (SDL's), and
    // between fork and exec only plain system calls are safe.
    const std::string program = programPath(argv.at(0));
    const std::string directory = std::filesystem::absolute(options.directory).string();
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentFor(options);
    auto argp = pointers(args);
    auto envp = pointers(env);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
    if (pid_ == 0) {
        // A test that is killed (a time limit) takes its display server and program with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died before prctl took effect, no signal would come; a changed parent
        // reveals that.
        if (getppid() != parent) _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outputFile_.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errorFile_.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(directory.c_str()) != 0) {
            // _exit skips the exit handlers and the unwritten stdio buffers that the fork copied
            // from the test.
            _exit(127);
        }
        execve(program.c_str(), argp.data(), envp.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        wait(5.0);
    }
    // With an error_code, remove reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(outputFile_, ignored);
    std::filesystem::remove(errorFile_, ignored);
}

std::optional<int> ChildProcess::wait(double timeout_s) {
    const double deadline = monotonic_s() + timeout_s;
    while (!status_) {
        int waitStatus = 0;
        struct rusage usage {};
        // Gives 0 while the child still runs. The deadline is checked only afterwards, so
        // wait(0.0) polls exactly once.
        const pid_t done = wait4(pid_, &waitStatus, WNOHANG, &usage);
        if (done == pid_) {
            status_ = statusOf(waitStatus);
            const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
            processor_s_ = seconds(usage.ru_utime) + seconds(usage.ru_stime);
            break;
        }
        if (done < 0) {
            // There is no child to collect; setting a status stops later calls from trying again.
            status_ = -1;
            break;
        }
        if (monotonic_s() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

bool ChildProcess::running() { return !wait(0.0).has_value(); }

void ChildProcess::signal(int signalNumber) const { kill(pid_, signalNumber); }

}  // namespace testing_support
