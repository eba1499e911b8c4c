// What the fuzz targets share: a check that stops the run with a readable message (libFuzzer keeps
// the input that made it fail), and a folder of the process's own for the program's files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The message is built only when the check fails, so a check costs nothing on the fast path.
#define FUZZ_EXPECT(condition, message)                                                   \
    do {                                                                                  \
        if (!(condition)) ::fuzzing::fault(__FILE__, __LINE__, #condition, (message));    \
    } while (false)

// For a target's own checking code, which runs over every pixel or byte: the fuzzer is guided by the
// coverage of the program, and tracing every comparison of the checks would only slow it down.
#define FUZZ_UNGUIDED __attribute__((no_sanitize("coverage")))

namespace fuzzing {

[[noreturn]] inline void fault(const char* file, int line, const char* condition, const std::string& message) {
    std::fprintf(stderr, "\n%s:%d: property broken: %s\n  %s\n", file, line, condition, message.c_str());
    std::fflush(stderr);
    std::abort();
}

// A fresh folder under the temporary directory for one fuzzing process (each worker of a parallel
// run has its own), removed with everything in it when the process ends normally.
class ScratchFolder {
public:
    static ScratchFolder& instance() {
        static ScratchFolder folder;
        return folder;
    }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // Bytes exactly as given, replacing the file.
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + std::string(name));
    }
    // The file's bytes, or nullopt when there is no such file.
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Removes every file the folder holds, so that nothing of one input is seen by the next.
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "belemchek-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path path_;
};

}  // namespace fuzzing
