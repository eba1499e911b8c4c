// The text of a results log: its lines, the encoding each record was saved in, and each line as
// UTF-8.
//
// The program appends every record in the Tatar code page, whatever the file holds already, so one
// log may hold records in several encodings: a log converted to UTF-8 (belemchek-teacher convert) and
// put back as rezf.txt goes on growing in the code page, and a log an editor re-saved as Windows-1251
// or KOI8-R does too. The encoding is therefore decided for each record (its rule and the five lines
// after it, as far as the next rule), and for each line outside the records on its own:
//   - UTF-8 when the lines are valid UTF-8 and hold a letter of two bytes (Latin or Cyrillic).
//     Code-page text is never that: the code page's letters are continuation bytes and the bytes UTF-8
//     never uses, and its box-drawing signs are the only codes that begin a two-byte sequence. Every
//     record holds "Сезнең", which breaks UTF-8 in the code page and is Cyrillic in UTF-8;
//   - Windows-1251 or KOI8-R when the Cyrillic letters read as Russian and Tatar text in it and not in
//     the code page (encoding_clues.h);
//   - the code page otherwise, plain ASCII included.
// A byte-order mark at the start of the file is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

enum class Encoding { CodePage, Utf8, Windows1251, Koi8r };

// The encoding of the bytes of one record (or of one line outside the records), as above.
Encoding recordEncoding(std::string_view bytes);

// Windows-1251 and KOI8-R have no ә ө ү җ ң һ: the editor that saved the log wrote "?" for them.
bool lacksTatarLetters(Encoding encoding);

// The name editors give the encoding ("Windows-1251"), for the foreign ones.
const char* encodingName(Encoding encoding);

// Strictly valid UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// A file "looks binary" when it holds bytes that no text line of the log holds: NUL and the other
// control codes except tab, line feed, form feed, carriage return and the DOS end-of-file mark.
bool hasBinaryBytes(std::string_view bytes);

// The line each record begins with: 60 hyphens (blanks after them do not count).
bool isRuleLine(std::string_view raw);

class LogText {
public:
    // bytes must outlive the LogText: lines are views into it.
    explicit LogText(std::string_view bytes);

    [[nodiscard]] std::size_t lineCount() const { return lines_.size(); }
    // Line n (from 0) as UTF-8 that is safe to show: control codes become the symbols the program's
    // screen shows for them (the code page's glyphs), so nothing in a log can steer a terminal. A line
    // in Windows-1251 or KOI8-R is read as the program would have shown it, through its code page.
    [[nodiscard]] std::string line(std::size_t n) const;
    // Line n as it stands in the file, for tests that need only ASCII (the rule of hyphens).
    [[nodiscard]] std::string_view raw(std::size_t n) const { return lines_[n].raw; }
    [[nodiscard]] Encoding encoding(std::size_t n) const { return lines_[n].encoding; }

private:
    struct Line {
        std::string_view raw;  // without its line end
        Encoding encoding = Encoding::CodePage;
    };
    void decideEncodings();

    std::vector<Line> lines_;
};

// Bytes in one encoding as display-safe UTF-8 (see LogText::line).
std::string displayText(std::string_view raw, Encoding encoding);

}  // namespace teacher
