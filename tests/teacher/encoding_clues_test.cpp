// What a file read in the code page says about how it was really saved: another Cyrillic encoding, a
// UTF-8 file spoilt by a few bytes, a document or a binary file; and that the program's own banks
// and logs, Tatar or Russian, are never taken for any of these.
#include "teacher/encoding_clues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/codepage.h"
#include "tests/support/source_tree.h"
#include "tests/teacher/process.h"
#include "tests/teacher/sim_log.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using testing_support::sourceTreeFile;

TEST(EncodingClues, TellWindows1251AndKoi8rFromTheCodePage) {
    const std::string russian = sourceTreeFile("tests/teacher/banks/russian-utf8.txt");
    struct Case {
        const char* what;
        std::string bytes;
        ForeignEncoding expected;
    };
    const Case cases[] = {
        {"the sample bank", sourceTreeFile("data/test4.TXT"), ForeignEncoding::None},
        {"the same Russian bank in the code page", platform::codepage::fromUtf8(russian), ForeignEncoding::None},
        {"a results log of Tatar names", standardLog(), ForeignEncoding::None},
        {"capitals only", platform::codepage::fromUtf8("ӘЛИФБА ҺӘМ ТАТАР ТЕЛЕ БУЕНЧА ТЕСТ"), ForeignEncoding::None},
        {"Windows-1251", sourceTreeFile("tests/teacher/banks/russian-windows1251.txt"), ForeignEncoding::Windows1251},
        {"KOI8-R", sourceTreeFile("tests/teacher/banks/russian-koi8r.txt"), ForeignEncoding::Koi8r},
        {"too few letters to tell", sourceTreeFile("tests/teacher/banks/russian-windows1251.txt").substr(0, 12), ForeignEncoding::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foreignCyrillicEncoding(c.bytes), c.expected) << c.what;
        const EncodingClues clues = encodingClues(c.bytes);
        EXPECT_EQ(clues.kind, FileKind::Text) << c.what;
        EXPECT_EQ(clues.firstNonUtf8Line, 0) << c.what;
    }
}

TEST(EncodingClues, NameTheLineThatSpoilsAUtf8File) {
    const std::string russian = sourceTreeFile("tests/teacher/banks/russian-utf8.txt");
    // "Какая река" in Windows-1251, pasted in after line 9 of the UTF-8 bank, with every line end.
    const std::string pasted = "\xCA\xE0\xEA\xE0\xFF \xF0\xE5\xEA\xE0";
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        int line = 1;
        for (std::size_t start = 0; start < russian.size(); ++line) {
            const std::size_t end = russian.find("\r\n", start);
            bytes += russian.substr(start, end - start) + lineEnd;
            if (line == 9) bytes += pasted + lineEnd;
            start = end + 2;
        }
        const EncodingClues clues = encodingClues(bytes);
        EXPECT_EQ(clues.firstNonUtf8Line, 10) << "line end " << (lineEnd[0] == '\r' ? lineEnd[1] == '\n' ? "CR LF" : "CR" : "LF");
        EXPECT_EQ(clues.foreign, ForeignEncoding::None) << "the UTF-8 letters are no Windows-1251 text";
    }
    // A code-page bank that happens to hold a UTF-8 sequence or two is the code page, as it says.
    EXPECT_EQ(encodingClues(sourceTreeFile("data/test4.TXT") + "Казан").firstNonUtf8Line, 0);
}

// Windows-1251 and KOI8-R have no ә ө ү җ ң һ; an editor saves them as "?", which then stands just
// before a letter, where a question mark never does.
TEST(EncodingClues, CountTheTatarLettersAForeignEncodingLost) {
    const std::string russian = sourceTreeFile("tests/teacher/banks/russian-windows1251.txt");
    const EncodingClues asked = encodingClues(russian);
    EXPECT_EQ(asked.foreign, ForeignEncoding::Windows1251);
    EXPECT_EQ(asked.lostLetters, 0) << "question marks at the ends of questions are no lost letters";

    // "?ни ?йд? к?л" ("әни өйдә күл") on a new line 2 of the Windows-1251 bank, and one in KOI8-R.
    const std::string lost = russian.substr(0, russian.find("\r\n") + 2) + "?\xED\xE8 ?\xE9\xE4? \xEA?\xEB\r\n" + russian.substr(russian.find("\r\n") + 2);
    const EncodingClues windows = encodingClues(lost);
    EXPECT_EQ(windows.foreign, ForeignEncoding::Windows1251);
    EXPECT_EQ(windows.lostLetters, 3);
    EXPECT_EQ(windows.firstLostLetterLine, 2);
    const std::string koi8 = sourceTreeFile("tests/teacher/banks/russian-koi8r.txt");
    const EncodingClues koi8Lost = encodingClues("?\xCE\xC9 ?\xCA\xC4? ?\xCC\xC9\r\n" + koi8);
    EXPECT_EQ(koi8Lost.foreign, ForeignEncoding::Koi8r);
    EXPECT_EQ(koi8Lost.lostLetters, 3);
    EXPECT_EQ(koi8Lost.firstLostLetterLine, 1);

    // Only a foreign encoding loses letters so: the program's own banks keep theirs.
    EXPECT_EQ(encodingClues(sourceTreeFile("data/test4.TXT")).lostLetters, 0);
    EXPECT_EQ(encodingClues("?\xA0\xA1 ?\xA2\xA3 ?\xA4 " + sourceTreeFile("data/test4.TXT")).lostLetters, 0);
}

TEST(EncodingClues, KnowDocumentsAndBinaryFiles) {
    using namespace std::string_literals;
    const std::pair<const char*, std::string> documents[] = {
        {".docx or .odt", "PK\x03\x04\x14\0\x06\0"s},
        {".doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0"s},
        {".rtf", "{\\rtf1\\ansi\\deff0 {\\fonttbl}"s},
        {".pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"s},
    };
    for (const auto& [what, bytes] : documents) EXPECT_EQ(encodingClues(bytes).kind, FileKind::Document) << what;
    EXPECT_EQ(encodingClues(sourceTreeFile("data/font9.tmf")).kind, FileKind::Binary);
    EXPECT_EQ(encodingClues("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s).kind, FileKind::Binary);
    EXPECT_EQ(encodingClues("Tab\tand form feed\f and the DOS end mark\x1A").kind, FileKind::Text);
}

}  // namespace
}  // namespace teacher::testing
