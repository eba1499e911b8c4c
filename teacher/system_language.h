// The language the system itself speaks to its user, where it has one apart from the locale
// variables: Windows, which sets none of them, has its display language.
#pragma once

#include <optional>

#include "teacher/messages.h"

namespace teacher {

// nullopt where the system has no such language, or it is none of the tool's.
std::optional<Language> systemLanguage();

}  // namespace teacher
