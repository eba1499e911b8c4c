// The verdict of belemchek-teacher check as a teacher meets it: the exit status (0 pupils see what the
// teacher wrote, 3 the program runs the bank but pupils will meet a problem, 1 the program refuses
// it, 2 the file cannot be read) and the first problem the report names, which must be the real cause:
// the line that moved every question after it, the encoding that spoils the letters. What does not
// hinder pupils comes after the problems, once for each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/bank_builder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"
#include "tests/teacher/resaved_log.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using testing_support::BankBuilder;
using testing_support::kAsUtf8;
using testing_support::kAsUtf8WithMark;
using testing_support::savedLines;
using testing_support::sourceTreeFile;


// Builds banks with one deliberate flaw, runs the command on each and checks the exit status and
// which problem is named first. The small helpers edit a correct bank by line number,
// verdictTable() pairs each edited bank with what must be reported, and one loop writes it, runs
// the command and compares. linesOf() cuts a report into lines without their line breaks, which
// firstProblemLine() and the later tests use to judge the order of findings. Two further tests
// look at one error among many harmless signs, and at the wording in Tatar and Russian. The
// expected line numbers depend on the layout of three header lines and seven lines a question.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    // The loop ends when start reaches the end of the text, so a final line break adds no empty
    // last line: "a\nb\n" gives two lines, and empty text gives none. Empty lines in the middle
    // are kept.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        // The last line has no line break; without this exit, end + 1 would wrap round to 0 and
        // the loop would start again.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// How the bank was saved is always the first line of the report; when that is no problem, the first
// problem is the line after it.
std::string firstProblemLine(const ProcessRun& run) {
    // A file that cannot be read leaves standard output empty and is explained on standard error,
    // so the message there counts as the first problem.
    const std::vector<std::string> lines = linesOf(run.out.empty() ? run.err : run.out);
    if (lines.empty()) return "";
    const std::string& first = lines.front();
    // These two beginnings mean that the encoding is no problem. A first line such as "this looks
    // like Windows-1251" matches neither and is returned itself, since there the encoding is the
    // cause.
    const bool plainEncoding = first.starts_with("test4.TXT: saved ") || first.starts_with("test4.TXT: only Latin letters");
    // For a bank without a problem the second line is "Nothing to fix.", which the table expects
    // in the same place. If the report has one line only, that line is returned.
    return plainEncoding && lines.size() > 1 ? lines[1] : first;
}

// Works on a copy, so the caller's bank stays usable for other cases. The new line gets the number
// at, and the old line of that number and all after it move down by one. The number runs from 1 to
// one past the last line: in a bank of 23 lines, 24 appends.
std::vector<std::string> inserted(std::vector<std::string> lines, std::size_t at, const std::string& line) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at - 1), line);  // at: its number in the file
    return lines;
}

// Takes out the line numbered at, from 1 to the last, and returns the copy; the lines behind it
// move up by one. When calls are nested, a number refers to the bank as the inner call left it.
std::vector<std::string> without(std::vector<std::string> lines, std::size_t at) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at - 1));
    return lines;
}

// Replaces one line and moves nothing, so the other line numbers hold. Unlike the two helpers
// above, it throws on a number outside the bank.
std::vector<std::string> with(std::vector<std::string> lines, std::size_t at, const std::string& line) {
    lines.at(at - 1) = line;
    return lines;
}

// Cyrillic text as an editor saves it in Windows-1251, which has no ә ө ү җ ң һ: they become "?".
std::string savedAsWindows1251(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    // Every line, the last one included, ends with a carriage return and a line feed.
    for (const std::string& line : utf8Lines) bytes += savedAs(Encoding::Windows1251, line) + "\r\n";
    return bytes;
}

// One bank and its expected report. The text in firstProblem need only begin the first problem's
// line, so a case can give as much of it as matters; each text in said may stand anywhere in the
// report, and most cases leave that list empty.
struct VerdictCase {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: test4.TXT is a folder
    int status;
    std::string firstProblem;
    std::vector<std::string> said{};
};

