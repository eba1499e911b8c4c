// Elsewhere the locale variables are the system's word on the language; with none set, the tool
// speaks Tatar.
#include "teacher/system_language.h"

namespace teacher {

std::optional<Language> systemLanguage() { return std::nullopt; }

}  // namespace teacher
