// Running a program on POSIX systems: fork, then exec in the child.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace testing_support {

// Runs argv[0] in a child process whose input is /dev/null and whose output goes to two files,
// then waits and reads those files back as the result. A child that cannot be set up or exec'd
// shows as status 127, not as an exception.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      const std::filesystem::path& scratch) {
    const std::string out = (scratch / "out.txt").string();
    const std::string err = (scratch / "err.txt").string();
    const std::string dir = directory.string();
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    // The pointers lead into args' own strings, so args must stay unchanged until execv, which
    // needs the closing null.
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + argv.at(0));
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The files are opened before chdir, so a relative scratch still counts from the caller's
        // folder.
        if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + argv.at(0));
    ProgramRun run;
    // exit(3) gives 3; a child killed by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = printedText(TempDir::readFile(out));
    run.err = printedText(TempDir::readFile(err));
    return run;
}

}  // namespace testing_support
