// Which encoding a text file was saved in: the Tatar code page, as every old bank is, or UTF-8, as
// today's editors save, with or without the byte-order mark. The decision is made once for a whole
// file, so that no file is ever read half in one encoding and half in the other.
//
// A file is UTF-8 when it begins with the byte-order mark, or when the whole file is valid UTF-8 and
// holds at least one multi-byte sequence; anything else is the code page. Plain ASCII is the same in
// both and stays on the code-page path. Code-page Tatar text is practically never valid UTF-8: the
// small letters ә ө ү җ ң һ are bytes that UTF-8 never uses, and every capital and every small а-п is
// a continuation byte, so the first word that begins with one after a blank breaks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::codepage {

enum class TextEncoding {
    Codepage,     // bytes of the Tatar code page, read as they stand
    Utf8,         // valid UTF-8 without a byte-order mark
    Utf8WithBom,  // UTF-8 behind the byte-order mark EF BB BF
};

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One sequence read strictly from the front of UTF-8 bytes: no overlong forms, no surrogates, nothing
// above U+10FFFF. A malformed front is reported with the length of its longest part that could have
// begun a sequence (at least 1), so that one broken character counts once.
struct Utf8Step {
    bool valid = false;
    char32_t codepoint = 0;  // when valid
    std::size_t length = 0;  // bytes taken, valid or not; 0 only for empty input
};
Utf8Step nextUtf8(std::string_view bytes);

// Decides the encoding of a file fed to it in pieces of any size, so that a file need not be held in
// memory to be judged. encoding() is the answer for everything fed so far taken as the whole file.
class TextEncodingDetector {
public:
    void feed(std::string_view bytes);
    // True once no further byte can change the answer (a byte-order mark, or a byte that is not UTF-8
    // in a file without one): the rest of the file need not be read.
    [[nodiscard]] bool settled() const;
    [[nodiscard]] TextEncoding encoding() const;

private:
    void feedByte(std::uint8_t byte);
    [[nodiscard]] bool beginsWithBom() const { return bytesSeen_ >= kUtf8Bom.size() && bomMatched_; }

    std::size_t bytesSeen_ = 0;  // counted only up to the length of the mark
    bool bomMatched_ = true;     // the bytes so far agree with the start of the mark
    bool invalid_ = false;
    bool multiByte_ = false;
    int continuationsDue_ = 0;   // continuation bytes the open sequence still needs
    std::uint8_t lowest_ = 0x80, highest_ = 0xBF;  // the range allowed for the next continuation byte
};

// The encoding of a whole file's bytes.
TextEncoding detectTextEncoding(std::string_view wholeFile);

// The text without a leading byte-order mark; text that has none is returned as it is.
std::string_view withoutBom(std::string_view text);

}  // namespace platform::codepage
