// Which encoding a text file was saved in: the Tatar code page, as every old bank is, UTF-8, as
// today's editors save, with or without the byte-order mark, or UTF-16, which Notepad calls "Unicode".
// The decision is made once for a whole file, so that no file is ever read half in one encoding and
// half in the other.
//
// A file is UTF-16 when it begins with its byte-order mark: FF FE for little-endian (Notepad's
// "Unicode"), FE FF for big-endian.
//
// A file without any mark is UTF-16 only where nothing else could have written it. Its first sample
// (the first kUtf16SampleBytes bytes, or the whole file when shorter) must have an even length and,
// read as 16-bit units in one byte order, hold only tabs, line ends, printable ASCII and characters a
// bank can hold (bankCanHold), with at least one line end and at least one unit in eight plain ASCII.
// Every ASCII unit has a zero byte, so such a file has zero bytes, and a text in the code page never
// has one; a line end read in the other byte order (0A00h, 0D00h) is no such character, so at most
// one order fits.
//
// Otherwise a file is UTF-8 when it begins with the UTF-8 mark, or when the whole file is valid
// UTF-8, holds at least one multi-byte sequence, and either every multi-byte character in it is one a
// bank can hold or one of them is a Cyrillic letter of two bytes (so that a Tatar bank with a sign
// the page lacks, "x ≤ 5", is still UTF-8 and shows "?" for the sign alone); anything else is the
// code page. Plain ASCII is the same in both and stays on the code-page path.
//
// Code-page Tatar text is practically never valid UTF-8: the small letters ә ө ү җ ң һ are bytes that
// UTF-8 never uses, and every capital and every small а-п is a continuation byte, so the first word
// that begins with one after a blank breaks it. A few short words are valid UTF-8 by chance, "сан"
// (E1 A0 AD) for U+182D among them, and the characters a bank can hold shut them out: the page's lead
// bytes of two-byte sequences (C2h-DFh) are box-drawing signs, so its letters make valid UTF-8 only
// as three- and four-byte sequences, U+0800 and above, and of those a bank holds only general
// punctuation, №, €, the minus sign, ∙ and √, all behind E2h (the small "т") and each needing a
// capital right behind it ("тА", "тИ"), which Tatar text does not write. A two-byte Cyrillic letter
// (D0h-D4h and a continuation byte) would need one of the box-drawing signs ╨╤╥╙╘ before a letter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::codepage {

enum class TextEncoding {
    Codepage,     // bytes of the Tatar code page, read as they stand
    Utf8,         // valid UTF-8 without a byte-order mark
    Utf8WithBom,  // UTF-8 behind the byte-order mark EF BB BF
    Utf16Le,      // UTF-16, low byte first: behind the mark FF FE, or without one as said above
    Utf16Be,      // UTF-16, high byte first: behind the mark FE FF, or without one
};

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// How much of a file without a mark is looked at to take it for UTF-16: the reader's first block.
inline constexpr std::size_t kUtf16SampleBytes = 4096;

constexpr bool isUtf16(TextEncoding e) { return e == TextEncoding::Utf16Le || e == TextEncoding::Utf16Be; }

// Whether a character beyond ASCII is one a question bank can hold: letters of the Latin-1 Supplement
// and Latin Extended (U+0080-U+024F), the look-alikes ə and ɵ, Cyrillic and its Supplement, General
// Punctuation, №, € and the minus sign; and ∙ and √, which a converter for the plain DOS code page
// (iconv -f CP866) writes for ө and җ, so that a bank or a log converted so is still UTF-8.
bool bankCanHold(char32_t c);

// One sequence read strictly from the front of UTF-8 bytes: no overlong forms, no surrogates, nothing
// above U+10FFFF. A malformed front is reported with the length of its longest part that could have
// begun a sequence (at least 1), so that one broken character counts once. This is the program's one
// UTF-8 decoder: the compile-time texts, the key map, the scripts, the fonts and the files all read
// UTF-8 through it.
struct Utf8Step {
    bool valid = false;
    char32_t codepoint = 0;  // when valid
    std::size_t length = 0;  // bytes taken, valid or not; 0 only for empty input
    bool truncated = false;  // malformed only because the bytes end inside a sequence begun well
};

