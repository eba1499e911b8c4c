// A results log as a teacher's editor leaves it after saving it in Windows-1251 or KOI8-R: the
// Russian letters in that encoding's codes, "?" for every letter it lacks (the Tatar ones).
#pragma once

#include <string>
#include <string_view>

#include "teacher/logtext.h"

namespace teacher::testing {

// UTF-8 text saved in Windows-1251 or KOI8-R; ASCII as it stands.
std::string savedAs(Encoding encoding, std::string_view utf8);

// A code-page log, opened as the code page and saved in that encoding, line ends as they stand.
std::string logSavedAs(Encoding encoding, std::string_view codepageLog);

// Text as it reads back after that: "?" for the letters the code page has and those encodings lack.
std::string lettersLost(const std::string& utf8);

}  // namespace teacher::testing
