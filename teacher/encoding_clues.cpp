// Letter frequencies, the UTF-8 share, the zero bytes of UTF-16 and file signatures.
#include "teacher/encoding_clues.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "teacher/cyrillic_encodings.h"
#include "teacher/logtext.h"

namespace teacher {

namespace {

// How often each small letter comes in Russian and Tatar text, in per cent (Tatar has its own
// letters besides and fewer of о; the order of the common letters is what matters).
double smallLetterWeight(char32_t c) {
    // а б в г д е ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я
    static constexpr std::array<double, 32> kRussian = {
        8.0, 1.6, 4.5, 1.7, 3.0, 8.5, 0.9, 1.7, 7.4, 1.2, 3.5, 4.4, 3.2, 6.7, 11.0, 2.8,
        4.7, 5.5, 6.3, 2.6, 0.3, 1.0, 0.5, 1.4, 0.7, 0.4, 0.1, 1.9, 1.7, 0.3, 0.6, 2.0,
    };
    if (c >= U'а' && c <= U'я') return kRussian[c - U'а'];
    switch (c) {
        case U'ә': return 3.0;
        case U'ү': return 2.0;
        case U'ө': return 1.5;
        case U'ң': return 1.5;
        case U'җ': return 0.6;
        case U'һ': return 0.4;
        case U'ё': return 0.1;
        default: return -1;  // not a small letter
    }
}

char32_t smallOf(char32_t c) {
    if (c >= U'А' && c <= U'Я') return c + 0x20;
    switch (c) {
        case U'Ё': return U'ё';
        case U'Ә': return U'ә';
        case U'Ө': return U'ө';
        case U'Ү': return U'ү';
        case U'Җ': return U'җ';
        case U'Ң': return U'ң';
        case U'Һ': return U'һ';
        default: return 0;
    }
}

// The Russian letter a byte stands for in each encoding (cyrillic_encodings.h); 0 where it is none.
char32_t russianLetterIn(ForeignEncoding encoding, std::uint8_t b) {
    const char32_t c = cyrillicCharacter(encoding, b);
    return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё' ? c : 0;
}

char32_t inWindows1251(std::uint8_t b) { return russianLetterIn(ForeignEncoding::Windows1251, b); }
char32_t inKoi8r(std::uint8_t b) { return russianLetterIn(ForeignEncoding::Koi8r, b); }

char32_t inCodepage(std::uint8_t b) { return platform::codepage::kGlyphs[b]; }

// The mean worth of the bytes from 80h up as letters of text: a frequent small letter much, a
// capital less (text is mostly small letters), anything else counts against.
double textScore(std::string_view bytes, char32_t (*decode)(std::uint8_t)) {
    constexpr double kCapitalShare = 0.3;
    constexpr double kNotALetter = -2.0;
    double sum = 0;
    std::size_t high = 0;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) continue;
        ++high;
        const char32_t letter = decode(b);
        if (const double weight = smallLetterWeight(letter); weight >= 0) {
            sum += weight;
        } else if (const char32_t small = smallOf(letter); small != 0) {
            sum += kCapitalShare * smallLetterWeight(small);
        } else {
            sum += kNotALetter;
        }
    }
    return high == 0 ? 0 : sum / static_cast<double>(high);
}

std::size_t highBytes(std::string_view bytes) {
    std::size_t n = 0;
    for (const char c : bytes) n += static_cast<std::uint8_t>(c) >= 0x80 ? 1 : 0;
    return n;
}

// Line n (from 1) of the byte at `at`, line ends counted as the program counts them.
int lineOf(std::string_view bytes, std::size_t at) {
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    }
    return line;
}

// A file that is UTF-8 but for a few bytes: more well-formed multi-byte sequences than broken pieces.
int firstNonUtf8Line(std::string_view bytes) {
    std::size_t multiByte = 0, broken = 0, firstBroken = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(bytes.substr(at));
        if (!step.valid && broken++ == 0) firstBroken = at;
        if (step.valid && step.length > 1) ++multiByte;
        at += step.length;
    }
    constexpr std::size_t kFewestSequences = 3;
    if (broken == 0 || multiByte < kFewestSequences || multiByte < 2 * broken) return 0;
    return lineOf(bytes, firstBroken);
}

