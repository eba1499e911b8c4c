#include "platform/sdl/os/display_errors.h"

namespace platform::sdl {

void tolerateWakeupsOfClosedWindows() {}  // no X11 here

}  // namespace platform::sdl
