// Systems whose audio drivers print nothing of their own.
#include "platform/sdl/os/driver_messages.h"

namespace platform::sdl {

void silenceDriverMessages(std::string_view /*driver*/) {}

}  // namespace platform::sdl
