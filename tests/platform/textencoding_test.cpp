// Telling a UTF-8 file from a code-page one: the byte-order mark, strict UTF-8 over the whole file,
// and the code-page texts that stay on the old path.
#include "platform/textencoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/temp_dir.h"

namespace {

namespace cp = platform::codepage;
using cp::TextEncoding;
using namespace std::string_literals;

const char* nameOf(TextEncoding e) {
    switch (e) {
        case TextEncoding::Codepage: return "code page";
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf8WithBom: return "UTF-8 with BOM";
    }
    return "?";
}

struct DetectionCase {
    const char* what;
    std::string bytes;
    TextEncoding expected;
};

std::vector<DetectionCase> detectionCases() {
    const std::string bom(cp::kUtf8Bom);
    const std::string utf8Bank = "Сынау: Әлифба\r\n1\r\n1\r\nСорау?\r\n";
    return {
        {"an empty file", "", TextEncoding::Codepage},
        {"pure ASCII", "Test\r\n14\r\n10\r\n", TextEncoding::Codepage},
        {"a code-page bank", cp::fromUtf8(utf8Bank), TextEncoding::Codepage},
        {"the sample bank", testing_support::TempDir::readFile(BELEMCHEK_SOURCE_DIR "/data/test4.TXT"),
         TextEncoding::Codepage},
        {"UTF-8 Tatar text without a mark", utf8Bank, TextEncoding::Utf8},
        {"ASCII with one dash at the very end", "Test\r\n1\r\n1\r\n\xE2\x80\x94", TextEncoding::Utf8},
        {"a four-byte character", "smile \xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"the mark and Tatar text", bom + utf8Bank, TextEncoding::Utf8WithBom},
        {"the mark and ASCII", bom + "Test\r\n", TextEncoding::Utf8WithBom},
        {"the mark alone", bom, TextEncoding::Utf8WithBom},
        {"the mark before bytes that are not UTF-8", bom + cp::fromUtf8(utf8Bank), TextEncoding::Utf8WithBom},
        {"two bytes of the mark, then ASCII", "\xEF\xBBTest", TextEncoding::Codepage},
        {"UTF-8 with one stray byte at the end", utf8Bank + "\xFF", TextEncoding::Codepage},
        {"cut inside its last character", utf8Bank + "\xD3", TextEncoding::Codepage},
        {"an overlong slash", "a\xC0\xAF", TextEncoding::Codepage},
        {"an overlong three-byte form", "a\xE0\x80\xAF", TextEncoding::Codepage},
        {"a surrogate", "a\xED\xA0\x80", TextEncoding::Codepage},
        {"above U+10FFFF", "a\xF4\x90\x80\x80", TextEncoding::Codepage},
        {"a byte that never begins a sequence", "a\xF8\x88\x80\x80\x80", TextEncoding::Codepage},
    };
}

TEST(TextEncoding, DetectionOfWholeFiles) {
    for (const auto& c : detectionCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(nameOf(cp::detectTextEncoding(c.bytes)), nameOf(c.expected));
    }
}

TEST(TextEncoding, TheFileMayBeFedInPiecesOfAnySize) {
    for (const auto& c : detectionCases()) {
        SCOPED_TRACE(c.what);
        for (std::size_t piece : {1, 2, 3, 5}) {
            cp::TextEncodingDetector detector;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) detector.feed(std::string_view(c.bytes).substr(at, piece));
            EXPECT_STREQ(nameOf(detector.encoding()), nameOf(c.expected)) << "pieces of " << piece;
        }
    }
}

TEST(TextEncoding, TheAnswerIsSettledOnlyWhenNoLaterByteCanChangeIt) {
    struct Case {
        const char* what;
        std::string bytes;
        bool settled;
    };
    const std::vector<Case> cases = {
        {"nothing yet", "", false},
        {"ASCII: a multi-byte character may still come", "Test\r\n", false},
        {"valid UTF-8: a stray byte may still come", "Сынау", false},
        {"the first byte of the mark", "\xEF", false},
        {"the mark", std::string(cp::kUtf8Bom), true},
        {"a byte that is not UTF-8", "Test \xFF", true},
        {"a sequence broken by the next byte", "\xD0 ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cp::TextEncodingDetector detector;
        detector.feed(c.bytes);
        EXPECT_EQ(detector.settled(), c.settled);
        // Once settled, nothing fed later moves the answer.
        const TextEncoding before = detector.encoding();
        detector.feed("\xE2\x80\x94 \xFF");
        if (c.settled) {
            EXPECT_EQ(detector.encoding(), before);
        }
    }
}

// A code-page text is valid UTF-8 only when every capital letter and every small а-п (80h-AFh, the
// continuation bytes) stands right behind a byte that opens a sequence of the right length: a box
// drawing character (C2h-DFh), a letter р-я (E0h-EFh) or one of Ё ё Ә є Ї (F0h-F4h). The small Tatar
// letters ә ө ү җ ң һ (F8h-FDh) are never UTF-8, and a word that begins with а-п or a capital after a
// blank breaks it, so real Tatar text is not taken for UTF-8. A text made only of such pairs is, and
// reads as what it then spells, here a character the page lacks.
TEST(TextEncoding, ACodePageTextThatHappensToBeValidUtf8) {
    const std::string rak = cp::fromUtf8("рак");  // E0 A0 AA: U+082A as UTF-8
    ASSERT_EQ(rak, "\xE0\xA0\xAA");
    EXPECT_EQ(cp::detectTextEncoding(rak + "\r\n1\r\n1\r\n"), TextEncoding::Utf8);

    for (const char* tatar : {"рак балык", "рак Балык", "Казан", "сәлам", "Әни", "өй"}) {
        SCOPED_TRACE(tatar);
        EXPECT_EQ(cp::detectTextEncoding(cp::fromUtf8(tatar) + "\r\n1\r\n1\r\n"), TextEncoding::Codepage);
    }
}

TEST(TextEncoding, NextUtf8TakesOneCharacterOrTheLongestBrokenPiece) {
    struct Case {
        std::string bytes;
        bool valid;
        char32_t codepoint;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"", false, 0, 0},
        {"a", true, U'a', 1},
        {"ә!", true, U'ә', 2},
        {"—", true, U'—', 3},
        {"\xF0\x9F\x98\x80", true, 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
        {"\xEF\xBB\xBF", true, 0xFEFF, 3},
        {"\xE2\x80", false, 0, 2},    // cut at the end
        {"\xE2\x80z", false, 0, 2},   // cut by an ASCII byte
        {"\xF0\x9F\x98z", false, 0, 3},
        {"\x80", false, 0, 1},        // a continuation byte alone
        {"\xC1\xBF", false, 0, 1},    // overlong
        {"\xE0\x9F\xBF", false, 0, 1},
        {"\xED\xA0\x80", false, 0, 1},  // surrogate
        {"\xF4\x90\x80\x80", false, 0, 1},
        {"\xFF", false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const cp::Utf8Step step = cp::nextUtf8(c.bytes);
        EXPECT_EQ(step.valid, c.valid);
        EXPECT_EQ(step.length, c.length);
        EXPECT_EQ(static_cast<std::uint32_t>(step.codepoint), static_cast<std::uint32_t>(c.codepoint));
    }
}

TEST(TextEncoding, WithoutBomDropsOnlyALeadingMark) {
    const std::string bom(cp::kUtf8Bom);
    EXPECT_EQ(cp::withoutBom(bom + "Сынау"), "Сынау");
    EXPECT_EQ(cp::withoutBom("Сынау"), "Сынау");
    EXPECT_EQ(cp::withoutBom("a" + bom), "a" + bom);
    EXPECT_EQ(cp::withoutBom(bom + bom), bom);
}

}  // namespace
