// The tone log of belemchek-sim: one line per sound, "start<TAB>frequency<TAB>units", the start in
// virtual seconds with four decimals, frequency 0 for a silence and the word "beep" for a beep.
#pragma once

#include <string>

#include "platform/speaker.h"

namespace simrun {

std::string toneLine(const platform::Tone& tone);

}  // namespace simrun
