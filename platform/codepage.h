// The Tatar code page: CP866 with Ә at F2h and ә ө ү җ ң һ at F8h-FDh. Every text of the program,
// the question bank, the results log and both fonts use it.
//
// A question bank saved as UTF-8 is recognised by platform/textencoding.h and turned into the page by
// platform/utf8tocodepage.h.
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

// The code of a Unicode character in a program text: control characters 0-31 stand for themselves
// (code 7 is the bell), everything else must be in the table above (so "→" is code 26).
constexpr std::optional<std::uint8_t> textCode(char32_t c) {
    if (c < 0x20) return static_cast<std::uint8_t>(c);
    for (std::size_t code = 1; code < kGlyphs.size(); ++code) {
        if (kGlyphs[code] == c) return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

// The code a typed character becomes. The page has no upper-case Ө Ү Җ Ң Һ; they type as the
// lower-case letters, which is what a pupil means.
constexpr std::optional<std::uint8_t> keyCode(char32_t c) {
    switch (c) {
        case 0x04E8: c = 0x04E9; break;  // Ө
        case 0x04AE: c = 0x04AF; break;  // Ү
        case 0x0496: c = 0x0497; break;  // Җ
        case 0x04A2: c = 0x04A3; break;  // Ң
        case 0x04BA: c = 0x04BB; break;  // Һ
        default: break;
    }
    return textCode(c);
}

// One UTF-8 sequence decoded from the front of s; nullopt on a malformed sequence.
struct Decoded {
    char32_t codepoint;
    std::size_t length;
};
constexpr std::optional<Decoded> decodeUtf8(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return Decoded{b0, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { length = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { length = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { length = 4; cp = b0 & 0x07; }
    else return std::nullopt;
    if (s.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    return Decoded{cp, length};
}

// Code-page bytes to UTF-8, each code as the character it shows (code 0 as a space).
std::string toUtf8(std::string_view codepageText);

// UTF-8 to code-page bytes with the keyboard's folding; characters without a code are dropped and
// counted in *dropped when it is given. Text from a file, where every character keeps its place and
// every change is reported, goes through utf8ToCodepage (platform/utf8tocodepage.h) instead.
std::string fromUtf8(std::string_view utf8, std::size_t* dropped = nullptr);

// UTF-8 encoding of one code point.
std::string encodeUtf8(char32_t c);

// ---- compile-time program texts ----

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) { std::copy(s, s + N, bytes); }  // NOLINT: implicit by design
    [[nodiscard]] consteval std::string_view view() const { return {bytes, N - 1}; }
};

template <Utf8Literal S>
consteval std::size_t codepageLength() {
    std::string_view rest = S.view();
    std::size_t n = 0;
    while (!rest.empty()) {
        const auto d = decodeUtf8(rest);
        if (!d) throw "malformed UTF-8 in a program text";
        if (!textCode(d->codepoint)) throw "a program text holds a character that the Tatar code page lacks";
        rest.remove_prefix(d->length);
        ++n;
    }
    return n;
}

template <Utf8Literal S>
consteval std::array<char, codepageLength<S>()> toCodepage() {
    std::array<char, codepageLength<S>()> out{};
    std::string_view rest = S.view();
    for (auto& byte : out) {
        const auto d = decodeUtf8(rest);
        byte = static_cast<char>(*textCode(d->codepoint));
        rest.remove_prefix(d->length);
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
