// Making question banks.
#include "tests/teacher/bank_files.h"

#include <stdexcept>

#include "platform/text/textencoding.h"
#include "platform/text/utf8tocodepage.h"
#include "tests/support/utf16.h"

namespace teacher::testing {

std::string bankBytes(const std::vector<std::string>& utf8Lines, Saved saved, std::string_view lineEnd, bool lastLineEnd) {
    if (saved == Saved::Utf16Le || saved == Saved::Utf16Be) {
        // The text is first made as plain UTF-8 by calling this function again, then turned into
        // UTF-16 as a whole. It asks for Saved::Utf8 and not Utf8WithBom because utf16 puts the
        // mark in front itself; a second mark would become part of the first line.
        const std::string utf8 = bankBytes(utf8Lines, Saved::Utf8, lineEnd, lastLineEnd);
        return testing_support::utf16(utf8, saved == Saved::Utf16Be ? testing_support::Utf16Order::BigEndian
                                                                    : testing_support::Utf16Order::LittleEndian);
    }
    std::string bytes = saved == Saved::Utf8WithBom ? std::string(platform::codepage::kUtf8Bom) : "";
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        if (saved == Saved::Codepage) {
            namespace cp = platform::codepage;
            // Only the folding a keyboard does; any other change would make another bank than asked for.
            const cp::Conversion line = cp::utf8ToCodepage(utf8Lines[i], 1, cp::Tabs::Kept, cp::NoBreakSpaces::Kept);
            // Each line is converted by itself, so the exception can quote the very line that
            // holds a character without a code.
            for (const cp::Replacement& r : line.replacements) {
                if (r.kind != cp::ReplacementKind::UpperCaseFolded) {
                    throw std::invalid_argument("no code for a character of: " + utf8Lines[i]);
                }
            }
            bytes += line.codepage;
        } else {
            bytes += utf8Lines[i];
        }
        // lastLineEnd touches the final line only: lines "a" and "b" with CR LF and false give
        // "a\r\nb".
        if (i + 1 < utf8Lines.size() || lastLineEnd) bytes += lineEnd;
    }
    return bytes;
}

// The right answer goes round with n: question 3 has 3 % 4 + 1 = 4, question 4 has 4 % 4 + 1 = 1.
std::vector<std::string> questionLines(int n) {
    const std::string k = std::to_string(n);
    return {"Сорау " + k + ": Казан кайсы елга буенда?", "(" + k + " нче сорау)", "Идел " + k, "Чулман " + k,
            "Агыйдел " + k, "Нократ " + k, std::to_string(n % 4 + 1)};
}

// The header is taken as text and is not compared with records, so a test can announce another
// number than the bank holds.
std::vector<std::string> bankLines(const std::string& title, const std::string& total, const std::string& toAsk,
                                   int records) {
    std::vector<std::string> lines = {title, total, toAsk};
    for (int n = 1; n <= records; ++n) {
        for (const std::string& line : questionLines(n)) lines.push_back(line);
    }
    return lines;
}

}  // namespace teacher::testing
