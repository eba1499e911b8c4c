// Windows' display language, the one its own screens are in for this user.
#include "teacher/system_language.h"

#include <windows.h>

namespace teacher {

std::optional<Language> systemLanguage() {
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
        case LANG_TATAR: return Language::Tatar;
        case LANG_RUSSIAN: return Language::Russian;
        case LANG_ENGLISH: return Language::English;
        default: return std::nullopt;
    }
}

}  // namespace teacher
