// The X window's size from the X server, through the Xlib that SDL loads itself (dlopen), so the
// program needs no X11 to build and runs where there is none (Wayland: SDL's size is the true one).
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/sdl/os/window_size.h"

namespace platform::sdl {

namespace {

using GetGeometry = decltype(&XGetGeometry);

GetGeometry xGetGeometry() {
    static const GetGeometry found = [] {
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        return library != nullptr ? reinterpret_cast<GetGeometry>(dlsym(library, "XGetGeometry")) : nullptr;
    }();
    return found;
}

}  // namespace

std::optional<PixelSize> windowSystemSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    const GetGeometry getGeometry = xGetGeometry();
    if (getGeometry == nullptr) return std::nullopt;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        return std::nullopt;
    }
    // X11 has no scaled units: SDL's window size and its pixels are the X window's pixels.
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace platform::sdl
