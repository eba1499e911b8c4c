// UTF-8 to the Tatar code page, one character at a time, with the replacements counted by line and
// column as a teacher's editor shows them.
#include "platform/utf8tocodepage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/codepage.h"
#include "platform/utf16text.h"

namespace platform::codepage {

namespace {

using namespace platform::literals;

struct Substitute {
    char32_t from;
    std::string_view to;  // code-page bytes
    ReplacementKind kind;
};

constexpr ReplacementKind kFolded = ReplacementKind::UpperCaseFolded;
constexpr ReplacementKind kLookAlike = ReplacementKind::LookAlike;
constexpr ReplacementKind kPlain = ReplacementKind::PlainForm;

constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char kNoBreakSpaceCode = '\xFF';
static_assert(kGlyphs[0xFF] == kNoBreakSpace);

// Looked at before the page's own codes, so that the no-break space, which the page has at FFh,
// still becomes a plain blank.
constexpr Substitute kSubstitutes[] = {
    {U'Ө', "ө"_cp, kFolded}, {U'Ү', "ү"_cp, kFolded}, {U'Җ', "җ"_cp, kFolded},
    {U'Ң', "ң"_cp, kFolded}, {U'Һ', "һ"_cp, kFolded},
    // Latin schwa and barred o, which Tatar texts carried before the Cyrillic letters were on every
    // keyboard; the page has no capital ө, so Ɵ becomes the small one.
    {U'\u0259', "ә"_cp, kLookAlike}, {U'\u018F', "Ә"_cp, kLookAlike},
    {U'\u0275', "ө"_cp, kLookAlike}, {U'\u019F', "ө"_cp, kLookAlike},
    // No-break, figure, typographic and narrow spaces.
    {U'\u00A0', " ", kPlain}, {U'\u2000', " ", kPlain}, {U'\u2001', " ", kPlain}, {U'\u2002', " ", kPlain},
    {U'\u2003', " ", kPlain}, {U'\u2004', " ", kPlain}, {U'\u2005', " ", kPlain}, {U'\u2006', " ", kPlain},
    {U'\u2007', " ", kPlain}, {U'\u2008', " ", kPlain}, {U'\u2009', " ", kPlain}, {U'\u200A', " ", kPlain},
    {U'\u202F', " ", kPlain},
    // Quotes and primes.
    {U'‘', "'", kPlain}, {U'’', "'", kPlain}, {U'‚', "'", kPlain}, {U'‛', "'", kPlain}, {U'′', "'", kPlain},
    {U'“', "\"", kPlain}, {U'”', "\"", kPlain}, {U'„', "\"", kPlain}, {U'‟', "\"", kPlain},
    {U'«', "\"", kPlain}, {U'»', "\"", kPlain}, {U'″', "\"", kPlain},
    // Hyphens, dashes and the minus sign.
    {U'\u2010', "-", kPlain}, {U'\u2011', "-", kPlain}, {U'‒', "-", kPlain}, {U'–', "-", kPlain},
    {U'—', "-", kPlain}, {U'―', "-", kPlain}, {U'−', "-", kPlain},
    {U'…', "...", kPlain},
};

// The page's codes by the character each shows, for a binary search. Codes 10 and 13 are left out:
// they end lines, and a character turned into one would split a line of the bank or of the results
// log that the title is written into.
using CodeOf = std::pair<char32_t, std::uint8_t>;
constexpr std::size_t kCharacterCodes = 255 - 2;  // codes 1 to 255 but 10 and 13
const std::array<CodeOf, kCharacterCodes>& codesByCharacter() {
    static const std::array<CodeOf, kCharacterCodes> table = [] {
        std::array<CodeOf, kCharacterCodes> codes{};
        std::size_t n = 0;
        for (std::size_t code = 1; code < kGlyphs.size(); ++code) {
            if (code == '\n' || code == '\r') continue;
            codes.at(n++) = {kGlyphs[code], static_cast<std::uint8_t>(code)};
        }
        std::sort(codes.begin(), codes.end());
        return codes;
    }();
    return table;
}

std::optional<std::uint8_t> ownCode(char32_t c) {
    const auto& codes = codesByCharacter();
    const auto it = std::lower_bound(codes.begin(), codes.end(), CodeOf{c, 0});
    if (it == codes.end() || it->first != c) return std::nullopt;
    return it->second;
}

}  // namespace

CharacterInCodepage characterToCodepage(char32_t c) {
    // ASCII is the same in both, control characters included.
    if (c < 0x80) return {std::string(1, static_cast<char>(c)), std::nullopt};
    for (const Substitute& s : kSubstitutes) {
        if (s.from == c) return {std::string(s.to), s.kind};
    }
    if (const auto code = ownCode(c)) return {std::string(1, static_cast<char>(*code)), std::nullopt};
    return {"?", ReplacementKind::Unknown};
}

Conversion utf8ToCodepage(std::string_view utf8, int firstLine, Tabs tabs, NoBreakSpaces noBreakSpaces) {
    Conversion out;
    out.codepage.reserve(utf8.size());
    int line = firstLine;
    int column = 1;
    while (!utf8.empty()) {
        const char first = utf8.front();
        if (first == '\r' || first == '\n') {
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
        } else if (step.valid && step.codepoint == kNoBreakSpace && noBreakSpaces == NoBreakSpaces::Kept) {
            out.codepage += kNoBreakSpaceCode;
        } else if (step.valid) {
            CharacterInCodepage c = characterToCodepage(step.codepoint);
            if (c.replaced) out.replacements.push_back({line, column, std::string(original), step.codepoint, c.codepage, *c.replaced});
            out.codepage += c.codepage;
        } else {
            out.replacements.push_back({line, column, std::string(original), U'\uFFFD', "?", ReplacementKind::Malformed});
            out.codepage += '?';
        }
        utf8.remove_prefix(step.length);
        ++column;
    }
    return out;
}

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
    const Utf16AsUtf8 decoded = utf16ToUtf8(wholeFile, encoding == TextEncoding::Utf16Be);
    FileConversion out{encoding, utf8ToCodepage(withoutBom(decoded.utf8), 1, Tabs::Kept, noBreakSpaces)};
    restoreUtf16Pieces(out.text, decoded.malformed);
    return out;
}

}  // namespace platform::codepage