std::vector<VerdictCase> verdictTable() {
    const auto bank = BankBuilder("Тест").questions(3).toAsk(2).lines();  // records at lines 4-10, 11-17, 18-24
    // Five questions leave room for a shift that begins at question 2 and is undone in question 4,
    // with a question behind it that is back in its place.
    const auto five = BankBuilder("Тест").questions(5).toAsk(2).lines();
    std::vector<std::string> tatar = {"Татар теле", "3", "2"};
    for (int n = 1; n <= 3; ++n) {
        // The right answers come out as 2, 3 and 4, all valid, so the encoding is the only flaw.
        // The three questions share their texts, so the 24 lost letters expected below are 8 from
        // each.
        tatar.insert(tatar.end(), {std::to_string(n) + ". «Әни» сүзенең мәгънәсе нинди?", "Бер җавап сайлагыз", "мать",
                                   "өй, дом", "күл, озеро", "җир, земля", std::to_string(n % 4 + 1)});
    }
    // Questions that begin with their number, and answers that are numbers 1 to 4, hold lines that
    // look like right answers one line off: a single wrong right answer among them moves nothing.
    std::vector<std::string> numbered = bank;
    for (int n = 1; n <= 3; ++n) numbered[static_cast<std::size_t>(3 + 7 * (n - 1))] = std::to_string(n + 1) + ". Кайсы елга?";
    numbered[16] = "Идел";
    // The builder supplies the header only; the loop adds the questions, so that the answers can
    // be the plain numbers 1 to 4.
    std::vector<std::string> sums = BankBuilder("Исәп").total(3).toAsk(2).lines();
    for (int n = 1; n <= 3; ++n) sums.insert(sums.end(), {std::to_string(n) + " + 1 = ?", "", "1", "2", "3", "4", std::to_string(n + 1)});
    // Shared by the cases whose shift begins in question 2 of the three and is never undone.
    const std::string questions2To3 = "so questions 2 to 3 are read from the wrong lines and cannot be answered right.";

    return {
        {"a clean bank", savedLines(bank), 0, "Nothing to fix."},
        {"a blank line between questions", savedLines(inserted(bank, 11, "")), 3,
         "test4.TXT, line 11: the line is empty; a blank line between questions moves every line after it, " + questions2To3 +
             " Remove it."},
        {"a blank line before the first question, UTF-8", savedLines(inserted(bank, 4, " "), kAsUtf8), 3,
         "test4.TXT, line 4: the line is empty; a blank line between questions moves every line after it, so questions 1 to "
         "3 are read from the wrong lines and cannot be answered right. Remove it."},
        {"two blank lines before the last question", savedLines(inserted(inserted(bank, 18, ""), 18, "")), 3,
         "test4.TXT, lines 18–19: the lines are empty; blank lines between questions move every line after them, so question "
         "3 is read from the wrong lines and cannot be answered right. Remove them."},
        {"a line missing in a question, one more behind", savedLines(inserted(without(bank, 14), 24, "Кем?")), 3,
         "test4.TXT, lines 11–16: question 2 has only 6 lines instead of 7 (its second line or an answer is missing), and "
         "every line after it moves, " + questions2To3 + " Add what is missing (an empty line where the question has one "
         "line only)."},
        {"a right answer missing, one more line behind", savedLines(inserted(without(bank, 10), 24, "Кем?")), 3,
         "test4.TXT, lines 4–16: questions 1 to 2 have only 13 lines instead of 14 (a line is missing in one of them: a "
         "question's second line, an answer or the right answer's number), and every line after them moves, so questions "
         "1 to 3 are read from the wrong lines and cannot be answered right. Add what is missing."},
        {"a line missing in a question, none behind", savedLines(without(bank, 14)), 1,
         "test4.TXT, lines 11–16: question 2 has only 6 lines instead of 7",
         {"test4.TXT, lines 18–23: question 3 is cut short", "the program refuses this bank"}},
        {"a question's text on three lines", savedLines(inserted(bank, 13, "(өченче юл)")), 3,
         "test4.TXT, lines 11–18: question 2 takes 8 lines instead of 7 (is its text on three lines, or is an answer too "
         "many?), and every line after it moves, " + questions2To3 + " Remove what is too many."},
        {"an answer too many in a question of one line", savedLines(inserted(with(bank, 12, ""), 14, "Ока")), 3,
         "test4.TXT, lines 11–18: question 2 takes 8 lines instead of 7"},
        {"an empty line inside a question", savedLines(inserted(bank, 13, "")), 3,
         "test4.TXT, line 13: the line is empty, and with it question 2 takes 8 lines instead of 7; the empty line moves "
         "every line after it, " + questions2To3 + " Remove it."},
        {"a blank line, and a line missing further on that puts them back", savedLines(without(inserted(five, 11, ""), 29)), 3,
         "test4.TXT, line 11: the line is empty; a blank line between questions moves every line after it, " + questions2To3 +
             " Remove it.",
         {"test4.TXT, lines 26–31: question 4 has only 6 lines instead of 7 (its second line or an answer is missing), and "
          "every line after it moves, so the questions that follow are back in their places."}},
        {"a blank line and a title the screen cuts: the blank line first", savedLines(inserted(with(bank, 1, std::string(55, 'T')), 11, "")),
         3, "test4.TXT, line 11: the line is empty;", {"test4.TXT, line 1: the title has 55 characters;"}},
        {"a wrong right answer among numbered questions", savedLines(numbered), 3,
         "test4.TXT, line 17: this line should give the number of the right answer (1 to 4), but it reads “Идел”."},
        {"a wrong right answer among answers that are numbers", savedLines(with(sums, 17, "ч")), 3,
         "test4.TXT, line 17: this line should give the number of the right answer (1 to 4), but it reads “ч”."},
        {"a wrong right answer in the last question of numbers", savedLines(with(sums, 24, "ч")), 3,
         "test4.TXT, line 24: this line should give the number of the right answer (1 to 4), but it reads “ч”."},
        {"a question twice, an answer of it cut: in the order of the file",
         savedLines(with(with(with(bank, 11, bank[3]), 12, bank[4]), 13, std::string(45, 'a'))), 3,
         "test4.TXT, lines 11–12: question 2 is the same as question 1 (line 4)",
         {"(line 4): a test may ask it twice.\ntest4.TXT, line 13: answer 1 has 45 characters"}},
        {"Windows-1251", sourceTreeFile("tests/teacher/banks/russian-windows1251.txt"), 3, "test4.TXT: this looks like Windows-1251"},
        {"Windows-1251 that lost the Tatar letters", savedAsWindows1251(tatar), 3, "test4.TXT: this looks like Windows-1251",
         {"test4.TXT: 24 “?” stand inside words, the first on line 4: these are the Tatar letters ә ө ү җ ң һ, which "
          "Windows-1251 has no codes for, lost when the file was saved. Saving it again as UTF-8 cannot bring them back: "
          "type those letters again, or take the bank from an earlier copy."}},
        {"KOI8-R", sourceTreeFile("tests/teacher/banks/russian-koi8r.txt"), 3, "test4.TXT: this looks like KOI8-R"},
        // Without a Cyrillic letter, a sign no bank holds leaves the program nothing to tell UTF-8 by.
        {"a Latin bank in UTF-8 with a sign no bank holds",
         "Math\r\n1\r\n1\r\nx \u2264 5?\r\nyes or no\r\nyes\r\nno\r\nmaybe\r\nnever\r\n1\r\n", 3,
         "test4.TXT: this is UTF-8 without a byte-order mark, but it holds “≤” (line 4), a sign no question bank holds, "
         "and no Cyrillic letter."},
        {"a Tatar bank in UTF-8 with a sign no bank holds", savedLines(with(bank, 4, "x ≤ 5 булса?"), kAsUtf8), 3,
         "test4.TXT, line 4, column 3: the program's letters have no “≤”; it shows “?” instead."},
        {"a question numbered 5", savedLines(with(bank, 10, "5")), 3,
         "test4.TXT, line 10: the right answer's number is 5, but only answers 1 to 4 can be chosen: this question can never "
         "be answered right."},
        {"a right answer of 2.5", savedLines(with(bank, 10, "2.5")), 3,
         "test4.TXT, line 10: “2.5” is not a whole number; the program rounds it to 2."},
        {"a tab in an answer", savedLines(with(bank, 7, "Чулман\tелгасы")), 3,
         "test4.TXT, line 7, column 7: a tab, which the pupil's screen shows as the sign “○”. Put a space in its place."},
        {"a form feed in the title", savedLines(with(bank, 1, "Т\fест")), 3,
         "test4.TXT, line 1, column 2: an invisible control character, which the pupil's screen shows as the sign “♀”. "
         "Remove it."},
        {"a soft hyphen", savedLines(with(bank, 6, "Ид\u00ADел"), kAsUtf8), 3,
         "test4.TXT, line 6, column 3: a soft hyphen, which the program's letters lack; it shows “?” in its place."},
        {"a no-break space", savedLines(with(bank, 6, "Идел\u00A0елгасы"), kAsUtf8), 0, "Nothing to fix.",
         {"To note (these do not hinder pupils):\ntest4.TXT, line 6, column 5: a no-break space is read as an ordinary space.\n"}},
        {"no-break spaces on two lines", savedLines(with(with(bank, 6, "Идел\u00A0елгасы"), 7, "Чулман\u00A0елгасы"), kAsUtf8),
         0, "Nothing to fix.", {"\ntest4.TXT: a no-break space is read as an ordinary space (2 times: lines 6, 7).\n"}},
        {"capitals the program lacks", savedLines(with(bank, 1, "ӨЛКӘ ҮЗӘГЕ"), kAsUtf8), 0, "Nothing to fix.",
         {"\ntest4.TXT: the program's letters have no capital Ө Ү; it shows the small letters (2 times: line 1).\n"}},
        {"a fraction on line 3", savedLines(with(bank, 3, "2.5")), 0, "Nothing to fix.",
         {"\ntest4.TXT, line 3: “2.5” is not a whole number; the program rounds it to 2.\n"}},
        {"more to ask than the bank holds", savedLines(with(bank, 3, "4")), 1,
         "test4.TXT, line 3: a pupil is to answer 4 questions, but line 2 says the file holds only 3."},
        {"a folder in the bank's place", std::nullopt, 2,
         "“test4.TXT” is a folder, not a file. Give the file in it, for example "},
    };
}

