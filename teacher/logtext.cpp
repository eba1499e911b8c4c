// Lines, the encoding of each record, and their UTF-8 form.
#include "teacher/logtext.h"

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "platform/text/utf8tocodepage.h"
#include "teacher/cyrillic_encodings.h"
#include "teacher/encoding_clues.h"

namespace teacher {

namespace {

using platform::codepage::kUtf8Bom;
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kRuleLength = 60;
constexpr std::size_t kRecordLines = 6;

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

// Valid UTF-8 throughout, with at least one character of two bytes (U+0080 to U+07FF: the Latin,
// Cyrillic and other letters).
bool isUtf8WithLetters(std::string_view bytes) {
    bool letters = false;
    while (!bytes.empty()) {
        const platform::codepage::Utf8Step s = platform::codepage::nextUtf8(bytes);
        if (!s.valid) return false;
        letters = letters || s.length == 2;
        bytes.remove_prefix(s.length);
    }
    return letters;
}

ForeignEncoding foreignOf(Encoding encoding) {
    return encoding == Encoding::Koi8r ? ForeignEncoding::Koi8r : ForeignEncoding::Windows1251;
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

Encoding recordEncoding(std::string_view bytes) {
    if (isUtf8WithLetters(bytes)) return Encoding::Utf8;
    switch (foreignCyrillicEncoding(bytes)) {
        case ForeignEncoding::Windows1251: return Encoding::Windows1251;
        case ForeignEncoding::Koi8r: return Encoding::Koi8r;
        case ForeignEncoding::None: break;
    }
    return Encoding::CodePage;
}

bool lacksTatarLetters(Encoding encoding) { return encoding == Encoding::Windows1251 || encoding == Encoding::Koi8r; }

const char* encodingName(Encoding encoding) {
    return lacksTatarLetters(encoding) ? foreignEncodingName(foreignOf(encoding)) : "";
}

bool hasBinaryBytes(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != 0x1A) return true;
    }
    return false;
}

bool isRuleLine(std::string_view raw) {
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
    return raw.size() == kRuleLength && raw.find_first_not_of('-') == std::string_view::npos;
}

LogText::LogText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    // A line ends at CR LF, LF or CR, as the program's own reading of a file ends it; a last line
    // without a line end is still a line.
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines_.push_back({bytes.substr(start, i - start)});
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines_.push_back({bytes.substr(start)});
    decideEncodings();
}

// A record is a rule and up to five lines after it that are not rules; every other line stands alone.
void LogText::decideEncodings() {
    for (std::size_t first = 0; first < lines_.size();) {
        std::size_t end = first + 1;
        if (isRuleLine(lines_[first].raw)) {
            while (end < lines_.size() && end < first + kRecordLines && !isRuleLine(lines_[end].raw)) ++end;
        }
        const char* from = lines_[first].raw.data();
        const char* to = lines_[end - 1].raw.data() + lines_[end - 1].raw.size();
        const Encoding encoding = recordEncoding(std::string_view(from, static_cast<std::size_t>(to - from)));
        for (std::size_t n = first; n < end; ++n) lines_[n].encoding = encoding;
        first = end;
    }
}

std::string LogText::line(std::size_t n) const { return displayText(lines_[n].raw, lines_[n].encoding); }

std::string displayText(std::string_view raw, Encoding encoding) {
    switch (encoding) {
        // toUtf8 already shows every code as its glyph, control codes included.
        case Encoding::CodePage: return platform::codepage::toUtf8(raw);
        case Encoding::Utf8: return utf8Display(raw);
        case Encoding::Windows1251:
        case Encoding::Koi8r: break;
    }
    // Through the code page, so that a title reads as the program writes it (its quotes plain, a
    // letter it lacks as "?"), the same in every record of the test.
    const std::string utf8 = cyrillicToUtf8(raw, foreignOf(encoding));
    return platform::codepage::toUtf8(platform::codepage::utf8ToCodepage(utf8).codepage);
}

}  // namespace teacher