namespace utf8_detail {

// What a first byte opens: how many continuation bytes follow and the range the first of them must
// lie in (the later ones are always 80h-BFh). The narrow ranges after E0h, EDh, F0h and F4h shut out
// overlong forms, surrogates and values above U+10FFFF.
struct Lead {
    int continuations = -1;  // -1: the byte cannot begin a sequence
    std::uint8_t lowest = 0x80, highest = 0xBF;
    char32_t bits = 0;
};

constexpr Lead leadOf(std::uint8_t b) {
    if (b < 0x80) return {0, 0x80, 0xBF, b};
    if (b < 0xC2) return {};
    if (b < 0xE0) return {1, 0x80, 0xBF, static_cast<char32_t>(b & 0x1F)};
    if (b == 0xE0) return {2, 0xA0, 0xBF, 0};
    if (b == 0xED) return {2, 0x80, 0x9F, 0x0D};
    if (b < 0xF0) return {2, 0x80, 0xBF, static_cast<char32_t>(b & 0x0F)};
    if (b == 0xF0) return {3, 0x90, 0xBF, 0};
    if (b < 0xF4) return {3, 0x80, 0xBF, static_cast<char32_t>(b & 0x07)};
    if (b == 0xF4) return {3, 0x80, 0x8F, 4};
    return {};
}

}  // namespace utf8_detail

constexpr Utf8Step nextUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const utf8_detail::Lead lead = utf8_detail::leadOf(static_cast<std::uint8_t>(bytes[0]));
    if (lead.continuations < 0) return {false, 0, 1};
    char32_t codepoint = lead.bits;
    std::uint8_t lowest = lead.lowest, highest = lead.highest;
    for (int i = 1; i <= lead.continuations; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= bytes.size()) return {false, 0, at, true};
        const auto b = static_cast<std::uint8_t>(bytes[at]);
        if (b < lowest || b > highest) return {false, 0, at};
        codepoint = (codepoint << 6) | (b & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {true, codepoint, static_cast<std::size_t>(lead.continuations) + 1};
}

// One character read from the front of UTF-16 bytes: one unit, or a surrogate pair. A surrogate
// without its partner and a last odd byte are malformed, two bytes and one.
struct Utf16Step {
    bool valid = false;
    char32_t codepoint = 0;  // when valid
    std::size_t length = 0;  // bytes taken, valid or not; 0 only for empty input
};
Utf16Step nextUtf16(std::string_view bytes, bool bigEndian);

// Decides the encoding of a file fed to it in pieces of any size, so that a file need not be held in
// memory to be judged. encoding() is the answer for everything fed so far taken as the whole file.
class TextEncodingDetector {
public:
    void feed(std::string_view bytes);
    // True once no further byte can change the answer (a byte-order mark, a sample taken for UTF-16,
    // or, once UTF-16 is ruled out, a byte that is not UTF-8 or a character no bank holds): the rest
    // of the file need not be read.
    [[nodiscard]] bool settled() const;
    [[nodiscard]] TextEncoding encoding() const;

private:
    // One byte order's reading of the sample as UTF-16 without a mark.
    struct Utf16Reading {
        bool fits = true;
        std::size_t units = 0;
        std::size_t asciiUnits = 0;
        bool lineEnd = false;
        void take(char16_t unit);
        [[nodiscard]] bool holds() const;
    };

    void feedByte(std::uint8_t byte);
    void feedUtf8(std::uint8_t byte);
    void feedSample(std::uint8_t byte);
    [[nodiscard]] bool markStillPossible() const;
    [[nodiscard]] bool utf16StillPossible() const;
    [[nodiscard]] bool utf8Ruled() const { return invalid_; }

    // The first bytes, as far as a mark goes.
    std::uint8_t head_[3] = {};
    std::size_t headSeen_ = 0;
    TextEncoding marked_ = TextEncoding::Codepage;  // Codepage: no mark (yet)

    std::size_t sampleSeen_ = 0;
    std::uint8_t pendingByte_ = 0;  // the first byte of a unit, when sampleSeen_ is odd
    Utf16Reading littleEndian_, bigEndian_;

    bool invalid_ = false;       // not UTF-8
    bool multiByte_ = false;
    bool outsideBank_ = false;   // a character no bank holds
    bool cyrillicLetter_ = false;  // a Cyrillic letter of two bytes
    // The bytes of a sequence begun but not yet whole: at most three, as a fourth ends every sequence.
    char open_[4] = {};
    std::size_t openBytes_ = 0;
};

// The encoding of a whole file's bytes.
TextEncoding detectTextEncoding(std::string_view wholeFile);

// The text without a leading UTF-8 byte-order mark; text that has none is returned as it is.
std::string_view withoutBom(std::string_view text);

}  // namespace platform::codepage
