// ALSA's messages turned off: SDL loads libasound for its ALSA driver, whose errors go to standard
// error until the library is given a handler of its own.
#include <dlfcn.h>

#include "platform/sdl/os/driver_messages.h"

namespace platform::sdl {

namespace {

// snd_lib_error_handler_t.
void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

}  // namespace

void silenceDriverMessages(std::string_view driver) {
    if (driver != "alsa") return;
    // Only the library SDL has already loaded: the program does not bring ALSA in itself.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&ignoreAlsaMessage);
    dlclose(library);  // SDL keeps it loaded, and the handler with it
}

}  // namespace platform::sdl
