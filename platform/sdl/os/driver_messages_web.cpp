// In a browser SDL's audio driver is the page's Web Audio, which prints nothing of its own.
#include "platform/sdl/os/driver_messages.h"

namespace platform::sdl {

void silenceDriverMessages(std::string_view /*driver*/) {}

}  // namespace platform::sdl
