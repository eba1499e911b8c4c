// The sound library under an SDL audio driver may print its own errors on standard error: ALSA
// prints eight lines when a PC has no sound card. The program says it once, in one line of its own.
#pragma once

#include <string_view>

namespace platform::sdl {

// Keeps the library under the audio driver of that name (SDL_GetCurrentAudioDriver) from printing.
void silenceDriverMessages(std::string_view driver);

}  // namespace platform::sdl
