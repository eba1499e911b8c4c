// UTF-8 to the Tatar code page, one character at a time, with the replacements counted by line and
// column as a teacher's editor shows them.
#include "platform/text/utf8tocodepage.h"

#include "platform/text/utf16text.h"

namespace platform::codepage {

// Turns text into code-page bytes and keeps a record of each character that had to be replaced,
// with its line and column. A whole file is first judged for its encoding: code-page bytes pass
// through, UTF-8 is converted directly, and UTF-16 goes by way of UTF-8. In that last case the
// original bytes of malformed pieces are put back into the record once the conversion is done.
Conversion utf8ToCodepage(std::string_view utf8, int firstLine, Tabs tabs, NoBreakSpaces noBreakSpaces) {
    Conversion out;
    out.codepage.reserve(utf8.size());
    int line = firstLine;
    int column = 1;
    while (!utf8.empty()) {
        const char first = utf8.front();
        if (first == '\r' || first == '\n') {
            // CR LF is taken as one line end, so in "a\r\nb" the b stands at line firstLine + 1,
            // column 1; taken apart, the pair would count two lines.
            const bool crlf = first == '\r' && utf8.size() > 1 && utf8[1] == '\n';
            const std::size_t length = crlf ? 2 : 1;
            out.codepage += utf8.substr(0, length);
            utf8.remove_prefix(length);
            ++line;
            column = 1;
            continue;
        }
        const Utf8Step step = nextUtf8(utf8);
        const std::string_view original = utf8.substr(0, step.length);
        if (tabs == Tabs::AsSpaces && first == '\t') {
            out.replacements.push_back({line, column, std::string(original), U'\t', " ", ReplacementKind::PlainForm});
            out.codepage += ' ';
        } else if (step.valid) {
            const CharacterInCodepage c = characterToCodepage(step.codepoint, noBreakSpaces);
            if (c.replaced) out.replacements.push_back({line, column, std::string(original), step.codepoint, std::string(c.codepage), *c.replaced});
            out.codepage += c.codepage;
        } else {
            // A malformed piece gives one "?" and one column however many bytes it has: E2 89
            // before "x" is a single replacement, and "x" is the next column.
            out.replacements.push_back({line, column, std::string(original), U'\uFFFD', "?", ReplacementKind::Malformed});
            out.codepage += '?';
        }
        // The length is at least 1 here because the input is not empty, so the loop always
        // advances.
        utf8.remove_prefix(step.length);
        ++column;
    }
    return out;
}

// Pairs by order alone: each malformed UTF-16 piece became one FFh byte, which the UTF-8 decoder
// refuses singly, so the nth malformed replacement belongs to the nth piece.
void restoreUtf16Pieces(Conversion& conversion, const std::vector<std::string>& malformed) {
    auto piece = malformed.begin();
    for (Replacement& r : conversion.replacements) {
        if (r.kind != ReplacementKind::Malformed || piece == malformed.end()) continue;
        r.original = *piece++;
    }
}

FileConversion fileToCodepage(std::string_view wholeFile, NoBreakSpaces noBreakSpaces) {
    const TextEncoding encoding = detectTextEncoding(wholeFile);
    if (encoding == TextEncoding::Codepage) return {encoding, {std::string(wholeFile), {}}};
    if (!isUtf16(encoding)) return {encoding, utf8ToCodepage(withoutBom(wholeFile), 1, Tabs::Kept, noBreakSpaces)};
    // A UTF-16 mark is decoded like any character and comes out as the UTF-8 mark, so it is
    // removed after decoding and takes no column.
    const Utf16AsUtf8 decoded = utf16ToUtf8(wholeFile, encoding == TextEncoding::Utf16Be);
    FileConversion out{encoding, utf8ToCodepage(withoutBom(decoded.utf8), 1, Tabs::Kept, noBreakSpaces)};
    restoreUtf16Pieces(out.text, decoded.malformed);
    return out;
}

}  // namespace platform::codepage
