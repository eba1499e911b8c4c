// What the programs a test runs have alike on every system: their output as text, a run to the end.
#include "tests/support/child_process.h"

#include <chrono>

#include "tests/support/temp_dir.h"

namespace testing_support {

namespace {

// A program's output as text: the CR LF that ends a Windows program's printed lines read as LF.
std::string readText(const std::filesystem::path& path) {
    const std::string bytes = TempDir::readFile(path);
    std::string text;
    for (const char c : bytes) {
        if (c == '\n' && !text.empty() && text.back() == '\r') text.pop_back();
        text += c;
    }
    return text;
}

}  // namespace

double monotonic_s() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ChildProcess::output() const { return readText(outputFile_); }

std::string ChildProcess::errors() const { return readText(errorFile_); }

CommandResult runCommand(const std::vector<std::string>& argv, const ProcessOptions& options, double timeout_s) {
    ChildProcess child(argv, options);
    const auto status = child.wait(timeout_s);
    return {status.value_or(-1), child.output(), child.errors()};
}

}  // namespace testing_support
