// The language the system itself speaks to its user, where it has one apart from the locale
// variables (platform/os/system_language.h: Windows' display language), as one of the tool's.
#pragma once

#include <optional>

#include "teacher/messages.h"

namespace teacher {

// nullopt where the system has no such language, or it is none of the tool's.
std::optional<Language> systemLanguage();

}  // namespace teacher
