// UTF-8 text turned into bytes of the Tatar code page, with an account of every character that could
// not keep its own code. A question bank saved as UTF-8 is read through it, and a teacher can be shown
// what changed and where.
//
// Each character becomes what characterToCodepage (platform/text/codepage.h) makes of it, and bytes that
// are not UTF-8 become "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"

namespace platform::codepage {

// One character that did not keep its own code.
struct Replacement {
    int line = 0;            // from 1 (or from the first line number given)
    int column = 0;          // from 1, counted in characters of that line; a malformed piece counts one
    std::string original;    // the character's bytes as they stand in the text
    char32_t character = 0;  // the character; U+FFFD for a malformed piece
    std::string codepage;    // what it became, in code-page bytes: one byte, or "..." for the ellipsis
    ReplacementKind kind = ReplacementKind::Unknown;
};

struct Conversion {
    std::string codepage;                    // the text in code-page bytes
    std::vector<Replacement> replacements;   // in the order of the text
};

// What a tab becomes. A question bank read as UTF-8 or UTF-16 takes it for the blank a teacher meant
// (a PlainForm replacement): the code page shows code 9 as a symbol. The teachers' convert keeps it,
// so that a file converted to UTF-8 and back is the file it was.
enum class Tabs { Kept, AsSpaces };

// Converts UTF-8 text. Line ends (CR LF, LF, CR) are kept as they stand and count the lines, starting
// at firstLine; a byte-order mark is not skipped here (see withoutBom), and one inside the text is a
// character like any other. A question bank read as UTF-8 takes a no-break space for a blank, as the
// program always has; the teachers' convert keeps it as the page's own FFh, so that a file converted
// to UTF-8 and back is the file it was.
Conversion utf8ToCodepage(std::string_view utf8, int firstLine = 1, Tabs tabs = Tabs::Kept,
                          NoBreakSpaces noBreakSpaces = NoBreakSpaces::AsBlanks);

// A conversion of UTF-16 text's UTF-8 form (platform/text/utf16text.h) given the malformed pieces' own
// bytes back, in order, in place of the stand-in byte.
void restoreUtf16Pieces(Conversion& conversion, const std::vector<std::string>& malformed);

// A whole file in whatever encoding it was saved: detected, the byte-order mark dropped, and UTF-8 or
// UTF-16 converted, tabs kept. A code-page file comes back as it is, with no replacements.
struct FileConversion {
    TextEncoding encoding = TextEncoding::Codepage;
    Conversion text;
};
FileConversion fileToCodepage(std::string_view wholeFile, NoBreakSpaces noBreakSpaces = NoBreakSpaces::AsBlanks);

}  // namespace platform::codepage
