// One line of the tone log, written without the C locale so a decimal point is always a point.
#include "platform/sim/tone_log.h"

#include "platform/decimal.h"

namespace simrun {

std::string toneLine(const platform::Tone& tone) {
    std::string line = platform::decimalText(tone.start_s, 4);
    line += '\t';
    line += tone.beep ? std::string("beep") : std::to_string(tone.frequency_hz);
    line += '\t';
    line += std::to_string(tone.duration_units);
    return line;
}

}  // namespace simrun
