// Outside X11 the window system's own size is what SDL reports: Windows sizes the window itself, a
// Wayland compositor answers every request with the size it gives.
#include "platform/sdl/os/window_size.h"

namespace platform::sdl {

std::optional<PixelSize> windowSystemSize(SDL_Window* /*window*/) { return std::nullopt; }

}  // namespace platform::sdl
