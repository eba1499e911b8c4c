// One line of the tone log, written without the C locale so a decimal point is always a point.
#include "platform/sim/tone_log.h"

#include <array>
#include <charconv>

namespace simrun {

std::string toneLine(const platform::Tone& tone) {
    std::array<char, 64> start{};
    const auto written = std::to_chars(start.data(), start.data() + start.size(), tone.start_s,
                                       std::chars_format::fixed, 4);
    std::string line(start.data(), written.ptr);
    line += '\t';
    line += tone.beep ? std::string("beep") : std::to_string(tone.frequency_hz);
    line += '\t';
    line += std::to_string(tone.duration_units);
    return line;
}

}  // namespace simrun