TEST(CheckVerdict, NamesTheRealCauseFirstAndGivesItsStatus) {
    for (const VerdictCase& c : verdictTable()) {
        SCOPED_TRACE(c.what);
        // A new folder for each case: one case puts a folder under the bank's name, and a file
        // left from the case before would stand in its way.
        testing_support::TempDir folder;
        if (c.bytes) {
            folder.write("test4.TXT", *c.bytes);
        } else {
            fs::create_directory(folder / "test4.TXT");
        }
        const ProcessRun run = runTeacher({"check"}, folder.path());
        // Both streams are joined, because a refusal with status 2 is told on standard error and
        // the other reports on standard output.
        const std::string report = run.out + run.err;
        EXPECT_EQ(run.status, c.status) << report;
        EXPECT_TRUE(firstProblemLine(run).starts_with(c.firstProblem)) << "first problem: " << firstProblemLine(run) << "\nin:\n" << report;
        for (const std::string& said : c.said) EXPECT_NE(report.find(said), std::string::npos) << said << "\nin:\n" << report;
        // Holds for every case of the table: a sign has to be named by its look or in words, never
        // by its code.
        EXPECT_EQ(report.find("U+"), std::string::npos) << "a teacher knows no character codes:\n" << report;
    }
}

// Forty questions with typographic quotes in every one and one question whose right answer is 5: the
// error comes at once, and the quotes are told once.
TEST(CheckVerdict, OneRealErrorAmongManyQuotesComesFirst) {
    BankBuilder bank("«География» тесты");
    // The function is called with the number of each question and returns the one to store. It
    // gives each question a pair of quotes and a dash in its text, and a pair of quotes round its
    // first answer.
    bank.questions(40, [](int n) {
        testing_support::BankQuestion question = testing_support::numberedQuestion(n);
        question.text = "«" + question.text + "» — " + std::to_string(n);
        question.answers[0] = "“" + question.answers[0] + "”";
        if (n == 27) question.right = "5";
        return question;
    });
    bank.toAsk(10).saved(kAsUtf8WithMark);
    testing_support::TempDir folder;
    folder.write("test4.TXT", bank.bytes());
    const ProcessRun run = runTeacher({"check"}, folder.path());
    EXPECT_EQ(run.status, 3);
    const std::vector<std::string> report = linesOf(run.out);
    const std::string error = "test4.TXT, line 192: the right answer's number is 5, but only answers 1 to 4 can be chosen";
    const auto at = std::find_if(report.begin(), report.end(), [&](const std::string& line) { return line.starts_with(error); });
    // Must stop the test when the error is missing: at would then be the end of the report, and
    // its distance would say nothing about the error's place.
    ASSERT_NE(at, report.end()) << run.out;
    // Among the first five lines, the one on how the bank was saved included.
    EXPECT_LT(at - report.begin(), 5) << run.out;
    // Two quotes in the title and four in each of 40 questions make 162. The lines listed are the
    // title, then the text and first answer of each question: 4 and 6, then 11 and 13.
    EXPECT_NE(run.out.find("\ntest4.TXT: the program reads « » “ ” as the plain “\"” (162 times: lines 1, 4, 6, 11, 13 and others).\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\ntest4.TXT: the program reads — as the plain “-” (40 times: lines 4, 11, 18, 25, 32 and others).\n"),
              std::string::npos)
        << run.out;
    // Were each quote reported by itself, there would be more than a hundred lines; the limit
    // makes sure that they are gathered into one.
    EXPECT_LE(report.size(), 10u) << run.out;
}

