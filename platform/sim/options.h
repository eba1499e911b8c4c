// The command line of belemchek-sim:
//   belemchek-sim [--dir DIR] [--clock HH:MM:SS] [--no-mouse] [--tones FILE] [--limit SECONDS] SCRIPT
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace simrun {

inline constexpr std::string_view kUsage =
    "usage: belemchek-sim [--dir DIR] [--clock HH:MM:SS] [--no-mouse] [--tones FILE] [--limit SECONDS] SCRIPT\n";

struct CommandLine {
    std::filesystem::path directory = ".";  // the program's current directory
    double startTimeOfDay_s = 8 * 3600.0;
    bool mouseDriver = true;
    std::optional<std::filesystem::path> tonesFile;
    double limit_s = 3600.0;
    std::filesystem::path script;
    bool help = false;  // --help: print the usage and do nothing else
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name; throws UsageError for a bad command line.
CommandLine parseCommandLine(const std::vector<std::string_view>& args);

// HH:MM:SS (the hours may have one digit) as seconds since midnight; nullopt when malformed.
std::optional<double> clockTime(std::string_view text);

}  // namespace simrun
