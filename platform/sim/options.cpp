// Reading the command line of belemchek-sim.
#include "platform/sim/options.h"

#include <string>

#include "platform/decimal.h"
#include "platform/paths.h"

namespace simrun {

namespace {

// Turns the argument list into a CommandLine, left to right, and stops with a UsageError at the
// first argument it cannot take. Small parsers return nullopt for malformed text, and the option
// loop turns that into a message quoting the text. In this one the digit limit is checked before
// the sum is built, so with the two digits clockTime allows the value cannot overflow.
std::optional<int> digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits, int maxValue) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > maxValue) return std::nullopt;
    return value;
}

// The reading must cover the whole text, so a number with trailing characters is refused, as is
// zero.
std::optional<double> positiveSeconds(std::string_view text) {
    const auto reading = platform::readDecimal(text);
    if (!reading || !reading->inRange || reading->length != text.size() || reading->value <= 0) return std::nullopt;
    return reading->value;
}

}  // namespace

std::optional<double> clockTime(std::string_view text) {
    const auto first = text.find(':');
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto hours = digits(text.substr(0, first), 1, 2, 23);
    // A third colon lands in the seconds text, where digits refuses it.
    const auto minutes = digits(text.substr(first + 1, second - first - 1), 2, 2, 59);
    const auto seconds = digits(text.substr(second + 1), 2, 2, 59);
    if (!hours || !minutes || !seconds) return std::nullopt;
    // For 8:05:30 this gives 28800 + 300 + 30 = 29130.
    return *hours * 3600.0 + *minutes * 60.0 + *seconds;
}

CommandLine parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine result;
    bool haveScript = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Moves i onto the value, so the loop's own step then passes it. The value is taken as it
        // stands, even with a leading dash.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) throw UsageError(std::string(arg) + " needs a value");
            return args[++i];
        };
        // A lone "-" is too short to be an option and counts as the script, as does a dashed name
        // after "--".
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                result.help = true;
            } else if (arg == "--dir") {
                result.directory = platform::pathFromUtf8(value());
            } else if (arg == "--clock") {
                const auto text = value();
                const auto time = clockTime(text);
                if (!time) throw UsageError("--clock takes a time HH:MM:SS, not '" + std::string(text) + "'");
                result.startTimeOfDay_s = *time;
            } else if (arg == "--no-mouse") {
                result.mouseDriver = false;
            } else if (arg == "--tones") {
                result.tonesFile = platform::pathFromUtf8(value());
            } else if (arg == "--limit") {
                const auto text = value();
                const auto limit = positiveSeconds(text);
                if (!limit) throw UsageError("--limit takes a number of seconds above 0, not '" + std::string(text) + "'");
                result.limit_s = *limit;
            } else {
                throw UsageError("unknown option '" + std::string(arg) + "'");
            }
            continue;
        }
        if (haveScript) throw UsageError("one script only, but '" + std::string(arg) + "' follows the script");
        result.script = platform::pathFromUtf8(arg);
        haveScript = true;
    }
    // Help excuses only a missing script; a bad option has already thrown by now.
    if (!haveScript && !result.help) throw UsageError("no script given");
    return result;
}

}  // namespace simrun
