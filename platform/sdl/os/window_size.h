// The size the window system has actually given the window, which is not always the size SDL
// reports: SDL takes a window asked to fill the screen to be the screen's size at once, and on X11
// without a window manager to honour the request (a kiosk session, a bare X server) the window
// never changes, yet SDL goes on reporting the screen's size, even after the window leaves full
// screen again.
#pragma once

#include <SDL.h>

#include <optional>

namespace platform::sdl {

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The window's inside as the window system has it, in pixels; nullopt where only SDL can tell (a
// system other than X11, or the window system cannot be asked).
std::optional<PixelSize> windowSystemSize(SDL_Window* window);

}  // namespace platform::sdl
