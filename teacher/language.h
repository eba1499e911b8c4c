// The language belemchek-teacher speaks, chosen from the environment as gettext chooses a catalogue:
// the locale of messages is the first set one of LC_ALL, LC_MESSAGES and LANG; a set LANGUAGE, a
// colon-separated list such as "ru:en", takes precedence over it, entry by entry, except when the
// locale is "C" or "POSIX". The first name whose language is Tatar (tt), Russian (ru) or English (en)
// wins; when none names one of them, the tool speaks Tatar. When none of the four is set at all, the
// system's own language decides where it has one (system_language.h: Windows sets no locale
// variables), else the tool speaks Tatar too.
//
// One difference from gettext: with no locale variable set at all, gettext is in the C locale and
// passes LANGUAGE over; here LANGUAGE=ru alone is enough, since a teacher who sets only that means it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "teacher/messages.h"

namespace teacher {

// The environment's value of a variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

Language chooseLanguage(const EnvironmentLookup& lookup, std::optional<Language> systemLanguage = std::nullopt);

// The language a locale name or LANGUAGE entry names ("ru_RU.UTF-8", "tt@iqtelif", "en"); nullopt for
// any other.
std::optional<Language> languageOf(std::string_view localeName);

}  // namespace teacher
