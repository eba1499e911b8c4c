// The Tatar code page: the seven Tatar letters, round trips, keyboard folding, compile-time texts.
#include "platform/codepage.h"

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

TEST(Codepage, EveryCodeButZeroSurvivesARoundTripThroughUtf8) {
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        EXPECT_EQ(cp::fromUtf8(cp::toUtf8(one)), one) << "code " << code;
    }
    EXPECT_EQ(cp::toUtf8(std::string(1, '\0')), " ");
}

TEST(Codepage, UpperCaseTatarLettersTypeAsTheLowerCaseCodes) {
    EXPECT_EQ(cp::fromUtf8("ӨҮҖҢҺ"), cp::fromUtf8("өүҗңһ"));
    // A program text must not rely on that folding: the page has no such letters.
    EXPECT_FALSE(cp::textCode(U'Ө').has_value());
    EXPECT_EQ(cp::keyCode(U'Ө'), cp::textCode(U'ө'));
}

TEST(Codepage, CharactersWithoutACodeAreDroppedAndCounted) {
    std::size_t dropped = 0;
    EXPECT_EQ(cp::fromUtf8("a€b\xFF" "c", &dropped), "abc");
    EXPECT_EQ(dropped, 2u);  // the euro sign and the stray byte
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
