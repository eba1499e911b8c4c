// Question banks for the tests of check and convert: lines written in UTF-8 in the test, saved in
// the code page, as UTF-8 or as UTF-16 behind its mark, with any line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace teacher::testing {

enum class Saved { Codepage, Utf8, Utf8WithBom, Utf16Le, Utf16Be };

// The lines joined by lineEnd (the last one too unless lastLineEnd is false), in the code page (every
// character must have its code there) or as UTF-8.
std::string bankBytes(const std::vector<std::string>& utf8Lines, Saved saved = Saved::Codepage,
                      std::string_view lineEnd = "\r\n", bool lastLineEnd = true);

// The seven lines of question n: every line tells its question apart, the right answer is n % 4 + 1.
std::vector<std::string> questionLines(int n);

// A header and questions 1 to records.
std::vector<std::string> bankLines(const std::string& title, const std::string& total, const std::string& toAsk,
                                   int records);

}  // namespace teacher::testing
