// In a browser SDL draws into the page's canvas: there is no X display whose errors could end the
// program.
#include "platform/sdl/os/display_errors.h"

namespace platform::sdl {

void tolerateWakeupsOfClosedWindows() {}

}  // namespace platform::sdl
