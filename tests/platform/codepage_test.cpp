// The Tatar code page: the seven Tatar letters, round trips, keyboard folding, compile-time texts,
// and what fromUtf8 makes of characters the page lacks and of bytes that are not UTF-8.
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::literals;
namespace cp = platform::codepage;

TEST(Codepage, TatarLettersStandWhereTheFontExpectsThem) {
    struct Case {
        const char* utf8;
        unsigned char code;
    };
    const Case cases[] = {
        {"Ә", 0xF2}, {"ә", 0xF8}, {"ө", 0xF9}, {"ү", 0xFA}, {"җ", 0xFB}, {"ң", 0xFC}, {"һ", 0xFD},
        {"А", 0x80}, {"Я", 0x9F}, {"а", 0xA0}, {"п", 0xAF}, {"р", 0xE0}, {"я", 0xEF}, {"Ё", 0xF0}, {"ё", 0xF1},
        {"→", 0x1A},
    };
    for (const auto& c : cases) {
        const std::string bytes = cp::fromUtf8(c.utf8);
        ASSERT_EQ(bytes.size(), 1u) << c.utf8;
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.code) << c.utf8;
        EXPECT_EQ(cp::toUtf8(bytes), c.utf8);
    }
}

TEST(Codepage, EveryCodeButZeroAndTheLineEndsSurvivesARoundTripThroughUtf8) {
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        // ◙ and ♪, which codes 10 and 13 show, must not come back as line ends.
        const std::string back = code == '\n' || code == '\r' ? "?" : one;
        EXPECT_EQ(cp::fromUtf8(cp::toUtf8(one)), back) << "code " << code;
    }
    EXPECT_EQ(cp::toUtf8(std::string(1, '\0')), " ");
    EXPECT_EQ(cp::fromUtf8("\r\n\t"), "\r\n\t");
}

TEST(Codepage, UpperCaseTatarLettersTypeAsTheLowerCaseCodes) {
    EXPECT_EQ(cp::fromUtf8("ӨҮҖҢҺ"), cp::fromUtf8("өүҗңһ"));
    EXPECT_EQ(cp::keyCode(U'Ө'), cp::keyCode(U'ө'));
    EXPECT_EQ(cp::keyCode(U'Һ'), 0xFD);
    // A program text must not rely on that folding: the page has no such letters, and the _cp
    // literal takes only characters that keep their own code.
    static_assert(cp::characterToCodepage(U'Ө').replaced == cp::ReplacementKind::UpperCaseFolded);
    // No other character is typed as another one: a Latin schwa from a keyboard is not ә.
    EXPECT_FALSE(cp::keyCode(U'\u0259').has_value());
    EXPECT_FALSE(cp::keyCode(U'«').has_value());
    EXPECT_FALSE(cp::keyCode(0x7F).has_value());  // DEL is a key, not the ⌂ of code 127
    EXPECT_EQ(cp::keyCode(U'⌂'), 0x7F);
    EXPECT_EQ(cp::keyCode(U'\u00A0'), 0xFF);
}

// fromUtf8 is utf8ToCodepage's text: what the page lacks becomes its plain form or "?", never nothing,
// so that a name on the screen keeps its length and shows where it differs.
TEST(Codepage, FromUtf8ReplacesWhatThePageLacks) {
    EXPECT_EQ(cp::fromUtf8("a€b\xFF" "c"), "a?b?c");
    EXPECT_EQ(cp::fromUtf8("«Казан» — 1…"), "\"" + cp::fromUtf8("Казан") + "\" - 1...");
    EXPECT_EQ(cp::fromUtf8("a\u00A0b"), "a\xFF" "b");  // the page's own no-break space
}

TEST(Codepage, FromUtf8TakesNoMalformedSequenceForACharacter) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string codepage;
    };
    const Case cases[] = {
        {"an overlong zero", "\xC0\x80", "??"},
        {"an overlong colon", "\xE0\x80\xBA", "???"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"a two-byte letter cut by the end", "\xD3", "?"},
        {"a three-byte sign cut by the end", "\xE2\x80", "?"},
        {"a three-byte sign cut by a letter", "\xE2\x80" "b", "?b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cp::fromUtf8("a" + c.bytes), "a" + c.codepage);
    }
}

TEST(Codepage, ProgramTextsAreConvertedAtCompileTime) {
    constexpr std::string_view title = "Белемчек"_cp;
    static_assert(title.size() == 8);
    EXPECT_EQ(title, cp::fromUtf8("Белемчек"));
    // The message of a bad bank starts with a Latin O and ends with the bell.
    constexpr std::string_view message = "Oшибка\a"_cp;
    EXPECT_EQ(message, std::string("O\xE8\xA8\xA1\xAA\xA0\x07"));
}

}  // namespace
