// Encoding, lines and their UTF-8 form.
#include "tools/teacher/logtext.h"

#include "platform/codepage.h"
#include "platform/textencoding.h"

namespace teacher {

namespace {

using platform::codepage::kUtf8Bom;
constexpr char32_t kReplacement = 0xFFFD;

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
        const platform::codepage::Utf8Step s = platform::codepage::nextUtf8(text);
        if (!s.valid) {
            // Byte by byte: each byte of a broken sequence shows as one replacement.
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
        const platform::codepage::Utf8Step s = platform::codepage::nextUtf8(bytes);
        if (!s.valid) return false;
        bytes.remove_prefix(s.length);
    }
    return true;
}

// The program's own rule for its bank: a byte-order mark, or valid UTF-8 with a letter beyond ASCII.
// A log saved as UTF-16 is shown in the code page, byte by byte, as a log in no encoding the program
// writes.
Encoding detectEncoding(std::string_view bytes) {
    const platform::codepage::TextEncoding encoding = platform::codepage::detectTextEncoding(bytes);
    return encoding == platform::codepage::TextEncoding::Utf8 || encoding == platform::codepage::TextEncoding::Utf8WithBom
               ? Encoding::Utf8
               : Encoding::CodePage;
}

bool hasBinaryBytes(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != 0x1A) return true;
    }
    return false;
}

LogText::LogText(std::string_view bytes) : encoding_(detectEncoding(bytes)) {
    if (encoding_ == Encoding::Utf8 && bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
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
