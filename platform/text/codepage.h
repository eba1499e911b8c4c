// The Tatar code page: CP866 with Ә at F2h and ә ө ү җ ң һ at F8h-FDh. Every text of the program,
// the question bank, the results log and both fonts use it.
//
// What a Unicode character becomes in the page is decided here once, at compile time where it can
// be: for the program's own texts, for typed keys, and for text read from a file, which
// platform/text/utf8tocodepage.h turns into the page with an account of every change. A question bank
// saved as UTF-8 is recognised by platform/text/textencoding.h, whose strict decoder reads all UTF-8.
//
// Program texts are written in the source as UTF-8 and turned into code-page bytes at compile time
// with the _cp literal ("Тест"_cp); a character that has no code in the page fails the build.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/textencoding.h"

namespace platform::codepage {

// The character each code shows. Codes 1-31 and 127 are the display's graphic symbols (code 26 is the
// arrow the question screen uses as its pointer); code 0 shows nothing.
inline constexpr std::array<char32_t, 256> kGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80 А-З
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88 И-П
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90 Р-Ч
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98 Ш-Я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0 а-з
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8 и-п
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0 р-ч
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8 ш-я
    0x0401, 0x0451, 0x04D8, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0 Ё ё Ә є Ї ї Ў ў
    0x04D9, 0x04E9, 0x04AF, 0x0497, 0x04A3, 0x04BB, 0x25A0, 0x00A0,  // F8 ә ө ү җ ң һ ■ nbsp
};

// Why a character did not keep a code of its own.
enum class ReplacementKind {
    UpperCaseFolded,  // Ө Ү Җ Ң Һ as the lower-case letter
    LookAlike,        // a Latin look-alike as the Tatar letter
    PlainForm,        // a typographic character as its plain form
    Unknown,          // a character the page lacks, as "?"
    Malformed,        // bytes that are not UTF-8, as "?"
};

// What a no-break space becomes: a blank (a PlainForm replacement), as a question bank read as UTF-8
// always took it, or the page's own FFh.
enum class NoBreakSpaces { AsBlanks, Kept };

// What one character becomes in the code page, and why when it is not its own code. A character the
// page holds becomes its code, the display's symbols of codes 1-31 and 127 included, so that a
// code-page text written out with toUtf8 comes back byte for byte; but ◙ and ♪, which codes 10 and
// 13 show, become "?": a character turned into a line end would split a line of the bank or of the
// results log. The others:
//   - upper-case Ө Ү Җ Ң Һ become the lower-case codes, as the keyboard types them: the page has no
//     capitals of these letters;
//   - the Latin look-alikes Tatar typists meet, ə Ə and ɵ Ɵ, become ә Ә and ө;
//   - typographic quotes, dashes, the ellipsis and the wide spaces become their plain forms
//     (" ' - ... and the space); so does the no-break space, unless it is kept (see above);
//   - anything else becomes "?".
// Letters of other languages that look like Tatar ones (Kazakh ұ, Bashkir ҙ, Latin y for ү) are other
// letters and become "?", to be seen and fixed.
struct CharacterInCodepage {
    std::string_view codepage;                // one byte, or "..." for the ellipsis
    std::optional<ReplacementKind> replaced;  // nullopt: the character's own code
};
constexpr CharacterInCodepage characterToCodepage(char32_t c, NoBreakSpaces noBreakSpaces = NoBreakSpaces::AsBlanks);

