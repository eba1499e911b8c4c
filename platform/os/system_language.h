// The language the system itself speaks to its user, where it has one apart from the locale
// variables: Windows, which sets none of them, has its display language. One version per system
// (system_language_posix.cpp, system_language_win32.cpp).
#pragma once

#include <string>

namespace platform {

// The language's ISO 639 code ("tt", "ru", "en"); empty where the system has no such language, or
// could not tell it.
std::string systemLanguageCode();

}  // namespace platform