// Zero bytes in at least one unit in eight of the first block, nearly all at one place of every two
// (a character such as U+2000 puts one at the other), and never two in one unit: what UTF-16 text has
// at its spaces and line ends, and what pictures and programs, whose zero bytes come in runs, have not.
bool looksLikeUtf16(std::string_view bytes) {
    bytes = bytes.substr(0, platform::codepage::kUtf16SampleBytes);
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\0' && bytes[i + 1] == '\0') return false;
        zeros[0] += bytes[i] == '\0' ? 1 : 0;
        zeros[1] += bytes[i + 1] == '\0' ? 1 : 0;
    }
    constexpr std::size_t kUnitsPerZero = 8;
    constexpr std::size_t kStrayZeros = 16;  // at the other place, at most one for this many
    const std::size_t units = bytes.size() / 2;
    const std::size_t many = std::max(zeros[0], zeros[1]);
    const std::size_t few = std::min(zeros[0], zeros[1]);
    return many > 0 && many * kUnitsPerZero >= units && few * kStrayZeros <= many;
}

// A file that is UTF-8 throughout, which the program nevertheless reads as its code page: the first
// sign in it that no bank holds is why.
void noteSignNoBankHolds(std::string_view bytes, EncodingClues& clues) {
    std::optional<std::size_t> first;
    std::size_t firstLength = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(bytes.substr(at));
        if (!step.valid) return;
        if (!first && step.length > 1 && !platform::codepage::bankCanHold(step.codepoint)) {
            first = at;
            firstLength = step.length;
        }
        at += step.length;
    }
    if (!first) return;
    clues.signNoBankHolds = std::string(bytes.substr(*first, firstLength));
    clues.signNoBankHoldsLine = lineOf(bytes, *first);
}

// The "?" an editor wrote for letters its encoding lacks: inside a word, before a letter. A few are
// what a typing slip leaves; more are letters that were lost.
void noteLostLetters(std::string_view bytes, EncodingClues& clues) {
    constexpr long long kFewestLost = 3;
    const auto decode = clues.foreign == ForeignEncoding::Windows1251 ? inWindows1251 : inKoi8r;
    long long lost = 0;
    std::size_t first = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        if (bytes[at] != '?' || decode(static_cast<std::uint8_t>(bytes[at + 1])) == 0) continue;
        if (lost++ == 0) first = at;
    }
    if (lost < kFewestLost) return;
    clues.lostLetters = lost;
    clues.firstLostLetterLine = lineOf(bytes, first);
}

bool isDocument(std::string_view bytes) {
    using namespace std::string_view_literals;
    return bytes.starts_with("PK\x03\x04"sv)                   // .docx, .odt: a zip archive
           || bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)  // .doc of old Word
           || bytes.starts_with("{\\rtf"sv) || bytes.starts_with("%PDF-"sv);
}

}  // namespace

ForeignEncoding foreignCyrillicEncoding(std::string_view bytes) {
    // Fewer letters than a short question holds say too little.
    constexpr std::size_t kFewestLetters = 12;
    constexpr double kMargin = 2.0;
    if (highBytes(bytes) < kFewestLetters) return ForeignEncoding::None;
    const double codepage = textScore(bytes, inCodepage);
    const double windows = textScore(bytes, inWindows1251);
    const double koi8 = textScore(bytes, inKoi8r);
    if (windows >= koi8 && windows > codepage + kMargin) return ForeignEncoding::Windows1251;
    if (koi8 > windows && koi8 > codepage + kMargin) return ForeignEncoding::Koi8r;
    return ForeignEncoding::None;
}

const char* foreignEncodingName(ForeignEncoding encoding) {
    switch (encoding) {
        case ForeignEncoding::Windows1251: return "Windows-1251";
        case ForeignEncoding::Koi8r: return "KOI8-R";
        case ForeignEncoding::None: break;
    }
    return "";
}

EncodingClues encodingClues(std::string_view bytes) {
    EncodingClues clues;
    if (isDocument(bytes)) {
        clues.kind = FileKind::Document;
        return clues;
    }
    if (looksLikeUtf16(bytes)) {
        clues.kind = FileKind::Utf16Like;
        return clues;
    }
    if (hasBinaryBytes(bytes)) {
        clues.kind = FileKind::Binary;
        return clues;
    }
    clues.firstNonUtf8Line = firstNonUtf8Line(bytes);
    if (clues.firstNonUtf8Line == 0) noteSignNoBankHolds(bytes, clues);
    if (clues.firstNonUtf8Line == 0 && clues.signNoBankHoldsLine == 0) clues.foreign = foreignCyrillicEncoding(bytes);
    if (clues.foreign != ForeignEncoding::None) noteLostLetters(bytes, clues);
    return clues;
}

}  // namespace teacher