namespace detail {

// Every code as a one-byte text, for the views characterToCodepage hands out.
inline constexpr auto kCodeBytes = [] {
    std::array<char, 256> bytes{};
    for (std::size_t code = 0; code < bytes.size(); ++code) bytes[code] = static_cast<char>(code);
    return bytes;
}();

constexpr std::string_view codeText(std::uint8_t code) { return {&kCodeBytes[code], 1}; }

// The page's codes by the character each shows, for a binary search. Codes 10 and 13 are left out:
// they end lines.
using CodeOf = std::pair<char32_t, std::uint8_t>;
inline constexpr auto kCodesByCharacter = [] {
    std::array<CodeOf, 255 - 2> codes{};  // codes 1 to 255 but 10 and 13
    std::size_t n = 0;
    for (std::size_t code = 1; code < kGlyphs.size(); ++code) {
        if (code == '\n' || code == '\r') continue;
        codes[n++] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}();

constexpr std::optional<std::uint8_t> ownCode(char32_t c) {
    const auto it = std::lower_bound(kCodesByCharacter.begin(), kCodesByCharacter.end(), CodeOf{c, 0});
    if (it == kCodesByCharacter.end() || it->first != c) return std::nullopt;
    return it->second;
}

// A character that becomes another one the page holds.
struct Substitute {
    char32_t from;
    char32_t to;
    ReplacementKind kind;
};

constexpr ReplacementKind kFolded = ReplacementKind::UpperCaseFolded;
constexpr ReplacementKind kLookAlike = ReplacementKind::LookAlike;
constexpr ReplacementKind kPlain = ReplacementKind::PlainForm;

// Looked at before the page's own codes, so that the no-break space, which the page has at FFh,
// still becomes a plain blank.
inline constexpr Substitute kSubstitutes[] = {
    {U'Ө', U'ө', kFolded}, {U'Ү', U'ү', kFolded}, {U'Җ', U'җ', kFolded}, {U'Ң', U'ң', kFolded}, {U'Һ', U'һ', kFolded},
    // Latin schwa and barred o, which Tatar texts carried before the Cyrillic letters were on every
    // keyboard; the page has no capital ө, so Ɵ becomes the small one.
    {U'\u0259', U'ә', kLookAlike}, {U'\u018F', U'Ә', kLookAlike},
    {U'\u0275', U'ө', kLookAlike}, {U'\u019F', U'ө', kLookAlike},
    // No-break, figure, typographic and narrow spaces.
    {U'\u00A0', U' ', kPlain}, {U'\u2000', U' ', kPlain}, {U'\u2001', U' ', kPlain}, {U'\u2002', U' ', kPlain},
    {U'\u2003', U' ', kPlain}, {U'\u2004', U' ', kPlain}, {U'\u2005', U' ', kPlain}, {U'\u2006', U' ', kPlain},
    {U'\u2007', U' ', kPlain}, {U'\u2008', U' ', kPlain}, {U'\u2009', U' ', kPlain}, {U'\u200A', U' ', kPlain},
    {U'\u202F', U' ', kPlain},
    // Quotes and primes.
    {U'‘', U'\'', kPlain}, {U'’', U'\'', kPlain}, {U'‚', U'\'', kPlain}, {U'‛', U'\'', kPlain}, {U'′', U'\'', kPlain},
    {U'“', U'"', kPlain}, {U'”', U'"', kPlain}, {U'„', U'"', kPlain}, {U'‟', U'"', kPlain},
    {U'«', U'"', kPlain}, {U'»', U'"', kPlain}, {U'″', U'"', kPlain},
    // Hyphens, dashes and the minus sign.
    {U'\u2010', U'-', kPlain}, {U'\u2011', U'-', kPlain}, {U'‒', U'-', kPlain}, {U'–', U'-', kPlain},
    {U'—', U'-', kPlain}, {U'―', U'-', kPlain}, {U'−', U'-', kPlain},
};

}  // namespace detail

constexpr CharacterInCodepage characterToCodepage(char32_t c, NoBreakSpaces noBreakSpaces) {
    // ASCII is the same in both, control characters included.
    if (c < 0x80) return {detail::codeText(static_cast<std::uint8_t>(c)), std::nullopt};
    if (c == U'…') return {"...", ReplacementKind::PlainForm};
    if (c == kGlyphs[0xFF] && noBreakSpaces == NoBreakSpaces::Kept) return {detail::codeText(0xFF), std::nullopt};
    for (const detail::Substitute& s : detail::kSubstitutes) {
        if (s.from == c) return {detail::codeText(*detail::ownCode(s.to)), s.kind};
    }
    if (const auto code = detail::ownCode(c)) return {detail::codeText(*code), std::nullopt};
    return {"?", ReplacementKind::Unknown};
}

// The code a typed character becomes: its own code, or for upper-case Ө Ү Җ Ң Һ, which the page
// lacks, the lower-case letter's, which is what a pupil means. Nothing else is typed as another
// character; DEL is a key, not the ⌂ that code 127 shows.
constexpr std::optional<std::uint8_t> keyCode(char32_t c) {
    if (c == 0x7F) return std::nullopt;
    const CharacterInCodepage in = characterToCodepage(c, NoBreakSpaces::Kept);
    if (in.replaced && *in.replaced != ReplacementKind::UpperCaseFolded) return std::nullopt;
    return static_cast<std::uint8_t>(in.codepage.front());
}

// Code-page bytes to UTF-8, each code as the character it shows (code 0 as a space).
std::string toUtf8(std::string_view codepageText);

// UTF-8 to code-page bytes with the replacements of characterToCodepage, no-break spaces kept: the
// text of utf8ToCodepage (platform/text/utf8tocodepage.h) without its account of what changed, for a
// text shown on the screen.
std::string fromUtf8(std::string_view utf8);

// UTF-8 encoding of one code point.
std::string encodeUtf8(char32_t c);

// ---- compile-time program texts ----

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) { std::copy(s, s + N, bytes); }  // NOLINT: implicit by design
    [[nodiscard]] consteval std::string_view view() const { return {bytes, N - 1}; }
};

// A program text's characters, each its own code: a replacement would change the text unseen.
template <Utf8Literal S>
consteval std::size_t codepageLength() {
    std::string_view rest = S.view();
    std::size_t n = 0;
    while (!rest.empty()) {
        const Utf8Step step = nextUtf8(rest);
        if (!step.valid) throw "malformed UTF-8 in a program text";
        if (characterToCodepage(step.codepoint, NoBreakSpaces::Kept).replaced) {
            throw "a program text holds a character that the Tatar code page lacks";
        }
        rest.remove_prefix(step.length);
        ++n;
    }
    return n;
}

template <Utf8Literal S>
consteval std::array<char, codepageLength<S>()> toCodepage() {
    std::array<char, codepageLength<S>()> out{};
    std::string_view rest = S.view();
    for (auto& byte : out) {
        const Utf8Step step = nextUtf8(rest);
        byte = characterToCodepage(step.codepoint, NoBreakSpaces::Kept).codepage.front();
        rest.remove_prefix(step.length);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kCodepageText = toCodepage<S>();

}  // namespace platform::codepage

namespace platform::literals {
// "Белемчек"_cp is the text's bytes in the Tatar code page.
template <codepage::Utf8Literal S>
constexpr std::string_view operator""_cp() {
    const auto& text = codepage::kCodepageText<S>;
    return {text.data(), text.size()};
}
}  // namespace platform::literals
