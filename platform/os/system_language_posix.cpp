// POSIX systems: the locale variables are the system's word on the language, and there is no other.
#include "platform/os/system_language.h"

namespace platform {

std::string systemLanguageCode() { return {}; }

}  // namespace platform
