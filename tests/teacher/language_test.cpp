// Choosing the language from the locale variables, case by case.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "teacher/language.h"

namespace teacher {
namespace {

// The environment a test gives, as chooseLanguage looks variables up.
auto lookIn(const std::map<std::string, std::string>& env) {
    // The map is captured by copy, because the callers often pass a temporary that is gone before
    // the lookup is used. The pointers returned point into that copy and stay valid only as long
    // as the closure holding it. As with getenv, an unset variable gives nullptr and an empty one
    // gives "".
    return [env](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second.c_str();
    };
}

// One environment and the language it must lead to. A variable not in the map counts as unset, and
// the last field is printed when the case fails.
struct EnvCase {
    std::map<std::string, std::string> env;
    Language expected;
    const char* why;
};

TEST(ChooseLanguage, FollowsTheLocaleVariablesInGettextsOrder) {
    using enum Language;
    // The locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG. If it is C or POSIX,
    // the answer is Tatar whatever LANGUAGE says. Otherwise a non-empty LANGUAGE decides alone:
    // "fr:de:en:ru" passes over fr and de and gives English, while "fr:de" gives Tatar even with a
    // Russian LANG.
    const EnvCase cases[] = {
        {{}, Tatar, "nothing set"},
        {{{"LANG", "ru_RU.UTF-8"}}, Russian, "LANG alone"},
        {{{"LANG", "en_GB.UTF-8"}}, English, "LANG, another territory"},
        {{{"LANG", "tt_RU.UTF-8"}}, Tatar, "LANG Tatar"},
        {{{"LANG", "tt_RU@iqtelif"}}, Tatar, "a modifier"},
        {{{"LANG", "de_DE.UTF-8"}}, Tatar, "a language the tool lacks"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, English, "LC_MESSAGES over LANG"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, Russian, "LC_ALL over LC_MESSAGES"},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, Russian, "an empty LC_ALL counts as unset"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, Tatar, "LC_ALL decides even for a language the tool lacks"},
        {{{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}}, Russian, "LANGUAGE over the locale"},
        {{{"LANGUAGE", "fr:de:en:ru"}, {"LANG", "ru_RU.UTF-8"}}, English, "LANGUAGE: the first entry the tool has"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "ru_RU.UTF-8"}}, Tatar, "LANGUAGE set: only its entries are tried"},
        {{{"LANGUAGE", "en_GB:ru"}, {"LC_ALL", "ru_RU.UTF-8"}}, English, "LANGUAGE over LC_ALL too"},
        {{{"LANGUAGE", ":ru"}, {"LANG", "en_US.UTF-8"}}, Russian, "an empty entry is passed over"},
        {{{"LANGUAGE", ""}, {"LANG", "ru_RU.UTF-8"}}, Russian, "an empty LANGUAGE counts as unset"},
        {{{"LANGUAGE", "ru"}, {"LC_ALL", "C"}}, Tatar, "the C locale: LANGUAGE is ignored"},
        {{{"LANGUAGE", "en"}, {"LANG", "POSIX"}}, Tatar, "the POSIX locale: LANGUAGE is ignored"},
        {{{"LANGUAGE", "ru"}, {"LANG", "C.UTF-8"}}, Russian, "C.UTF-8 is not the C locale"},
        {{{"LANG", "C.UTF-8"}}, Tatar, "C.UTF-8 names no language"},
        {{{"LANGUAGE", "en"}}, English, "LANGUAGE alone, no locale variable set"},
        {{{"LANG", "russian"}}, Tatar, "only language codes count"},
    };
    for (const EnvCase& c : cases) {
        // No system language is passed, so the case with nothing set shows the tool's own default,
        // Tatar.
        const Language chosen = chooseLanguage(lookIn(c.env));
        EXPECT_EQ(chosen, c.expected) << c.why;
    }
}

TEST(ChooseLanguage, TheSystemsLanguageOnlyWhenNoLocaleVariableIsSet) {
    using enum Language;
    // All three languages are tried, since Tatar alone could not tell the system's language from
    // the default.
    for (const Language system : {Tatar, Russian, English}) {
        EXPECT_EQ(chooseLanguage(lookIn({}), system), system) << "nothing set";
        EXPECT_EQ(chooseLanguage(lookIn({{"LANG", ""}, {"LANGUAGE", ""}}), system), system) << "only empty ones";
    }
    EXPECT_EQ(chooseLanguage(lookIn({}), std::nullopt), Tatar) << "no system language";
    // Any variable set, even one naming no language of the tool's, decides instead of the system.
    EXPECT_EQ(chooseLanguage(lookIn({{"LANG", "de_DE.UTF-8"}}), Russian), Tatar);
    // In this group the system's language always differs from the expected one, so falling back to
    // it by mistake would fail the check.
    EXPECT_EQ(chooseLanguage(lookIn({{"LC_ALL", "C"}}), English), Tatar);
    EXPECT_EQ(chooseLanguage(lookIn({{"LC_MESSAGES", "en_US.UTF-8"}}), Russian), English);
    EXPECT_EQ(chooseLanguage(lookIn({{"LANGUAGE", "ru"}}), English), Russian);
}

}  // namespace
}  // namespace teacher
