// In a browser the window is the page's canvas, whose size SDL sets itself: SDL's size is the true one.
#include "platform/sdl/os/window_size.h"

namespace platform::sdl {

std::optional<PixelSize> windowSystemSize(SDL_Window* /*window*/) { return std::nullopt; }

}  // namespace platform::sdl
