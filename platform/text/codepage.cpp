// Run-time conversions between the Tatar code page and UTF-8.
#include "platform/text/codepage.h"

#include "platform/text/utf8tocodepage.h"

namespace platform::codepage {

// Turns code-page bytes into UTF-8 glyph by glyph through kGlyphs, and leaves the opposite
// direction to utf8ToCodepage, keeping only the text of its result.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Ә, U+04D8, gives D3h 98h: the top five bits, then the low six.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Line ends do not survive: byte 10 comes out as ◙, so pass one line at a time.
std::string toUtf8(std::string_view codepageText) {
    std::string out;
    // Only a first estimate: Cyrillic takes two bytes, but box-drawing symbols take three.
    out.reserve(codepageText.size() * 2);
    for (const char byte : codepageText) {
        // Without the cast, codes from 80h up would index below the table where char is signed.
        const char32_t c = kGlyphs[static_cast<unsigned char>(byte)];
        out += encodeUtf8(c == 0 ? U' ' : c);
    }
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    return utf8ToCodepage(utf8, 1, Tabs::Kept, NoBreakSpaces::Kept).codepage;
}

}  // namespace platform::codepage
