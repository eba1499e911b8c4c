// A small reading of the question bank format of its own, written from the format's description and
// not from the program's reader, to hold the reader against: what Checkbank and Loadquestion must
// conclude from a bank's bytes, and the values they must keep.
//
// It reads code-page banks. A bank in UTF-8 (a byte-order mark, or valid UTF-8 of characters a bank
// holds with at least one multi-byte sequence) or in UTF-16 is turned into the code page by the
// program as it reads it; codePageBank is the one place that decides which banks this model reads,
// and where such a decoding would go.
#pragma once

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing::bank {

// How a reading of the bank ends.
enum class Verdict {
    Runs,       // the bank is usable
    DataError,  // the program's own report of a bad bank
    Stop,       // the file operations' fatal stop: reading past the end, or an absurdly long line
};

enum class StopReason { None, PastEnd, LongLine };

// The longest line the file operations read; a longer one is not a teacher's text.
inline constexpr std::size_t kLongestLine = 32767;
inline constexpr std::size_t kTextLength = 50;  // title and question lines keep this many characters
inline constexpr int kRecordLines = 7;

// ---- which banks this model reads ----

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF. True also for plain ASCII;
// *multiByte tells whether any sequence was longer than one byte, *onlyBankCharacters whether every
// such sequence is a character a bank can hold, *cyrillicLetter whether one is a two-byte Cyrillic
// letter (which makes the file UTF-8 whatever other characters it holds).
inline bool strictUtf8(std::string_view s, bool* multiByte, bool* onlyBankCharacters, bool* cyrillicLetter) {
    *multiByte = false;
    *onlyBankCharacters = true;
    *cyrillicLetter = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        std::uint32_t cp = 0;
        std::uint32_t lowest = 0;
        if (b >= 0xC2 && b <= 0xDF) { n = 2; cp = b & 0x1Fu; lowest = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { n = 3; cp = b & 0x0Fu; lowest = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { n = 4; cp = b & 0x07u; lowest = 0x10000; }
        else return false;
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Latin-1 and Latin Extended, ə ɵ, Cyrillic, General Punctuation, № € − ∙ √.
        const bool bankCharacter = (cp <= 0x24F) || cp == 0x259 || cp == 0x275 || (cp >= 0x400 && cp <= 0x52F) ||
                                   (cp >= 0x2000 && cp <= 0x206F) || cp == 0x2116 || cp == 0x20AC || cp == 0x2212 ||
                                   cp == 0x2219 || cp == 0x221A;
        *onlyBankCharacters = *onlyBankCharacters && bankCharacter;
        *cyrillicLetter = *cyrillicLetter || (n == 2 && cp >= 0x400 && cp <= 0x52F);
        *multiByte = true;
        i += n;
    }
    return true;
}

// The bank's bytes as the program reads them, for a code-page bank; nullopt for a bank in UTF-8 or
// UTF-16, which this model does not read (only the weaker checks of a target apply to it). Of files
// without a mark, one whose first block holds a UTF-16 line end (CR or LF beside a zero byte, at an
// even place) is left out too: the program may take it for UTF-16.
inline std::optional<std::string> codePageBank(std::string_view bytes) {
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        if (bytes.starts_with(mark)) return std::nullopt;
    }
    const std::string_view sample = bytes.substr(0, 4096);
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        const char a = sample[i], b = sample[i + 1];
        const bool lineEnd = (a == '\0' && (b == '\r' || b == '\n')) || (b == '\0' && (a == '\r' || a == '\n'));
        if (lineEnd) return std::nullopt;
    }
    bool multiByte = false, onlyBankCharacters = true, cyrillicLetter = false;
    if (strictUtf8(bytes, &multiByte, &onlyBankCharacters, &cyrillicLetter) && multiByte &&
        (onlyBankCharacters || cyrillicLetter)) {
        return std::nullopt;
    }
    return std::string(bytes);
}

// ---- lines and numbers ----

