// Runs a program to its end, as a shell would run "cd DIR && PROGRAM ARGS >OUT 2>ERR", with one form
// per system (run_program_posix.cpp, run_program_win32.cpp). Arguments and paths are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not end by itself (killed, crashed on POSIX)
    std::string out, err;
};

// Text a program printed, with its line ends as the C library of this program reads them back: a
// Windows console program ends its printed lines with CR LF.
inline std::string printedText(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// argv[0] is the program's path. Its standard input is empty; its output is kept in two files in
// `scratch` and given back as printedText.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      const std::filesystem::path& scratch);

}  // namespace testing_support
