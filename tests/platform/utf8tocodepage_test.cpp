// UTF-8 into the Tatar code page: what each kind of character becomes, where every replacement is
// reported, and whole files of each encoding.
#include "platform/text/utf8tocodepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "tests/support/utf16.h"

namespace {

namespace cp = platform::codepage;
using cp::ReplacementKind;
using namespace std::string_literals;

// Turns a kind, or the lack of one, into a word, so that a failed comparison prints names instead
// of numbers. An empty optional means the character has a code of its own and nothing is reported.
const char* nameOf(std::optional<ReplacementKind> kind) {
    if (!kind) return "its own code";
    switch (*kind) {
        case ReplacementKind::UpperCaseFolded: return "upper case folded";
        case ReplacementKind::LookAlike: return "look-alike";
        case ReplacementKind::PlainForm: return "plain form";
        case ReplacementKind::Unknown: return "unknown";
        case ReplacementKind::Malformed: return "malformed";
    }
    // Reached only by a value that is none of the enumerators above; the switch has no default,
    // which lets a compiler warn when a new kind is not named here.
    return "?";
}

TEST(Utf8ToCodepage, WhatEachCharacterBecomes) {
    struct Case {
        const char* utf8;
        std::string codepage;
        std::optional<ReplacementKind> kind;
    };
    const auto own = std::nullopt;
    const auto folded = ReplacementKind::UpperCaseFolded;
    const auto lookAlike = ReplacementKind::LookAlike;
    const auto plain = ReplacementKind::PlainForm;
    const auto unknown = ReplacementKind::Unknown;
    // The kind tells why a character was replaced, not only what it became: U+019F and Ө both give
    // F9h, the small ө, but one is a look-alike and the other a folded capital. U+018F gives F2h,
    // a capital, because the page has Ә. Code 7Fh is reached from two characters, the control
    // character itself and ⌂, and neither counts as a replacement.
    const std::vector<Case> cases = {
        // The page's own characters.
        {"a", "a", own}, {"\t", "\t", own}, {"\x7F", "\x7F", own}, {"~", "~", own},
        {"А", "\x80", own}, {"я", "\xEF", own}, {"Ё", "\xF0", own}, {"ё", "\xF1", own},
        {"Ә", "\xF2", own}, {"ә", "\xF8", own}, {"ө", "\xF9", own}, {"ү", "\xFA", own},
        {"җ", "\xFB", own}, {"ң", "\xFC", own}, {"һ", "\xFD", own},
        {"→", "\x1A", own}, {"☺", "\x01", own}, {"⌂", "\x7F", own}, {"░", "\xB0", own}, {"■", "\xFE", own},
        // Capitals the page lacks.
        {"Ө", "\xF9", folded}, {"Ү", "\xFA", folded}, {"Җ", "\xFB", folded}, {"Ң", "\xFC", folded},
        {"Һ", "\xFD", folded},
        // Latin look-alikes of the Tatar letters.
        {"\u0259", "\xF8", lookAlike}, {"\u018F", "\xF2", lookAlike}, {"\u0275", "\xF9", lookAlike},
        {"\u019F", "\xF9", lookAlike},
        // Typographic characters.
        {"«", "\"", plain}, {"»", "\"", plain}, {"“", "\"", plain}, {"”", "\"", plain}, {"„", "\"", plain},
        {"″", "\"", plain}, {"‘", "'", plain}, {"’", "'", plain}, {"‚", "'", plain}, {"′", "'", plain},
        {"‐", "-", plain}, {"\u2011", "-", plain}, {"–", "-", plain}, {"—", "-", plain}, {"―", "-", plain},
        {"−", "-", plain}, {"…", "...", plain},
        {"\u00A0", " ", plain}, {"\u202F", " ", plain}, {"\u2007", " ", plain}, {"\u2009", " ", plain},
        // Anything else, other languages' look-alikes of Tatar letters included.
        {"ұ", "?", unknown}, {"Ұ", "?", unknown}, {"ҙ", "?", unknown}, {"ҡ", "?", unknown},
        {"і", "?", unknown}, {"ü", "?", unknown}, {"ñ", "?", unknown}, {"€", "?", unknown},
        {"😀", "?", unknown}, {"\uFEFF", "?", unknown}, {"\u00AD", "?", unknown},
        // The symbols the display shows for codes 10 and 13 would end a line.
        {"◙", "?", unknown}, {"♪", "?", unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const cp::Conversion out = cp::utf8ToCodepage(c.utf8);
        EXPECT_EQ(out.codepage, c.codepage);
        if (c.kind) {
            // One character makes one replacement however long its result is: the ellipsis becomes
            // three dots and is still reported once. The ASSERT also guards the indexing below.
            ASSERT_EQ(out.replacements.size(), 1u);
            EXPECT_STREQ(nameOf(out.replacements[0].kind), nameOf(c.kind));
            EXPECT_EQ(out.replacements[0].codepage, c.codepage);
            EXPECT_EQ(out.replacements[0].original, c.utf8);
        } else {
            EXPECT_TRUE(out.replacements.empty());
        }
        // The conversion of a single character has to agree with that of a whole text, so each
        // case goes through both.
        const cp::CharacterInCodepage one = cp::characterToCodepage(cp::nextUtf8(c.utf8).codepoint);
        EXPECT_EQ(one.codepage, c.codepage);
        EXPECT_STREQ(nameOf(one.replaced), nameOf(c.kind));
    }
}

// What toUtf8 writes of a code-page line comes back byte for byte; the no-break space (FFh) comes back
// as a blank.
TEST(Utf8ToCodepage, ACodePageLineWrittenAsUtf8ComesBack) {
    std::string line;
    // Codes 1 to FEh without the two line ends, 252 in all. Code 0 is left out because toUtf8
    // shows it as a blank, and FFh because it does not come back by default; it is tried on its
    // own below.
    for (int code = 1; code < 0xFF; ++code) {
        if (code != '\n' && code != '\r') line += static_cast<char>(code);
    }
    const cp::Conversion back = cp::utf8ToCodepage(cp::toUtf8(line));
    EXPECT_EQ(back.codepage, line);
    EXPECT_TRUE(back.replacements.empty());

    const cp::Conversion nbsp = cp::utf8ToCodepage(cp::toUtf8("a\xFF" "b"));
    EXPECT_EQ(nbsp.codepage, "a b");
    ASSERT_EQ(nbsp.replacements.size(), 1u);
    EXPECT_EQ(nbsp.replacements[0].kind, ReplacementKind::PlainForm);
}

// Where the no-break space is kept, every byte but the line ends comes back from UTF-8, FFh included,
// through both ways of writing a code page as UTF-8: as the screen shows it and as a file keeps it.
TEST(Utf8ToCodepage, EveryByteButTheLineEndsComesBackWhereTheNoBreakSpaceIsKept) {
    std::string line;
    // Here the range is complete, 0 to FFh without the two line ends: 254 bytes.
    for (int code = 0; code < 256; ++code) {
        if (code != '\n' && code != '\r') line += static_cast<char>(code);
    }
    std::string shown = line;
    shown.erase(0, 1);  // toUtf8 shows code 0 as a blank
    // The first line number and the kept tabs are written out only because the choice for no-break
    // spaces comes after them in the argument list.
    const cp::Conversion fromScreen =
        cp::utf8ToCodepage(cp::toUtf8(shown), 1, cp::Tabs::Kept, cp::NoBreakSpaces::Kept);
    EXPECT_EQ(fromScreen.codepage, shown);
    EXPECT_TRUE(fromScreen.replacements.empty());

    std::string asFile;
    for (const char c : line) {
        // A char may be signed, and a code from 80h up would then be a negative index into
        // kGlyphs.
        const auto code = static_cast<unsigned char>(c);
        // Codes below 80h are written as the bytes they are, control codes and zero included; only
        // the upper half goes through the glyph table.
        asFile += code < 0x80 ? std::string(1, c) : cp::encodeUtf8(cp::kGlyphs[code]);
    }
    const cp::Conversion fromFile = cp::utf8ToCodepage(asFile, 1, cp::Tabs::Kept, cp::NoBreakSpaces::Kept);
    // The sizes must agree before the loop indexes both strings; comparing byte by byte then names
    // the code that was lost.
    ASSERT_EQ(fromFile.codepage.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(fromFile.codepage[i], line[i]) << "byte " << static_cast<int>(static_cast<unsigned char>(line[i]));
    }
    EXPECT_TRUE(fromFile.replacements.empty());
    // The same text as a whole file: the mark in front is dropped, and code 0 and the other
    // control codes do not keep it from being read as UTF-8.
    EXPECT_EQ(cp::fileToCodepage(std::string(cp::kUtf8Bom) + asFile, cp::NoBreakSpaces::Kept).text.codepage, line);
}

TEST(Utf8ToCodepage, EveryReplacementIsReportedByLineAndCharacterColumn) {
    const std::string text = "Ө«сүз»\r\nә…ұ\nA\xFF\xE2\x80z\rƏ\r\rX😀";
    const cp::Conversion out = cp::utf8ToCodepage(text, 5);
    EXPECT_EQ(out.codepage, "\xF9\"\xE1\xFA\xA7\"\r\n\xF8...?\nA??z\r\xF2\r\rX?"s);

    struct Expected {
        int line, column;
        std::string original;
        char32_t character;
        std::string codepage;
        ReplacementKind kind;
    };
    const std::vector<Expected> expected = {
        {5, 1, "Ө", U'Ө', "\xF9", ReplacementKind::UpperCaseFolded},
        {5, 2, "«", U'«', "\"", ReplacementKind::PlainForm},
        {5, 6, "»", U'»', "\"", ReplacementKind::PlainForm},
        {6, 2, "…", U'…', "...", ReplacementKind::PlainForm},
        {6, 3, "ұ", U'ұ', "?", ReplacementKind::Unknown},
        // One stray byte, then a character cut short: each one piece, one column.
        {7, 2, "\xFF", U'\uFFFD', "?", ReplacementKind::Malformed},
        {7, 3, "\xE2\x80", U'\uFFFD', "?", ReplacementKind::Malformed},
        {8, 1, "Ə", U'Ə', "\xF2", ReplacementKind::LookAlike},
        // CR CR is two line ends.
        {10, 2, "😀", U'😀', "?", ReplacementKind::Unknown},
    };
    ASSERT_EQ(out.replacements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const cp::Replacement& r = out.replacements[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.line, e.line);
        EXPECT_EQ(r.column, e.column);
        EXPECT_EQ(r.original, e.original);
        EXPECT_EQ(static_cast<std::uint32_t>(r.character), static_cast<std::uint32_t>(e.character));
        EXPECT_EQ(r.codepage, e.codepage);
        EXPECT_STREQ(nameOf(r.kind), nameOf(e.kind));
    }
}

TEST(Utf8ToCodepage, ABankTakesATabForABlank) {
    const std::string text = "a\tb\r\n\t";
    const cp::Conversion kept = cp::utf8ToCodepage(text);
    EXPECT_EQ(kept.codepage, text);
    EXPECT_TRUE(kept.replacements.empty()) << "convert keeps a tab a tab";

    const cp::Conversion bank = cp::utf8ToCodepage(text, 1, cp::Tabs::AsSpaces);
    EXPECT_EQ(bank.codepage, "a b\r\n ");
    ASSERT_EQ(bank.replacements.size(), 2u);
    for (const cp::Replacement& r : bank.replacements) {
        EXPECT_EQ(r.original, "\t");
        EXPECT_EQ(r.codepage, " ");
        EXPECT_EQ(r.kind, ReplacementKind::PlainForm);
    }
    EXPECT_EQ(bank.replacements[0].line, 1);
    EXPECT_EQ(bank.replacements[0].column, 2);
    EXPECT_EQ(bank.replacements[1].line, 2);
    EXPECT_EQ(bank.replacements[1].column, 1);
}

TEST(Utf8ToCodepage, WholeFilesOfEachEncoding) {
    const std::string bom(cp::kUtf8Bom);
    // The byte FFh occurs nowhere in valid UTF-8, so this text can only be taken for the code
    // page.
    const std::string codepageBank = cp::fromUtf8("Сынау\r\n1\r\n") + "\xFF\r\n";

    const cp::FileConversion withBom = cp::fileToCodepage(bom + "Ө сынау\r\n1\r\n");
    EXPECT_EQ(withBom.encoding, cp::TextEncoding::Utf8WithBom);
    EXPECT_EQ(withBom.text.codepage, cp::fromUtf8("ө сынау\r\n1\r\n"));
    ASSERT_EQ(withBom.text.replacements.size(), 1u);
    EXPECT_EQ(withBom.text.replacements[0].column, 1) << "the mark is not a column";

    const cp::FileConversion inner = cp::fileToCodepage(bom + "Сынау\n2\n\uFEFFа\n");
    EXPECT_EQ(inner.text.codepage, cp::fromUtf8("Сынау\n2\n") + "?" + cp::fromUtf8("а\n"));
    ASSERT_EQ(inner.text.replacements.size(), 1u);
    EXPECT_EQ(inner.text.replacements[0].line, 3) << "a mark inside the file is a character like any other";

    const cp::FileConversion utf8 = cp::fileToCodepage("Сынау\n2\n—ә\n");
    EXPECT_EQ(utf8.encoding, cp::TextEncoding::Utf8);
    EXPECT_EQ(utf8.text.codepage, cp::fromUtf8("Сынау\n2\n-ә\n"));

    // UTF-16 as UTF-8 is read: the mark dropped, a broken piece shown by its own two bytes.
    const std::string utf16 = testing_support::utf16("Ө сынау\r\n", testing_support::Utf16Order::BigEndian) +
                              "\xDC\x00"s + testing_support::utf16("1\r\n", testing_support::Utf16Order::BigEndian, false);
    // DC 00 is a low surrogate with no high one before it. It opens the second line, and the part
    // behind it is written without a mark of its own.
    const cp::FileConversion fromUtf16 = cp::fileToCodepage(utf16);
    EXPECT_EQ(fromUtf16.encoding, cp::TextEncoding::Utf16Be);
    EXPECT_EQ(fromUtf16.text.codepage, cp::fromUtf8("ө сынау\r\n?1\r\n"));
    ASSERT_EQ(fromUtf16.text.replacements.size(), 2u);
    EXPECT_EQ(fromUtf16.text.replacements[0].column, 1) << "the mark is not a column";
    EXPECT_EQ(fromUtf16.text.replacements[1].kind, ReplacementKind::Malformed);
    EXPECT_EQ(fromUtf16.text.replacements[1].line, 2);
    // The report gives the two bytes as the file has them, not the single FFh that utf16ToUtf8
    // puts in the text for such a piece.
    EXPECT_EQ(fromUtf16.text.replacements[1].original, "\xDC\x00"s);

    const cp::FileConversion old = cp::fileToCodepage(codepageBank);
    EXPECT_EQ(old.encoding, cp::TextEncoding::Codepage);
    // A code-page file comes through byte for byte: its FFh stays, although the same no-break
    // space read from UTF-8 would become a blank by default.
    EXPECT_EQ(old.text.codepage, codepageBank);
    EXPECT_TRUE(old.text.replacements.empty());
}

}  // namespace