// The file's lines. A line ends at CR LF, or at a lone LF or CR (editors write all three); a last line
// without a line end runs to the end of the file, and a line end at the very end starts no new line.
inline std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number line: blanks skipped, then [sign] digits [. digits] [exponent], at least one digit in the
// mantissa; whatever follows is ignored; no number at all is 0. The value is rounded to the nearest
// whole number, halves to the even one, and must fit 16 bits signed: nullopt when it does not (the
// program takes such a line, infinity included, as bad data).
inline std::optional<std::int16_t> numberOf(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < line.size() && isDigit(line[i])) ++i, ++digits;
    if (i < line.size() && line[i] == '.') {
        ++i;
        while (i < line.size() && isDigit(line[i])) ++i, ++digits;
    }
    if (digits == 0) return std::int16_t{0};
    if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
        const std::size_t exponentStart = j;
        while (j < line.size() && isDigit(line[j])) ++j;
        if (j > exponentStart) i = j;  // "1e" and "1e+" are just 1
    }
    // strtod in the "C" locale reads exactly this grammar once the token is cut out; its result is the
    // correctly rounded double, as the program's is.
    const std::string token(line.substr(start, i - start));
    const double value = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::nearbyint(value);  // the default rounding mode: to nearest, halves to even
    if (whole < -32768.0 || whole > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

inline std::string firstCharacters(const std::string& line) { return line.substr(0, kTextLength); }

// ---- Checkbank and Loadquestion ----

struct Record {
    std::string line1, line2;     // cut to 50 characters
    std::string answers[4];       // whole
    std::int16_t correct = 0;
};

struct Reading {
    Verdict verdict = Verdict::Runs;
    StopReason stop = StopReason::None;
    std::string title;
    std::int16_t total = 0;
    std::int16_t toAsk = 0;
};

class Bank {
public:
    explicit Bank(std::string_view codePageBytes) : lines_(splitLines(codePageBytes)) {}

    // What Checkbank concludes and keeps.
    [[nodiscard]] Reading check() const {
        Reading r;
        std::size_t next = 0;
        std::string header[3];
        for (auto& line : header) {
            if (!readLine(next, line, r)) return r;
        }
        r.title = firstCharacters(header[0]);
        const auto total = numberOf(header[1]);
        const auto toAsk = numberOf(header[2]);
        if (!total || !toAsk) return dataError(r);
        r.total = *total;
        r.toAsk = *toAsk;
        // The program asks at least one question, of at least one in the file.
        if (r.total < 1 || r.toAsk < 1 || r.toAsk > r.total) return dataError(r);
        for (int record = 1; record <= r.total; ++record) {
            if (next >= lines_.size()) return dataError(r);  // the file ends where a record should begin
            std::string ignored;
            for (int k = 0; k < kRecordLines; ++k) {
                if (!readLine(next, ignored, r)) return r;
            }
        }
        return r;
    }

    // What Loadquestion(n) keeps, for a bank that check() found usable and 1 <= n <= its total, which
    // it reads without a stop or a data error.
    [[nodiscard]] Record load(int n) const {
        Record record;
        const std::size_t first = 3 + static_cast<std::size_t>(kRecordLines) * static_cast<std::size_t>(n - 1);
        const auto& l = lines_;
        record.line1 = firstCharacters(l[first]);
        record.line2 = firstCharacters(l[first + 1]);
        for (int a = 0; a < 4; ++a) record.answers[a] = l[first + 2 + static_cast<std::size_t>(a)];
        // Only 1 to 4 can be chosen: a correct-answer number too large for 16 bits is one that no answer
        // matches, like any other outside 1 to 4, not bad data found half way through a test.
        record.correct = numberOf(l[first + 6]).value_or(0);
        return record;
    }

private:
    bool readLine(std::size_t& next, std::string& line, Reading& r) const {
        if (next >= lines_.size()) {
            r.verdict = Verdict::Stop;
            r.stop = StopReason::PastEnd;
            return false;
        }
        if (lines_[next].size() > kLongestLine) {
            r.verdict = Verdict::Stop;
            r.stop = StopReason::LongLine;
            return false;
        }
        line = lines_[next++];
        return true;
    }
    static Reading dataError(Reading r) {
        r.verdict = Verdict::DataError;
        return r;
    }

    std::vector<std::string> lines_;
};

}  // namespace fuzzing::bank
