// Text written out as UTF-16, as Notepad's "Unicode" (little-endian) or "Unicode big endian" saves it,
// for the tests of banks saved so.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/textencoding.h"

namespace testing_support {

enum class Utf16Order { LittleEndian, BigEndian };

inline void appendUtf16Unit(std::string& out, char16_t unit, Utf16Order order) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += order == Utf16Order::BigEndian ? high : low;
    out += order == Utf16Order::BigEndian ? low : high;
}

// The UTF-8 text (which must be valid) in UTF-16, behind the byte-order mark when asked.
inline std::string utf16(std::string_view utf8, Utf16Order order, bool mark = true) {
    std::string out;
    if (mark) appendUtf16Unit(out, 0xFEFF, order);
    while (!utf8.empty()) {
        const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(utf8);
        const char32_t c = step.valid ? step.codepoint : U'\uFFFD';
        if (c >= 0x10000) {
            appendUtf16Unit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), order);
            appendUtf16Unit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), order);
        } else {
            appendUtf16Unit(out, static_cast<char16_t>(c), order);
        }
        utf8.remove_prefix(step.length);
    }
    return out;
}

}  // namespace testing_support
