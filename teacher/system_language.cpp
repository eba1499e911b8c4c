// The system's language by its code, read as a locale name's language is.
#include "teacher/system_language.h"

#include "platform/os/system_language.h"
#include "teacher/language.h"

namespace teacher {

std::optional<Language> systemLanguage() { return languageOf(platform::systemLanguageCode()); }

}  // namespace teacher
