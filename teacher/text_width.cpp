// Measuring texts in the workbook's font.
#include "teacher/text_width.h"

#include <optional>

#include "platform/text/textencoding.h"
#include "teacher/font_widths.h"

namespace teacher {

namespace {

// Measures UTF-8 text by adding up glyph advances, and shortens text to a given width. Both public
// functions step through the text with nextUtf8 and measure with glyphWidth_px, so a broken
// sequence counts as U+FFFD in either.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr std::string_view kEllipsis = "…";

double glyphWidth_px(char32_t c, TextFont font) {
    // A character without an advance counts as one em: at 11 pt that is 11 * 96 / 72, about 14.67
    // pixels.
    const int units = advance_units(c, font.bold).value_or(kFontUnitsPerEm);
    return units * font.size_pt * kPixelsPerPoint / kFontUnitsPerEm;
}

}  // namespace

double textWidth_px(std::string_view utf8, TextFont font) {
    double width = 0;
    while (!utf8.empty()) {
        const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(utf8);
        width += glyphWidth_px(step.valid ? step.codepoint : U'\uFFFD', font);
        utf8.remove_prefix(step.length);
    }
    return width;
}

std::string fittedText(std::string_view utf8, TextFont font, double width_px) {
    if (textWidth_px(utf8, font) <= width_px) return std::string(utf8);
    // The ellipsis is paid for first. If that leaves less than zero, the result is the ellipsis
    // alone.
    const double room = width_px - textWidth_px(kEllipsis, font);
    // Walk the characters while they fit, remembering where the last word ended.
    std::size_t fits = 0;
    std::optional<std::size_t> lastWordEnd;
    double width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(utf8.substr(at));
        const char32_t c = step.valid ? step.codepoint : U'\uFFFD';
        const std::size_t length = step.length;
        // Noted before the width check, so a word that just fits still counts as whole when the
        // space after it does not.
        if (c == U' ' && at > 0 && utf8[at - 1] != ' ') lastWordEnd = at;
        width += glyphWidth_px(c, font);
        if (width > room) break;
        at += length;
        fits = at;
    }
    std::size_t end = lastWordEnd.value_or(fits);
    // A word ends before the punctuation that follows it ("тизлек", not "тизлек,").
    while (end > 0 && std::string_view(",;:-").find(utf8[end - 1]) != std::string_view::npos) --end;
    return std::string(utf8.substr(0, end)) + std::string(kEllipsis);
}

}  // namespace teacher
