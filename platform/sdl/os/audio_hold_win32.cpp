// A desktop's audio device runs from the moment it opens.
#include "platform/sdl/os/audio_hold.h"

namespace platform::sdl {

bool audioHeldBack() { return false; }

}  // namespace platform::sdl
