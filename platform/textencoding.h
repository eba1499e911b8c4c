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
// begun a sequence (at least 1), so that one broken character counts once.
struct Utf8Step {
    bool valid = false;
    char32_t codepoint = 0;  // when valid
    std::size_t length = 0;  // bytes taken, valid or not; 0 only for empty input
};
Utf8Step nextUtf8(std::string_view bytes);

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
    int sequenceLength_ = 0;     // bytes of the open sequence
    int continuationsDue_ = 0;   // continuation bytes the open sequence still needs
    char32_t codepoint_ = 0;     // the open sequence's bits so far
    std::uint8_t lowest_ = 0x80, highest_ = 0xBF;  // the range allowed for the next continuation byte
};

// The encoding of a whole file's bytes.
TextEncoding detectTextEncoding(std::string_view wholeFile);

// The text without a leading UTF-8 byte-order mark; text that has none is returned as it is.
std::string_view withoutBom(std::string_view text);

}  // namespace platform::codepage