TEST(CheckVerdict, SaysWhereTheLinesMovedInEachLanguage) {
    testing_support::TempDir folder;
    std::vector<std::string> lines = BankBuilder("Тест").questions(3).toAsk(2).lines();
    lines.insert(lines.begin() + 3, "");
    folder.write("test4.TXT", savedLines(lines));
    const std::pair<const char*, std::string> cases[] = {
        {"LANG=tt_RU.UTF-8",
         "test4.TXT, 4нче юл: юл буш; сораулар арасындагы буш юл аннан соңгы барлык юлларны күчерә, шуңа күрә 1–3нче "
         "сораулар үз юлларыннан укылмый, һәм аларга дөрес җавап биреп булмый. Аны бетерегез."},
        {"LANG=ru_RU.UTF-8",
         "test4.TXT, строка 4: строка пустая; пустая строка между вопросами сдвигает все строки после неё, поэтому вопросы "
         "с 1 по 3 читаются не из своих строк, и на них нельзя ответить верно. Удалите её."},
    };
    for (const auto& [env, line] : cases) {
        const ProcessRun run = runTeacher({"check"}, folder.path(), {env});
        EXPECT_EQ(run.status, 3) << env;
        const std::vector<std::string> report = linesOf(run.out);
        // Stops the test on a shorter report, since the next line reads the second entry.
        ASSERT_GE(report.size(), 2u) << run.out;
        // The whole line is compared, not just its beginning, so the advice at its end is checked
        // as well.
        EXPECT_EQ(report[1], line) << env;  // after how the bank was saved
    }
}

}  // namespace
}  // namespace teacher::testing
