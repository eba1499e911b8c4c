// The message catalogue: every message once, in its place, in all three languages with the same
// arguments; the word forms numbers take in each language; filling in a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "teacher/messages.h"

namespace teacher {
namespace {

// The arguments a text refers to, and for each {N|...} how many forms it offers.
struct Placeholders {
    // Sets, so that a text may name its arguments in another order, or twice, and still compare
    // equal.
    std::set<int> arguments;
    std::set<std::size_t> formCounts;
};

// Looks from each '{' to the next '}'. "{1} {1|line|lines}" gives arguments {1} and formCounts
// {2}: nothing follows the first digit, and "|line|lines" after the second holds two bars.
Placeholders placeholdersOf(std::string_view text) {
    Placeholders p;
    for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        const std::size_t close = text.find('}', i);
        // A brace counts only with a digit from 1 to 9 right after it, so "{0}" and "{b}" are
        // passed over as plain text, which they are to formatMessage too.
        if (close == std::string_view::npos || i + 1 >= text.size() || text[i + 1] < '1' || text[i + 1] > '9') continue;
        p.arguments.insert(text[i + 1] - '0');
        // The digit at i + 1 puts close at i + 2 or later, so the length cannot wrap below zero;
        // for "{1}" it is 0.
        const std::string_view forms = text.substr(i + 2, close - i - 2);  // "|a|b": one bar a form
        // A bare "{1}" is left out: a count of 0 would fail the checks on number forms.
        if (!forms.empty()) p.formCounts.insert(static_cast<std::size_t>(std::count(forms.begin(), forms.end(), '|')));
    }
    return p;
}

TEST(Catalogue, HoldsEveryMessageOnceInItsPlaceInThreeLanguages) {
    const auto entries = catalogue();
    ASSERT_EQ(entries.size(), kMessageCount);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& e = entries[i];
        // With the count right, an id equal to its index for each entry leaves no room for a gap
        // or a duplicate.
        EXPECT_EQ(static_cast<std::size_t>(e.id), i);
        EXPECT_FALSE(e.tatar.empty()) << i;
        EXPECT_FALSE(e.russian.empty()) << i;
        EXPECT_FALSE(e.english.empty()) << i;
    }
}

// English is the yardstick for the arguments. The number of forms differs by language, so it is
// held to fixed counts instead; a text with no forms has an empty set and passes.
TEST(Catalogue, EachLanguageUsesTheSameArgumentsAndItsOwnNumberForms) {
    for (const CatalogueEntry& e : catalogue()) {
        const Placeholders tt = placeholdersOf(e.tatar);
        const Placeholders ru = placeholdersOf(e.russian);
        const Placeholders en = placeholdersOf(e.english);
        const auto id = static_cast<int>(e.id);
        EXPECT_EQ(tt.arguments, en.arguments) << "message " << id << ": " << e.tatar;
        EXPECT_EQ(ru.arguments, en.arguments) << "message " << id << ": " << e.russian;
        // Tatar: нче|нчы, or е|ы|се|сы; Russian: one|few|many; English: one|other.
        for (const std::size_t forms : tt.formCounts) EXPECT_TRUE(forms == 2U || forms == 4U) << id << ": " << e.tatar;
        for (const std::size_t forms : ru.formCounts) EXPECT_EQ(forms, 3U) << id << ": " << e.russian;
        for (const std::size_t forms : en.formCounts) EXPECT_EQ(forms, 2U) << id << ": " << e.english;
    }
}

TEST(Catalogue, TatarAndRussianAreInCyrillicAndEnglishIsNot) {
    const auto hasCyrillic = [](std::string_view s) {
        // U+0400-U+04FF are D0-D3 lead bytes in UTF-8.
        return std::any_of(s.begin(), s.end(), [](char c) {
            // Where char is signed, 0xD0 reads as a negative number and would never reach the
            // range.
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xD0 && b <= 0xD3;
        });
    };
    for (const CatalogueEntry& e : catalogue()) {
        // One small Latin letter is enough to count as words: "{1|line|lines}" has some, "{1}" has
        // none.
        const bool symbolsOnly = e.english.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
        if (symbolsOnly) continue;  // the decimal separator, a bare placeholder
        EXPECT_TRUE(hasCyrillic(e.tatar)) << e.tatar;
        EXPECT_TRUE(hasCyrillic(e.russian)) << e.russian;
    }
}

// The last digit alone is not enough: 20 takes нче and 30 нчы, so with a zero at the end the tens
// decide; 110 goes by its 10, 109 by its 9.
TEST(NumberForm, TatarOrdinalEndingFollowsTheLastSpokenWord) {
    struct Case {
        long long n;
        std::string_view ending;
    };
    const Case cases[] = {
        {1, "нче"},  {2, "нче"},  {5, "нче"},   {6, "нчы"},    {7, "нче"},     {9, "нчы"},       {10, "нчы"},
        {11, "нче"}, {16, "нчы"}, {20, "нче"},  {30, "нчы"},   {40, "нчы"},    {50, "нче"},      {60, "нчы"},
        {70, "нче"}, {80, "нче"}, {90, "нчы"},  {100, "нче"},  {109, "нчы"},   {110, "нчы"},     {1000, "нче"},
        {2000, "нче"}, {1000000, "нчы"}, {3000000000, "нчы"},
    };
    for (const Case& c : cases) {
        const std::string text = formatMessage("{1}{1|нче|нчы}", Language::Tatar, {std::to_string(c.n)});
        EXPECT_EQ(text, std::to_string(c.n) + std::string(c.ending)) << c.n;
    }
}

