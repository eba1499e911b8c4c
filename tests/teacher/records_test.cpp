// Reading records from logs the program wrote (made with belemchek-sim): every record with its
// fields and line number; logs broken in the ways logs get broken, each stretch of lines left out
// named with the right line numbers and every other record still read; the encodings a log may be in.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "tests/support/bank_builder.h"
#include "tests/support/source_tree.h"
#include "tests/teacher/process.h"
#include "tests/teacher/resaved_log.h"
#include "tests/teacher/sim_log.h"
#include "teacher/logtext.h"
#include "teacher/records.h"

namespace teacher {
namespace {

using testing::expectedRecords;
using testing::lettersLost;
using testing::savedAs;
using testing::standardLog;
using testing::standardSessions;
using testing_support::splitAtCrlf;
using Kind = Problem::Kind;
using namespace platform::literals;

// The reverse of splitAtCrlf: every line gets its CRLF, the last one too, and no lines give an
// empty log.
std::string joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The LogText is gone when this returns, so a test that asks about the encoding or text of a line
// builds its own and calls readRecords itself.
ReadLog readBytes(const std::string& bytes) { return readRecords(LogText(bytes)); }

TEST(ReadRecords, ReadsEveryRecordTheProgramWrote) {
    const std::string& log = standardLog();
    ASSERT_EQ(splitAtCrlf(log).size(), 72U) << "twelve records of six lines";
    const ReadLog read = readBytes(log);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_TRUE(read.hasRule);
    const std::vector<Record> expected = expectedRecords(standardSessions());
    ASSERT_EQ(read.records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(read.records[i], expected[i]) << "record " << i + 1;
    // Spot checks against the rounding rules, independent of the program's functions: 1 error of 8
    // is 12.5 % (to 12), mark 4 and 88 % right; 1 of 3 is 33 %, mark 2, 67 % right.
    EXPECT_EQ(read.records[6].mark, 4);
    EXPECT_EQ(read.records[6].rightPercentage, 88);
    EXPECT_EQ(read.records[10].mark, 2);
    EXPECT_EQ(read.records[10].rightPercentage, 67);
    EXPECT_EQ(read.records[0].title, "Арифметика, \"кабатлау\"");
    EXPECT_EQ(read.records[7].pupil, "Тимур");
    EXPECT_EQ(read.records[8].classNumber, 9);
}

// One way to damage the standard log and all that should follow from it. The problems count lines
// in the damaged log, recordsLost counts records of the undamaged one.
struct BrokenLog {
    const char* what;
    std::function<void(std::vector<std::string>&)> damage;  // on the lines (from 0)
    std::vector<Problem> problems;
    std::set<int> recordsLost;                 // records (from 1) not read
    // Takes a line number of the undamaged log to its place in the damaged one; cases that shift
    // no record read after the damage keep the default.
    std::function<std::size_t(std::size_t)> moved = [](std::size_t line) { return line; };
};

Problem problem(Kind kind, std::size_t first, std::size_t last, std::size_t line, RecordLine expected,
                std::string found, int present = 0) {
    Problem p;
    p.kind = kind;
    p.firstLine = first;
    p.lastLine = last;
    p.line = line;
    p.expected = expected;
    p.found = std::move(found);
    p.linesPresent = present;
    return p;
}

TEST(ReadRecords, NamesEveryStretchOfABrokenLogAndReadsTheRest) {
    // A rule is exactly 60 dashes: the case that takes one dash off expects the whole record to be
    // stray.
    const std::string rule(60, '-');
    const std::vector<BrokenLog> cases = {
        {"the mark line of record 2 deleted",
         [](auto& lines) { lines.erase(lines.begin() + 9); },
         {problem(Kind::BadLine, 7, 11, 10, RecordLine::Mark, "Сез  1 тапкыр ялгыштыгыз.")},
         {2},
         [](std::size_t line) { return line > 10 ? line - 1 : line; }},
        {"the log cut inside its last record",
         [](auto& lines) { lines.resize(69); },
         {problem(Kind::CutShort, 67, 69, 67, RecordLine::Rule, rule, 3)},
         {12}},
        {"a record's lines in the wrong order",
         [](auto& lines) { std::swap(lines[4], lines[5]); },
         {problem(Kind::BadLine, 1, 6, 5, RecordLine::Errors, "Сез  100% эшне дөрес эшләдегез.")},
         {1}},
        {"a note typed between two records",
         [](auto& lines) { lines.insert(lines.begin() + 12, std::string("тикшерелде, 12 март"_cp)); },
         {problem(Kind::Stray, 13, 13, 13, RecordLine::Rule, "тикшерелде, 12 март")},
         {},
         [](std::size_t line) { return line > 12 ? line + 1 : line; }},
        {"empty lines before the first record and after the last",
         [](auto& lines) {
             lines.insert(lines.begin(), {"", "   "});
             lines.push_back("");
         },
         {problem(Kind::Blank, 1, 2, 1, RecordLine::Rule, ""), problem(Kind::Blank, 75, 75, 75, RecordLine::Rule, "")},
         {},
         [](std::size_t line) { return line + 2; }},
        {"a mark the program never gives",
         [](auto& lines) { lines[3] = "Сезнең билгегез: 7"_cp; },
         {problem(Kind::BadValue, 1, 6, 4, RecordLine::Mark, "Сезнең билгегез: 7")},
         {1}},
        {"a class outside 2 to 11",
         [](auto& lines) { lines[8] = "Марат  12нче класс укучысы"_cp; },
         {problem(Kind::BadValue, 7, 12, 9, RecordLine::Pupil, "Марат  12нче класс укучысы")},
         {2}},
        {"a pupil line without its class",
         [](auto& lines) { lines[14] = "Гөлнара класс укучысы"_cp; },
         {problem(Kind::BadLine, 13, 18, 15, RecordLine::Pupil, "Гөлнара класс укучысы")},
         {3}},
        {"a damaged rule: the record's lines belong to none",
         [](auto& lines) { lines[12].pop_back(); },
         {problem(Kind::Stray, 13, 18, 13, RecordLine::Rule, std::string(59, '-'))},
         {3}},
        {"a rule alone before a whole record",
         [&](auto& lines) { lines.insert(lines.begin() + 6, rule); },
         {problem(Kind::CutShort, 7, 7, 7, RecordLine::Rule, rule, 1)},
         {},
         [](std::size_t line) { return line > 6 ? line + 1 : line; }},
        {"text before the first record",
         [](auto& lines) { lines.insert(lines.begin(), {"Results of March", "(copied)"}); },
         {problem(Kind::Stray, 1, 2, 1, RecordLine::Rule, "Results of March")},
         {},
         [](std::size_t line) { return line + 2; }},
    };
    const std::vector<Record> all = expectedRecords(standardSessions());
    for (const BrokenLog& c : cases) {
        std::vector<std::string> lines = splitAtCrlf(standardLog());
        c.damage(lines);
        const ReadLog read = readBytes(joined(lines));
        EXPECT_EQ(read.problems, c.problems) << c.what;
        std::vector<Record> expected;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (c.recordsLost.contains(static_cast<int>(i + 1))) continue;
            expected.push_back(all[i]);
            expected.back().line = c.moved(all[i].line);
        }
        EXPECT_EQ(read.records, expected) << c.what;
    }
}

// Whatever happened to a log, each of its lines is in exactly one record or one named stretch.
TEST(ReadRecords, EveryLineOfADamagedLogIsAccountedForOnce) {
    std::mt19937 random(20261223);  // fixed: the same damage on every run
    const std::vector<std::string> original = splitAtCrlf(standardLog());
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines = original;
        const int damages = 1 + static_cast<int>(random() % 6);
        // Erasing may empty the log, and random() % 0 is undefined, so the round then stops
        // damaging.
        for (int d = 0; d < damages && !lines.empty(); ++d) {
            const std::size_t at = random() % lines.size();
            switch (random() % 5) {
                case 0: lines.erase(lines.begin() + static_cast<long>(at)); break;
                case 1: lines.insert(lines.begin() + static_cast<long>(at), lines[random() % lines.size()]); break;
                // The + 1 lets a line keep its full length and keeps the divisor above zero for an
                // empty line.
                case 2: lines[at].resize(random() % (lines[at].size() + 1)); break;
                case 3: if (!lines[at].empty()) lines[at][random() % lines[at].size()] = static_cast<char>(random()); break;
                default: lines.insert(lines.begin() + static_cast<long>(at), std::string(random() % 3, ' ')); break;
            }
        }
        const std::string bytes = joined(lines);
        const LogText text(bytes);
        const ReadLog read = readRecords(text);
        // Sized by the lines LogText finds, not by lines.size(), as a random byte that is a CR or
        // LF can split a line. Lines count from 1, so slot 0 stays unused.
        std::vector<int> owners(text.lineCount() + 1, 0);
        for (const Record& r : read.records) {
            // A record is six lines from its rule on; at() throws if one is claimed past the end
            // of the log.
            for (std::size_t l = r.line; l < r.line + 6; ++l) ++owners.at(l);
        }
        for (const Problem& p : read.problems) {
            ASSERT_LE(p.firstLine, p.lastLine);
            ASSERT_LE(p.firstLine, p.line);
            ASSERT_LE(p.line, p.lastLine);
            for (std::size_t l = p.firstLine; l <= p.lastLine; ++l) ++owners.at(l);
        }
        // 0 would mean a line dropped without a word, 2 a line claimed twice, such as by a record
        // and a stretch.
        for (std::size_t l = 1; l < owners.size(); ++l) ASSERT_EQ(owners[l], 1) << "round " << round << ", line " << l;
    }
}

TEST(ReadRecords, AHalfWrittenLastLineIsNamedNotDropped) {
    std::string log = standardLog();
    const std::string errorsLine("Сез  0 тапкыр ялгыштыгыз."_cp);
    const auto last = log.rfind(errorsLine);
    ASSERT_NE(last, std::string::npos);
    log.resize(last + 10);  // "Сез  0 тап", no line end
    const ReadLog read = readBytes(log);
    ASSERT_EQ(read.problems.size(), 1U);
    EXPECT_EQ(read.problems[0].kind, Kind::BadLine);
    EXPECT_EQ(read.problems[0].line, 71U);
    EXPECT_EQ(read.problems[0].firstLine, 67U);
    EXPECT_EQ(read.problems[0].lastLine, 71U);
    EXPECT_EQ(read.problems[0].found, "Сез  0 тап");
    EXPECT_EQ(read.records.size(), 11U);
}

// The list of problems cannot tell a file of another kind from a damaged log, nor an empty file
// from a whole log, where it is empty too; hasRule separates both pairs.
TEST(ReadRecords, AFileOfNoRecordsHasNoRule) {
    const ReadLog bank = readBytes(testing_support::sourceTreeFile("data/test4.TXT"));
    EXPECT_FALSE(bank.hasRule);
    EXPECT_TRUE(bank.records.empty());
    EXPECT_FALSE(bank.problems.empty()) << "its lines are still named";
    const ReadLog empty = readBytes("");
    EXPECT_FALSE(empty.hasRule);
    EXPECT_TRUE(empty.problems.empty());
}

// ---- encodings ----

std::string utf8Of(const std::string& codepageLog) { return platform::codepage::toUtf8(codepageLog); }

// As `iconv -f CP866` converts it: the plain DOS page's symbols where the Tatar letters are.
std::string plainCp866Of(const std::string& codepageLog) {
    std::string out;
    for (const char c : codepageLog) {
        switch (static_cast<unsigned char>(c)) {
            case 0xF2: out += "Є"; break;
            case 0xF8: out += "°"; break;
            case 0xF9: out += "∙"; break;
            case 0xFA: out += "·"; break;
            case 0xFB: out += "√"; break;
            case 0xFC: out += "№"; break;
            case 0xFD: out += "¤"; break;
            // Outside these seven bytes the two pages are taken to agree, and each byte stands for
            // one character, so it can be converted alone.
            default: out += platform::codepage::toUtf8(std::string_view(&c, 1));
        }
    }
    return out;
}

std::string withLfEndings(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows; a CR alone, or at the very end, stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

TEST(LogEncoding, AConvertedLogReadsAsTheProgramsOwn) {
    // toUtf8 turns CR and LF into the symbols they show; convert line by line as a converter would.
    std::string utf8;
    for (const auto& line : splitAtCrlf(standardLog())) utf8 += utf8Of(line) + "\r\n";
    std::string plain;
    for (const auto& line : splitAtCrlf(standardLog())) plain += plainCp866Of(line) + "\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        Encoding encoding;
    };
    const Case cases[] = {
        {"as the program writes it", standardLog(), Encoding::CodePage},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, Encoding::Utf8},
        {"UTF-8 without one", utf8, Encoding::Utf8},
        {"UTF-8 saved with LF line ends", withLfEndings(utf8), Encoding::Utf8},
        {"converted with the plain DOS code page", plain, Encoding::Utf8},
        {"the code page behind a byte-order mark", "\xEF\xBB\xBF" + standardLog(), Encoding::CodePage},
    };
    // The reading of the log as written is the yardstick: converting must change neither a field
    // nor a line number.
    const ReadLog original = readBytes(standardLog());
    for (const Case& c : cases) {
        const LogText text(c.bytes);
        for (std::size_t n = 0; n < text.lineCount(); ++n) ASSERT_EQ(text.encoding(n), c.encoding) << c.what << ", line " << n + 1;
        const ReadLog read = readRecords(text);
        EXPECT_TRUE(read.problems.empty()) << c.what;
        // Even the plain DOS page's symbols count as no loss: each of the seven stands for one
        // letter, so the Tatar letters can be put back.
        EXPECT_TRUE(read.lettersLost.empty()) << c.what;
        EXPECT_EQ(read.records, original.records) << c.what;
    }
}

