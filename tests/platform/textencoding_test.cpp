// Telling UTF-8, UTF-16 and code-page files apart: the byte-order marks, UTF-16 without a mark only
// where nothing else fits, strict UTF-8 of characters a bank holds over the whole file, and the
// code-page texts that stay on the old path, random Tatar text among them.
#include "platform/text/textencoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "tests/support/source_tree.h"
#include "tests/support/utf16.h"

namespace {

namespace cp = platform::codepage;
using cp::TextEncoding;
using namespace std::string_literals;
using testing_support::utf16;
using testing_support::Utf16Order;

const char* nameOf(TextEncoding e) {
    switch (e) {
        case TextEncoding::Codepage: return "code page";
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf8WithBom: return "UTF-8 with BOM";
        case TextEncoding::Utf16Le: return "UTF-16 LE";
        case TextEncoding::Utf16Be: return "UTF-16 BE";
    }
    return "?";
}

struct DetectionCase {
    const char* what;
    std::string bytes;
    TextEncoding expected;
};

// A bank in UTF-16 longer than the sample that UTF-16 without a mark is judged by, whose lines
// behind the sample hold what would not be taken for UTF-16 there.
std::string longUtf16Bank(Utf16Order order) {
    std::string text = "Озын сынау\r\n100\r\n10\r\n";
    while (text.size() < cp::kUtf16SampleBytes) text += "Сорау: Казан кайда?\r\nИдел\r\n1\r\n";
    return utf16(text + "😀 \x7F ☺\r\n", order, false);
}

std::vector<DetectionCase> detectionCases() {
    const std::string bom(cp::kUtf8Bom);
    const std::string utf8Bank = "Сынау: Әлифба\r\n1\r\n1\r\nСорау?\r\n";
    const std::string le = "\xFF\xFE", be = "\xFE\xFF";
    return {
        {"UTF-16 LE behind its mark", utf16(utf8Bank, Utf16Order::LittleEndian), TextEncoding::Utf16Le},
        {"UTF-16 BE behind its mark", utf16(utf8Bank, Utf16Order::BigEndian), TextEncoding::Utf16Be},
        {"the UTF-16 LE mark alone", le, TextEncoding::Utf16Le},
        {"the UTF-16 BE mark alone", be, TextEncoding::Utf16Be},
        {"the UTF-16 mark before anything at all", le + "\x00\x00\xFF", TextEncoding::Utf16Le},
        {"unmarked UTF-16 LE Tatar text", utf16(utf8Bank, Utf16Order::LittleEndian, false), TextEncoding::Utf16Le},
        {"unmarked UTF-16 BE Tatar text", utf16(utf8Bank, Utf16Order::BigEndian, false), TextEncoding::Utf16Be},
        {"unmarked UTF-16 LE ASCII", utf16("Test\r\n1\r\n", Utf16Order::LittleEndian, false), TextEncoding::Utf16Le},
        {"unmarked UTF-16 LE: only the sample is judged", longUtf16Bank(Utf16Order::LittleEndian), TextEncoding::Utf16Le},
        {"unmarked UTF-16 BE: only the sample is judged", longUtf16Bank(Utf16Order::BigEndian), TextEncoding::Utf16Be},
        {"unmarked UTF-16 cut to an odd length", utf16(utf8Bank, Utf16Order::LittleEndian, false) + "\x31",
         TextEncoding::Codepage},
        {"unmarked UTF-16 without a line end", utf16("Сынау: Әлифба", Utf16Order::LittleEndian, false),
         TextEncoding::Codepage},
        {"unmarked UTF-16 of mostly Cyrillic", utf16("ӘӘӘӘӘӘӘӘӘӘӘӘӘӘӘӘӘӘ\r\n", Utf16Order::LittleEndian, false),
         TextEncoding::Codepage},
        {"unmarked UTF-16 with a character no bank holds", utf16("Test 😀\r\n", Utf16Order::LittleEndian, false),
         TextEncoding::Codepage},
        {"unmarked UTF-16 with a zero unit", utf16("Test\r\n", Utf16Order::LittleEndian, false) + "\0\0"s,
         TextEncoding::Codepage},
        {"Math сан in the code page", "Math " + cp::fromUtf8("сан") + "\r\n1\r\n1\r\n", TextEncoding::Codepage},
        {"UTF-8 of a character no bank holds (U+182D)", "Math \xE1\xA0\xAD\r\n", TextEncoding::Codepage},
        {"UTF-8 of a box-drawing sign", "a \u2500 b\r\n", TextEncoding::Codepage},
        {"UTF-8 Tatar text with signs no bank holds", "Әгәр x ≤ 5 һәм y ≠ 0, π ≈ 3,14\r\n", TextEncoding::Utf8},
        {"UTF-8 with an emoji after a Cyrillic letter", "Дөрес 😀\r\n", TextEncoding::Utf8},
        {"UTF-8 Greek without Cyrillic", "α + β = γ\r\n", TextEncoding::Codepage},
        {"UTF-8 of every kind a bank holds", "é ő ə ɵ Ӛ ӊ — № € − ∙ √\r\n", TextEncoding::Utf8},
        {"UTF-8 as iconv -f CP866 writes Tatar letters", "° ∙ · √ № ¤ Є\r\n", TextEncoding::Utf8},
        {"an empty file", "", TextEncoding::Codepage},
        {"pure ASCII", "Test\r\n14\r\n10\r\n", TextEncoding::Codepage},
        {"a code-page bank", cp::fromUtf8(utf8Bank), TextEncoding::Codepage},
        {"the sample bank", testing_support::sourceTreeFile("data/test4.TXT"),
         TextEncoding::Codepage},
        {"UTF-8 Tatar text without a mark", utf8Bank, TextEncoding::Utf8},
        {"ASCII with one dash at the very end", "Test\r\n1\r\n1\r\n\xE2\x80\x94", TextEncoding::Utf8},
        {"a four-byte character, which no bank holds", "smile \xF0\x9F\x98\x80", TextEncoding::Codepage},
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
        std::vector<std::size_t> pieces;
        for (std::size_t piece = 1; piece <= std::min<std::size_t>(c.bytes.size(), 200); ++piece) pieces.push_back(piece);
        for (std::size_t piece : {cp::kUtf16SampleBytes - 1, cp::kUtf16SampleBytes, cp::kUtf16SampleBytes + 1}) {
            if (piece < c.bytes.size()) pieces.push_back(piece);
        }
        for (std::size_t piece : pieces) {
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
        {"a character no bank holds: a Cyrillic letter may still come", "Math \xE1\xA0\xAD", false},
        {"a character no bank holds, then a code-page word", "Math \xE1\xA0\xAD " + cp::fromUtf8("Алма"), true},
        {"the first byte of a UTF-16 mark", "\xFF", false},
        {"the UTF-16 LE mark", "\xFF\xFE", true},
        {"the UTF-16 BE mark", "\xFE\xFF", true},
        {"UTF-16 without a mark: the sample is not over", utf16("Test\r\n", Utf16Order::LittleEndian, false), false},
        {"UTF-16 without a mark, the whole sample", utf16(std::string(cp::kUtf16SampleBytes / 2, 'a') + "\r\n",
                                                          Utf16Order::LittleEndian, false).substr(0, cp::kUtf16SampleBytes),
         false},
        {"UTF-16 without a mark, the whole sample with a line end",
         utf16("\r\n" + std::string(cp::kUtf16SampleBytes / 2, 'a'), Utf16Order::LittleEndian, false)
             .substr(0, cp::kUtf16SampleBytes),
         true},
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
// blank breaks it. A text made only of such pairs is valid UTF-8, but of characters no bank holds.
TEST(TextEncoding, ACodePageTextThatHappensToBeValidUtf8) {
    const std::string rak = cp::fromUtf8("рак");  // E0 A0 AA: U+082A as UTF-8
    ASSERT_EQ(rak, "\xE0\xA0\xAA");
    EXPECT_EQ(cp::detectTextEncoding(rak + "\r\n1\r\n1\r\n"), TextEncoding::Codepage);
    const std::string san = "Math " + cp::fromUtf8("сан");  // E1 A0 AD: U+182D
    ASSERT_EQ(cp::nextUtf8(san.substr(5)).codepoint, U'\u182D');
    EXPECT_EQ(cp::detectTextEncoding(san + "\r\n1\r\n1\r\n"), TextEncoding::Codepage);

    for (const char* tatar : {"рак балык", "рак Балык", "Казан", "сәлам", "Әни", "өй"}) {
        SCOPED_TRACE(tatar);
        EXPECT_EQ(cp::detectTextEncoding(cp::fromUtf8(tatar) + "\r\n1\r\n1\r\n"), TextEncoding::Codepage);
    }
}

// Tatar text in the code page as a teacher types it: words of small letters, some beginning with a
// capital, some all capitals, between blanks, punctuation, numbers and Latin words, in lines of every
// length. Some samples are a Latin text with a Tatar word or two, where a word alone has the best
// chance of being valid UTF-8 by accident.
class RandomTatarText {
public:
    explicit RandomTatarText(std::uint32_t seed) : random_(seed) {}

    std::string sample() {
        const bool fewWords = below(3) == 0;
        std::string text;
        const std::size_t lines = 1 + below(fewWords ? 3 : 40);
        for (std::size_t line = 0; line < lines; ++line) {
            const std::size_t words = 1 + below(fewWords ? 3 : 12);
            for (std::size_t w = 0; w < words; ++w) {
                if (w > 0) text += below(8) == 0 ? ", " : " ";
                text += below(fewWords ? 2 : 6) == 0 ? latinWord() : tatarWord();
            }
            if (below(3) == 0) text += kEnds[below(std::size(kEnds))];
            text += "\r\n";
        }
        return text;
    }

private:
    std::size_t below(std::size_t n) { return random_() % n; }

    std::string tatarWord() {
        // Small letters as often as in text, the Tatar ones among them.
        static const std::string small = cp::fromUtf8("аааеееиииоонннттрррллкккссдмбзыыйгүүәәөңҗһшчяюэхвпуфцщъьёжы");
        static const std::string capital = cp::fromUtf8("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЫЭЮЯӘ");
        const std::size_t length = 1 + below(9);
        const std::size_t style = below(10);  // 0: all capitals, 1-3: a capital first, else small
        std::string word;
        for (std::size_t i = 0; i < length; ++i) {
            const bool big = style == 0 || (i == 0 && style <= 3);
            word += big ? capital[below(capital.size())] : small[below(small.size())];
        }
        return word;
    }

    std::string latinWord() {
        static const char* const words[] = {"Math", "x", "2", "12.5", "Test", "(1)", "n=3", "ABC", "km", "5%"};
        return words[below(std::size(words))];
    }

    static constexpr const char* kEnds[] = {"?", ".", "!", ":", " -", "..."};
    std::mt19937 random_;
};

TEST(TextEncoding, RandomCodePageTatarTextIsNeverTakenForUtf8OrUtf16) {
    RandomTatarText texts(20240601);
    constexpr int kSamples = 20000;
    int validUtf8ByChance = 0;
    for (int i = 0; i < kSamples; ++i) {
        const std::string text = texts.sample();
        const TextEncoding found = cp::detectTextEncoding(text);
        ASSERT_EQ(found, TextEncoding::Codepage) << nameOf(found) << ": " << testing::PrintToString(text);
        bool valid = true, multiByte = false;
        for (std::string_view rest = text; !rest.empty() && valid;) {
            const cp::Utf8Step step = cp::nextUtf8(rest);
            valid = step.valid;
            multiByte = multiByte || step.length > 1;
            rest.remove_prefix(step.length);
        }
        validUtf8ByChance += valid && multiByte ? 1 : 0;
    }
    // The samples do meet the texts that strict UTF-8 alone would take.
    EXPECT_GT(validUtf8ByChance, 0);
}

TEST(TextEncoding, NextUtf16TakesOneUnitAPairOrAMalformedPiece) {
    struct Case {
        std::string bytes;  // little-endian
        bool valid;
        char32_t codepoint;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"", false, 0, 0},
        {"a", false, 0, 1},  // a last odd byte
        {"a\0"s, true, U'a', 2},
        {"\xD9\x04", true, U'ә', 2},
        {"\x3D\xD8\x00\xDE"s, true, 0x1F600, 4},
        {"\x3D\xD8", false, 0, 2},          // a high surrogate at the end
        {"\x3D\xD8" "a\0"s, false, 0, 2},   // and before another character
        {"\x3D\xD8\x3D\xD8", false, 0, 2},
        {"\x00\xDE"s, false, 0, 2},          // a low surrogate alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const cp::Utf16Step little = cp::nextUtf16(c.bytes, false);
        EXPECT_EQ(little.valid, c.valid);
        EXPECT_EQ(little.length, c.length);
        EXPECT_EQ(static_cast<std::uint32_t>(little.codepoint), static_cast<std::uint32_t>(c.codepoint));
        std::string swapped = c.bytes;
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
        const cp::Utf16Step big = cp::nextUtf16(swapped, true);
        EXPECT_EQ(big.valid, c.valid);
        EXPECT_EQ(big.length, c.length);
        EXPECT_EQ(static_cast<std::uint32_t>(big.codepoint), static_cast<std::uint32_t>(c.codepoint));
    }
}

TEST(TextEncoding, NextUtf8TakesOneCharacterOrTheLongestBrokenPiece) {
    struct Case {
        std::string bytes;
        bool valid;
        char32_t codepoint;
        std::size_t length;
        bool truncated = false;
    };
    const std::vector<Case> cases = {
        {"", false, 0, 0},
        {"a", true, U'a', 1},
        {"ә!", true, U'ә', 2},
        {"—", true, U'—', 3},
        {"\xF0\x9F\x98\x80", true, 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
        {"\xEF\xBB\xBF", true, 0xFEFF, 3},
        {"\xE2\x80", false, 0, 2, true},  // cut at the end
        {"\xD3", false, 0, 1, true},
        {"\xE2\x80z", false, 0, 2},   // cut by an ASCII byte
        {"\xF0\x9F\x98z", false, 0, 3},
        {"\x80", false, 0, 1},        // a continuation byte alone
        {"\xC0\x80", false, 0, 1},    // overlong
        {"\xC1\xBF", false, 0, 1},
        {"\xE0\x80\xBA", false, 0, 1},
        {"\xE0\x9F\xBF", false, 0, 1},
        {"\xED\xA0\x80", false, 0, 1},  // surrogate
        {"\xF4\x90\x80\x80", false, 0, 1},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false, 0, 1},
        {"\xFF", false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const cp::Utf8Step step = cp::nextUtf8(c.bytes);
        EXPECT_EQ(step.valid, c.valid);
        EXPECT_EQ(step.length, c.length);
        EXPECT_EQ(static_cast<std::uint32_t>(step.codepoint), static_cast<std::uint32_t>(c.codepoint));
        EXPECT_EQ(step.truncated, c.truncated);
    }
    // The program's texts are read by it at compile time.
    static_assert(cp::nextUtf8("ә").codepoint == U'ә');
    static_assert(!cp::nextUtf8("\xC0\x80").valid);
}

TEST(TextEncoding, WithoutBomDropsOnlyALeadingMark) {
    const std::string bom(cp::kUtf8Bom);
    EXPECT_EQ(cp::withoutBom(bom + "Сынау"), "Сынау");
    EXPECT_EQ(cp::withoutBom("Сынау"), "Сынау");
    EXPECT_EQ(cp::withoutBom("a" + bom), "a" + bom);
    EXPECT_EQ(cp::withoutBom(bom + bom), bom);
}

}  // namespace