// The four forms stand in the order е, ы, се, сы. Here 2, 6, 7, 20 and 50 take one with с, and 26
// follows its 6 and gives сы.
TEST(NumberForm, TatarPossessiveEndingFollowsTheVowelAndTheLastSoundOfTheLastWord) {
    const std::pair<long long, std::string_view> cases[] = {
        {1, "1е"},  {2, "2се"},  {3, "3е"},   {4, "4е"},   {5, "5е"},   {6, "6сы"},   {7, "7се"},   {8, "8е"},
        {9, "9ы"},  {10, "10ы"}, {20, "20се"}, {30, "30ы"}, {40, "40ы"}, {50, "50се"}, {60, "60ы"}, {70, "70е"},
        {80, "80е"}, {90, "90ы"}, {100, "100е"}, {1000, "1000е"}, {1000000, "1000000ы"}, {26, "26сы"},
    };
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(formatMessage("{1}{1|е|ы|се|сы}", Language::Tatar, {std::to_string(n)}), text) << n;
    }
}

// A list of line numbers takes the ending of its last number: "5, 7, 9нчы юллар".
TEST(NumberForm, TatarOrdinalOfAListFollowsItsLastNumber) {
    // In "9, 11" and "6, 100" the first number alone would give нчы; the expected нче shows that
    // the last one decides, with all its digits.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"5, 7, 9", "5, 7, 9нчы"}, {"4, 10", "4, 10нчы"}, {"3, 20", "3, 20нче"}, {"6, 100", "6, 100нче"}, {"9, 11", "9, 11нче"},
    };
    for (const auto& [list, text] : cases) EXPECT_EQ(formatMessage("{1}{1|нче|нчы}", Language::Tatar, {list}), text) << list;
}

// Last digits 1 and 2 to 4 choose the first two forms, except in the teens: 21 is строка and 22
// строки, but 11, 12, 14 and 111 are строк, as is 0.
TEST(NumberForm, RussianHasOneFewAndMany) {
    struct Case {
        long long n;
        std::string_view word;
    };
    const Case cases[] = {{0, "строк"},  {1, "строка"},  {2, "строки"},  {4, "строки"},   {5, "строк"},
                          {11, "строк"}, {12, "строк"},  {14, "строк"},  {21, "строка"},  {22, "строки"},
                          {25, "строк"}, {101, "строка"}, {111, "строк"}, {1004, "строки"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatMessage("{1|строка|строки|строк}", Language::Russian, {std::to_string(c.n)}), c.word) << c.n;
    }
}

TEST(NumberForm, EnglishHasOneAndOther) {
    EXPECT_EQ(formatMessage("{1} {1|line|lines}", Language::English, {"1"}), "1 line");
    EXPECT_EQ(formatMessage("{1} {1|line|lines}", Language::English, {"0"}), "0 lines");
    EXPECT_EQ(formatMessage("{1} {1|line|lines}", Language::English, {"21"}), "21 lines");
}

TEST(FormatMessage, FillsArgumentsInAnyOrderAndLeavesOtherBracesAlone) {
    EXPECT_EQ(formatMessage("{2} after {1}", Language::English, {"one", "two"}), "two after one");
    EXPECT_EQ(formatMessage("{1}{1}", Language::English, {"ab"}), "abab");
    // Only a digit from 1 to 9 after the brace makes a placeholder, so even {x|y} with its bar,
    // and the lone brace at the end, come out as written.
    EXPECT_EQ(formatMessage("a {b} {0} {x|y} {", Language::English, {"z"}), "a {b} {0} {x|y} {");
    EXPECT_EQ(formatMessage("[{3}]", Language::English, {"only one"}), "[]") << "a missing argument is empty";
    // An argument that holds no number takes the last form.
    EXPECT_EQ(formatMessage("{1|record|records}", Language::English, {"many"}), "records");
}

TEST(Messages, SpeakTheirLanguage) {
    EXPECT_EQ(Messages(Language::Tatar)(MessageId::AtLine, {"rezf.txt", "6"}), "rezf.txt, 6нчы юл");
    EXPECT_EQ(Messages(Language::Russian)(MessageId::AtLine, {"rezf.txt", "6"}), "rezf.txt, строка 6");
    EXPECT_EQ(Messages(Language::English)(MessageId::AtLines, {"rezf.txt", "6", "9"}), "rezf.txt, lines 6–9");
    // The ending follows the second number: 10 gives нчы where 7 would give нче.
    EXPECT_EQ(Messages(Language::Tatar)(MessageId::AtLines, {"rezf.txt", "7", "10"}), "rezf.txt, 7–10нчы юллар");
}

}  // namespace
}  // namespace teacher