// ---- each record in its own encoding ----

// Record r (from 0) of the standard log, its six lines in one encoding.
std::string recordIn(Encoding encoding, std::size_t r) {
    const std::vector<std::string> lines = splitAtCrlf(standardLog());
    std::string bytes;
    for (std::size_t n = 6 * r; n < 6 * r + 6; ++n) {
        switch (encoding) {
            case Encoding::CodePage: bytes += lines[n]; break;
            case Encoding::Utf8: bytes += utf8Of(lines[n]); break;
            // Goes through UTF-8, which savedAs starts from; Tatar letters that the target lacks
            // are lost here, unlike in the two cases above.
            default: bytes += savedAs(encoding, utf8Of(lines[n])); break;
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Builds the log record by record and, alongside, what reading it must give: the code page and
// UTF-8 leave a record as it was, while Windows-1251 and KOI8-R cost it its Tatar letters but not
// its place, and each such run is reported in lettersLost.
TEST(LogEncoding, EachRecordIsReadInItsOwnEncoding) {
    constexpr auto C = Encoding::CodePage;
    constexpr auto U = Encoding::Utf8;
    constexpr auto W = Encoding::Windows1251;
    constexpr auto K = Encoding::Koi8r;
    struct Case {
        const char* what;
        std::vector<Encoding> records;  // the encoding of each of the twelve records
        bool bom = false;               // a byte-order mark before the first
    };
    const std::vector<Case> cases = {
        {"converted to UTF-8 with a mark, put back, then appended to by the program", {U, U, U, U, U, U, U, U, C, C, C, C}, true},
        {"the same without the mark", {U, U, U, U, U, U, U, U, U, U, C, C}},
        {"converted and put back twice", {U, U, U, C, C, C, U, U, U, C, C, C}, true},
        {"re-saved as Windows-1251", {W, W, W, W, W, W, W, W, W, W, W, W}},
        {"re-saved as KOI8-R", {K, K, K, K, K, K, K, K, K, K, K, K}},
        {"re-saved as Windows-1251, then appended to by the program", {W, W, W, W, W, W, W, C, C, C, C, C}},
        {"converted, re-saved as Windows-1251, appended to, converted again", {U, U, U, U, W, W, W, W, W, C, C, C}, true},
    };
    const std::vector<Record> original = expectedRecords(standardSessions());
    for (const Case& c : cases) {
        std::string bytes = c.bom ? "\xEF\xBB\xBF" : "";
        std::vector<Record> expected = original;
        std::vector<LettersLost> lost;
        for (std::size_t r = 0; r < c.records.size(); ++r) {
            const Encoding encoding = c.records[r];
            bytes += recordIn(encoding, r);
            if (encoding != W && encoding != K) continue;
            expected[r].title = lettersLost(expected[r].title);
            expected[r].pupil = lettersLost(expected[r].pupil);
            if (lost.empty() || lost.back().encoding != encoding) lost.push_back({encoding, 0, 6 * r + 1});
            ++lost.back().records;
        }
        const LogText text(bytes);
        for (std::size_t n = 0; n < text.lineCount(); ++n) ASSERT_EQ(text.encoding(n), c.records[n / 6]) << c.what << ", line " << n + 1;
        const ReadLog read = readRecords(text);
        EXPECT_TRUE(read.problems.empty()) << c.what << ": " << (read.problems.empty() ? "" : read.problems[0].found);
        EXPECT_EQ(read.records, expected) << c.what;
        EXPECT_EQ(read.lettersLost, lost) << c.what;
    }
    // Without Tatar letters in the sessions lettersLost would change nothing, and the comparisons
    // above would prove nothing about loss.
    EXPECT_EQ(original[6].title, "Әдәбият: җырлар һәм өйрәнү") << "the sessions hold Tatar letters to lose";
    EXPECT_EQ(lettersLost(original[6].title), "?д?бият: ?ырлар ??м ?йр?н?");
}

// The line of a record that an editor broke, in each encoding, is shown as the teacher's editor shows
// it; a line that stands alone is judged alone.
TEST(LogEncoding, LinesOutsideRecordsAreReadInTheirOwnEncoding) {
    const std::string note = "тикшерелде, 12 март: Әлфия";
    const std::string bytes = recordIn(Encoding::CodePage, 0) + note + "\r\n" + platform::codepage::fromUtf8(note) +
                              "\r\n" + recordIn(Encoding::Utf8, 1);
    const ReadLog read = readBytes(bytes);
    EXPECT_EQ(read.records.size(), 2U);
    // Two stray lines in a row make one stretch, though their encodings differ; found quotes the
    // first.
    ASSERT_EQ(read.problems.size(), 1U);
    EXPECT_EQ(read.problems[0].kind, Kind::Stray);
    EXPECT_EQ(read.problems[0].firstLine, 7U);
    EXPECT_EQ(read.problems[0].lastLine, 8U);
    EXPECT_EQ(read.problems[0].found, note);
    const LogText text(bytes);
    EXPECT_EQ(text.line(7), note);
}

// Valid UTF-8 is not enough: plain ASCII stays with the code page, and so does text whose only
// bytes past ASCII happen to form one sequence of three. One invalid byte outweighs a good letter
// beside it.
TEST(LogEncoding, ARecordIsUtf8OnlyWhenItIsValidAndHoldsLetters) {
    struct Case {
        const char* what;
        std::string bytes;
        Encoding expected;
    };
    const Case cases[] = {
        {"plain ASCII: nothing to tell, both read the same", "plain ASCII\r\n", Encoding::CodePage},
        {"a Tatar letter in UTF-8", "ә", Encoding::Utf8},
        {"a record's words in the code page", std::string("Сезнең билгегез: 4"_cp), Encoding::CodePage},
        {"one byte that is not UTF-8", "ә\xF8", Encoding::CodePage},
        // E1 A0 AD is U+182D, valid UTF-8 of three bytes: code-page letters form no two-byte sequence.
        {"code-page text that happens to be valid UTF-8", std::string("Math сан"_cp), Encoding::CodePage},
        {"Russian text in Windows-1251", savedAs(Encoding::Windows1251, "Сезне? билгегез: 4, Сез  0 тапкыр ялгыштыгыз."),
         Encoding::Windows1251},
        {"the same in KOI8-R", savedAs(Encoding::Koi8r, "Сезне? билгегез: 4, Сез  0 тапкыр ялгыштыгыз."), Encoding::Koi8r},
    };
    for (const Case& c : cases) EXPECT_EQ(recordEncoding(c.bytes), c.expected) << c.what;
    // Every record the program writes, alone, is the code page.
    for (std::size_t r = 0; r < 12; ++r) EXPECT_EQ(recordEncoding(recordIn(Encoding::CodePage, r)), Encoding::CodePage) << r;
    // The first four have the bit pattern of lead and continuation bytes, so a check of the
    // pattern alone would let them through; the values they code are what rules them out.
    EXPECT_FALSE(isValidUtf8("\xC0\xAF")) << "overlong";
    EXPECT_FALSE(isValidUtf8("\xE0\x80\xAF")) << "overlong";
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")) << "a surrogate";
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80")) << "past U+10FFFF";
    EXPECT_FALSE(isValidUtf8("\xD3")) << "cut short";
    EXPECT_TRUE(isValidUtf8("Ә ә ө ү җ ң һ \xF0\x9F\x98\x80"));
}

// Random code-page Tatar in the titles and names: each record still reads in the code page.
TEST(LogEncoding, CodePageRecordsOfAnyTextStayInTheCodePage) {
    std::mt19937 random(20261224);  // fixed: the same texts on every run
    // Held as UTF-32 so that each index is one whole letter. The blank and the signs stand at the
    // end, which lets a count of leading entries choose between names and titles.
    const std::u32string letters = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюяәөүҗңһАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯӘ ,.-";
    const std::size_t nameLetters = letters.find(U' ');  // a name has no blanks or signs
    // Draws from the first entries of letters only, as many as from says: all of them for a title,
    // those before the blank for a name.
    const auto word = [&](std::size_t length, std::size_t from) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += platform::codepage::encodeUtf8(letters[random() % from]);
        return text;
    };
    for (int round = 0; round < 500; ++round) {
        const std::string title = word(1 + random() % 50, letters.size());
        const std::string pupil = word(1 + random() % 20, nameLetters);
        // Only the title and the name vary. The rest fits together: 1 mistake, mark 4 and 88 %
        // right is the case worked out above for 1 error of 8.
        const std::string record = std::string(60, '-') + "\r\n" + platform::codepage::fromUtf8(title) + "\r\n" +
                                   platform::codepage::fromUtf8(pupil + "  7нче класс укучысы") + "\r\n" +
                                   platform::codepage::fromUtf8("Сезнең билгегез: 4\r\nСез  1 тапкыр ялгыштыгыз.\r\nСез  88% эшне дөрес эшләдегез.\r\n");
        const ReadLog read = readBytes(record);
        ASSERT_EQ(read.records.size(), 1U) << title << " / " << pupil;
        EXPECT_EQ(read.records[0].title, title);
        EXPECT_EQ(read.records[0].pupil, pupil);
        // An entry here would mean that the record was taken for Windows-1251 or KOI8-R.
        EXPECT_TRUE(read.lettersLost.empty()) << title << " / " << pupil;
    }
}

// Control codes become visible symbols and the text after them stays: of the escape sequence an
// arrow and "[31m" are left, which a terminal just prints. C2 9B is well-formed UTF-8 for a C1
// control, yet becomes U+FFFD like an invalid byte.
TEST(LogEncoding, NothingInALogCanSteerTheTerminal) {
    // Escape, bell and a C1 control in a UTF-8 log; the same codes in a code-page log.
    EXPECT_EQ(displayText("a\x1b[31mb\x07\xC2\x9B", Encoding::Utf8), "a←[31mb•\xEF\xBF\xBD");
    EXPECT_EQ(displayText("a\x1b[31mb\x07", Encoding::CodePage), "a←[31mb•");
    EXPECT_EQ(displayText("\xFF\xFE", Encoding::Utf8), "\xEF\xBF\xBD\xEF\xBF\xBD") << "invalid bytes";
}

TEST(LogEncoding, LinesEndAtCrLfLfOrCr) {
    // CRLF is one line end, not two, and "four" counts as a line without any.
    const LogText text("one\r\ntwo\nthree\rfour");
    ASSERT_EQ(text.lineCount(), 4U);
    EXPECT_EQ(text.line(2), "three");
    EXPECT_EQ(text.line(3), "four");
    // A line end closes its line and opens no new one: two lines here, the second empty.
    EXPECT_EQ(LogText("one\r\n\r\n").lineCount(), 2U);
}

}  // namespace
}  // namespace teacher
