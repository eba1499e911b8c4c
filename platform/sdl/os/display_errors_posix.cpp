// Xlib taken from the library SDL loads itself (dlopen), so the program needs no X11 to build and
// runs where there is none (Wayland without X11: nothing to do).
#include <dlfcn.h>

#include "platform/sdl/os/display_errors.h"

namespace platform::sdl {

namespace {

// The start of Xlib's XErrorEvent, a layout fixed since X11R4: what the handler looks at.
struct XErrorStart {
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using ErrorHandler = int (*)(void* display, XErrorStart* error);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kSendEventRequest = 25;  // X_SendEvent

ErrorHandler previousHandler = nullptr;

int passWakeupsOfClosedWindows(void* display, XErrorStart* error) {
    if (error->error_code == kBadWindow && error->request_code == kSendEventRequest) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void tolerateWakeupsOfClosedWindows() {
    if (previousHandler != nullptr) return;  // once for the program's life
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) return;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"));
    if (set == nullptr) return;
    previousHandler = set(&passWakeupsOfClosedWindows);
    // The library stays loaded for the handler's sake; SDL loads the same one.
}

}  // namespace platform::sdl
