// Encoding, lines and their UTF-8 form.
#include "tools/teacher/logtext.h"

#include <cstdint>

#include "platform/codepage.h"

namespace teacher {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

// The length of the valid UTF-8 sequence at the front of s and its code point; length 0 when the
// front is not one.
struct Sequence {
    std::size_t length = 0;
    char32_t codepoint = 0;
};

Sequence strictSequence(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return {1, b0};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { length = 2; cp = b0 & 0x1F; minimum = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { length = 3; cp = b0 & 0x0F; minimum = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { length = 4; cp = b0 & 0x07; minimum = 0x10000; }
    else return {};
    if (s.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {length, cp};
}

// A UTF-8 log converted with the plain DOS code page 866 instead of the Tatar one carries the symbols
// that page has where the Tatar letters are (F2h Є, F8h-FDh ° ∙ · √ № ¤). No record the program
// writes can hold those symbols, so they are read back as the letters.
char32_t tatarLetterFromPlainCp866(char32_t c) {
    switch (c) {
        case 0x0404: return 0x04D8;  // Є -> Ә
        case 0x00B0: return 0x04D9;  // ° -> ә
        case 0x2219: return 0x04E9;  // ∙ -> ө
        case 0x00B7: return 0x04AF;  // · -> ү
        case 0x221A: return 0x0497;  // √ -> җ
        case 0x2116: return 0x04A3;  // № -> ң
        case 0x00A4: return 0x04BB;  // ¤ -> һ
        default: return c;
    }
}

// Controls as the glyphs the program's screen shows for those codes; C1 controls have no glyph.
char32_t displayable(char32_t c) {
    if (c < 0x20 || c == 0x7F) return platform::codepage::kGlyphs[c] == 0 ? U' ' : platform::codepage::kGlyphs[c];
    if (c >= 0x80 && c <= 0x9F) return kReplacement;
    return c;
}

std::string utf8Display(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Sequence s = strictSequence(text);
        if (s.length == 0) {
            out += platform::codepage::encodeUtf8(kReplacement);
            text.remove_prefix(1);
            continue;
        }
        if (s.length == 1 && s.codepoint >= 0x20 && s.codepoint != 0x7F) {
            out += text[0];
        } else {
            out += platform::codepage::encodeUtf8(displayable(tatarLetterFromPlainCp866(s.codepoint)));
        }
        text.remove_prefix(s.length);
    }
    return out;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Sequence s = strictSequence(bytes);
        if (s.length == 0) return false;
        bytes.remove_prefix(s.length);
    }
    return true;
}

Encoding detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) return Encoding::Utf8;
    bool multiByte = false;
    while (!bytes.empty()) {
        const Sequence s = strictSequence(bytes);
        if (s.length == 0) return Encoding::CodePage;
        multiByte = multiByte || s.length > 1;
        bytes.remove_prefix(s.length);
    }
    return multiByte ? Encoding::Utf8 : Encoding::CodePage;
}

bool hasBinaryBytes(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != 0x1A) return true;
    }
    return false;
}

LogText::LogText(std::string_view bytes) : encoding_(detectEncoding(bytes)) {
    if (encoding_ == Encoding::Utf8 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    // A line ends at CR LF, LF or CR, as the program's own reading of a file ends it; a last line
    // without a line end is still a line.
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines_.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines_.push_back(bytes.substr(start));
}

std::string LogText::line(std::size_t n) const { return displayText(lines_[n], encoding_); }

std::string displayText(std::string_view raw, Encoding encoding) {
    // toUtf8 already shows every code as its glyph, control codes included.
    return encoding == Encoding::CodePage ? platform::codepage::toUtf8(raw) : utf8Display(raw);
}

}  // namespace teacher
