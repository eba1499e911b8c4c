// Saving text in the Cyrillic encodings without the Tatar letters, as an editor does.
#include "tests/teacher/resaved_log.h"

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"

namespace teacher::testing {

std::string savedAs(Encoding encoding, std::string_view utf8) {
    // KOI8-R's order of the small letters (C0h-DFh); its capitals follow in the same order (E0h-FFh).
    static const std::u32string kKoi8Small = U"юабцдефгхийклмнопярстужвьызшэщчъ";
    std::string out;
    while (!utf8.empty()) {
        const auto step = platform::codepage::nextUtf8(utf8);
        const char32_t c = step.codepoint;
        utf8.remove_prefix(step.length);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const bool small = c >= U'а' && c <= U'я';
        const bool capital = c >= U'А' && c <= U'Я';
        int code = '?';
        if (encoding == Encoding::Windows1251) {
            if (small || capital) code = 0xC0 + static_cast<int>(c - U'А');
            if (c == U'ё') code = 0xB8;
            if (c == U'Ё') code = 0xA8;
            if (c == U'«') code = 0xAB;
            if (c == U'»') code = 0xBB;
        } else if (small || capital) {
            const auto at = static_cast<int>(kKoi8Small.find(small ? c : c + 0x20));
            code = (small ? 0xC0 : 0xE0) + at;
        }
        out += static_cast<char>(code);
    }
    return out;
}

std::string logSavedAs(Encoding encoding, std::string_view codepageLog) {
    std::string out;
    for (const char c : codepageLog) {
        // toUtf8 would show the line ends as the screen's symbols.
        out += c == '\r' || c == '\n' ? std::string(1, c) : savedAs(encoding, platform::codepage::toUtf8(std::string_view(&c, 1)));
    }
    return out;
}

std::string lettersLost(const std::string& utf8) {
    std::string out;
    for (std::string_view rest = utf8; !rest.empty();) {
        const auto step = platform::codepage::nextUtf8(rest);
        const bool tatar = std::u32string_view(U"ӘәөүҗңһӨҮҖҢҺ").find(step.codepoint) != std::u32string_view::npos;
        out += tatar ? std::string("?") : std::string(rest.substr(0, step.length));
        rest.remove_prefix(step.length);
    }
    return out;
}

}  // namespace teacher::testing
