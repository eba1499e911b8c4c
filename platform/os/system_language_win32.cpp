// Windows' display language, the one its own screens are in for this user.
#include "platform/os/system_language.h"

#include <windows.h>

namespace platform {

std::string systemLanguageCode() {
    const LCID language = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    wchar_t name[LOCALE_NAME_MAX_LENGTH]{};
    const int length = GetLocaleInfoW(language, LOCALE_SISO639LANGNAME, name, LOCALE_NAME_MAX_LENGTH);
    std::string code;
    // The length counts the closing zero. The code is ASCII letters.
    for (int i = 0; i + 1 < length; ++i) {
        if (name[i] > 0x7F) return {};
        code += static_cast<char>(name[i]);
    }
    return code;
}

}  // namespace platform
