// Choosing the tool's language from the locale variables.
#include "teacher/language.h"

#include <string>

namespace teacher {

std::optional<Language> languageOf(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    if (language == "tt") return Language::Tatar;
    if (language == "ru") return Language::Russian;
    if (language == "en") return Language::English;
    return std::nullopt;
}

Language chooseLanguage(const EnvironmentLookup& lookup, std::optional<Language> systemLanguage) {
    const auto value = [&](const char* name) -> std::string_view {
        const char* text = lookup(name);
        return text != nullptr ? std::string_view(text) : std::string_view();
    };
    // An empty variable counts as unset, as everywhere below.
    const bool noneSet = value("LANGUAGE").empty() && value("LC_ALL").empty() && value("LC_MESSAGES").empty() &&
                         value("LANG").empty();
    if (noneSet) return systemLanguage.value_or(Language::Tatar);
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) break;
    }
    // In the C locale gettext ignores LANGUAGE: a script that sets LC_ALL=C gets the same output
    // whatever the user's own LANGUAGE says.
    if (locale == "C" || locale == "POSIX") return Language::Tatar;

    const std::string_view languages = value("LANGUAGE");
    if (!languages.empty()) {
        // Like gettext, only the list is tried when it is set; an entry the tool lacks is passed over.
        for (std::size_t start = 0; start <= languages.size();) {
            const auto colon = languages.find(':', start);
            const auto entry = languages.substr(start, colon == std::string_view::npos ? colon : colon - start);
            if (const auto language = languageOf(entry)) return *language;
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
        return Language::Tatar;
    }
    return languageOf(locale).value_or(Language::Tatar);  // Tatar for an empty locale too
}

}  // namespace teacher
