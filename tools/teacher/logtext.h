// The text of a results log: its encoding, its lines, and each line as UTF-8.
//
// The program writes the log in the Tatar code page. Someone may have converted it to UTF-8: a file
// that begins with a byte-order mark, or that is valid UTF-8 throughout and holds at least one
// multi-byte sequence, is taken as UTF-8 (the rule the program uses for a question bank); anything
// else is the code page. Every record holds "Сезнең", whose code-page bytes are not valid UTF-8, so
// a code-page log is never mistaken for UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

enum class Encoding { CodePage, Utf8 };

Encoding detectEncoding(std::string_view bytes);

// Strictly valid UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// A file "looks binary" when it holds bytes that no text line of the log holds: NUL and the other
// control codes except tab, line feed, form feed, carriage return and the DOS end-of-file mark.
bool hasBinaryBytes(std::string_view bytes);

class LogText {
public:
    // bytes must outlive the LogText: lines are views into it.
    explicit LogText(std::string_view bytes);

    [[nodiscard]] Encoding encoding() const { return encoding_; }
    [[nodiscard]] std::size_t lineCount() const { return lines_.size(); }
    // Line n (from 0) as UTF-8 that is safe to show: control codes become the symbols the program's
    // screen shows for them (the code page's glyphs), so nothing in a log can steer a terminal.
    [[nodiscard]] std::string line(std::size_t n) const;
    // Line n as it stands in the file, for tests that need only ASCII (the rule of hyphens).
    [[nodiscard]] std::string_view raw(std::size_t n) const { return lines_[n]; }

private:
    Encoding encoding_;
    std::vector<std::string_view> lines_;  // without their line ends
};

// Code-page bytes or UTF-8 as display-safe UTF-8 (see LogText::line).
std::string displayText(std::string_view raw, Encoding encoding);

}  // namespace teacher
