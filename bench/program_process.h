// The program under measurement as a child process, in a folder of its own with the sample files.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

class ProgramProcess {
public:
    // Starts program on the display in $DISPLAY, with font9.tmf and test4.TXT copied from data, and
    // the given arguments.
    ProgramProcess(const std::filesystem::path& program, const std::filesystem::path& data,
                   const std::vector<std::string>& arguments = {});
    // Ends it with SIGTERM, as a session ends it, and removes its folder.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    [[nodiscard]] pid_t pid() const { return pid_; }
    // Its folder: the files it writes (rezf.txt), and output.txt with what it wrote to standard
    // output and standard error.
    [[nodiscard]] const std::filesystem::path& folder() const { return dir_; }
    [[nodiscard]] bool running() const;
    // User and system time of all its threads so far, from /proc (in clock ticks of 10 ms).
    [[nodiscard]] double cpu_s() const;
    // What it wrote to standard output and standard error, to tell why it ended.
    [[nodiscard]] std::string output() const;

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    mutable bool reaped_ = false;
};

}  // namespace bench
