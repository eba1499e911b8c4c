// The question bank on the simulated machine: the header checks of Checkbank, the record walk of
// Loadquestion, how number lines are read, and the two ways a bad bank ends the program.
#include "quiz/bank.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/layout.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/text/textencoding.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/sim_run.h"
#include "tests/support/utf16.h"

namespace {

using quiz::testing::crlfLines;
using quiz::testing::RunResult;
using quiz::testing::runOnSim;
using quiz::testing::TempFolder;

std::string cp(std::string_view utf8) { return platform::codepage::fromUtf8(utf8); }

struct Record {
    std::string line1, line2;
    std::array<std::string, 4> answers;
    std::string correct;
};

std::vector<std::string> lines(const Record& r) {
    return {r.line1, r.line2, r.answers[0], r.answers[1], r.answers[2], r.answers[3], r.correct};
}

// Record r of the sample banks: every line tells its record apart.
Record sampleRecord(int r) {
    const std::string n = std::to_string(r);
    return {cp("Сорау " + n + ": Казан кайсы елга буенда?"),
            cp("(" + n + " нче сорау)"),
            {cp("Идел " + n), cp("Чулман " + n), cp("Агыйдел " + n), cp("Нократ " + n)},
            std::to_string(r % 4 + 1)};
}

std::vector<std::string> bankLines(const std::string& title, const std::string& total, const std::string& toAsk,
                                   int records) {
    std::vector<std::string> all = {title, total, toAsk};
    for (int r = 1; r <= records; ++r) {
        for (auto& line : lines(sampleRecord(r))) all.push_back(line);
    }
    return all;
}

// n characters of Tatar text, one code-page byte each.
std::string tatarText(std::size_t n) {
    const std::string letters = cp("Әәөүҗңһ сүз");
    std::string text;
    while (text.size() < n) text += letters[text.size() % letters.size()];
    return text;
}

const std::vector<std::string> kDataErrorLines = {"", "", "Oшибка в данных программы"};

void expectDataerror(const RunResult& r) {
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, platform::kExitFatal);
    EXPECT_EQ(r.printed, kDataErrorLines);
    EXPECT_EQ(r.beeps, 4);
}

void expectFatalStop(const RunResult& r, std::string_view message) {
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, platform::kExitFatal);
    ASSERT_FALSE(r.printed.empty());
    EXPECT_EQ(r.printed.front(), message);
    EXPECT_EQ(r.beeps, 0) << "the fatal stop is not the data error";
}

void expectReturned(const RunResult& r) {
    EXPECT_FALSE(r.ended) << "ended with status " << r.status
                          << (r.printed.empty() ? std::string() : ", printing \"" + r.printed.back() + "\"");
    EXPECT_TRUE(r.printed.empty());
    EXPECT_FALSE(r.fileLeftOpen);
}

class BankTest : public ::testing::Test {
protected:
    void SetUp() override { quiz::resetQuizState(); }
    void TearDown() override { quiz::resetQuizState(); }

    void writeBank(const std::vector<std::string>& bankLines, bool lastLineEnd = true) {
        folder.write(bank::kFileName, crlfLines(bankLines, lastLineEnd));
    }
    RunResult run(const std::function<void()>& body) { return runOnSim(folder.path(), body); }
    RunResult checkbank() { return run(quiz::Checkbank); }
    RunResult loadquestion(int n) {
        return run([n] { quiz::Loadquestion(n); });
    }

    void expectRecord(const Record& expected, std::int16_t correct) {
        const quiz::QuizState& state = quiz::quizState();
        EXPECT_EQ(state.question.line1, expected.line1);
        EXPECT_EQ(state.question.line2, expected.line2);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(state.texts[i], expected.answers[i - 1]) << "answer " << i;
        EXPECT_EQ(state.question.correctAnswer, correct);
    }

    TempFolder folder;
};

TEST_F(BankTest, GoodBankSetsTitleTotalAndNumberToAskAndSizesTheLists) {
    const std::string title = cp("Математика: кабатлау, бүлү \"5 нче класс\"");
    writeBank(bankLines(title, "3", "2", 3));

    expectReturned(checkbank());
    const quiz::QuizState& state = quiz::quizState();
    EXPECT_EQ(state.testTitle, title);
    EXPECT_EQ(state.questionTotal, 3);
    EXPECT_EQ(state.numberToAsk, 2);

    quiz::quizState().chosenQuestions = {9, 9, 9, 9, 9, 9, 9};
    quiz::createLists();
    EXPECT_EQ(state.chosenQuestions, (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_EQ(state.answerResults, (std::vector<std::int16_t>{0, 0, 0}));
}

// The question total and the number to ask against each other and against the records present.
struct HeaderCase {
    const char* what;
    std::string total, toAsk;
    int records;
    bool good;
    std::int16_t total_read = 0, toAsk_read = 0;
};

TEST_F(BankTest, HeaderChecks) {
    const std::vector<HeaderCase> cases = {
        {"to ask equals the total", "4", "4", 4, true, 4, 4},
        {"one more to ask than the total, all its records there", "4", "5", 5, false},
        {"more records than the total", "2", "1", 5, true, 2, 1},
        {"fewer records than the total", "4", "2", 3, false},
        {"no record at all", "1", "1", 0, false},
        {"numbers rounded half to even", " 3.5", "2.5", 4, true, 4, 2},
        {"number lines with text behind the number", "3 сорау", "2 сорау", 3, true, 3, 2},
        {"total 0", "0", "0", 0, false},
        {"to ask 0", "3", "0", 3, false},
        {"total of letters", cp("өч"), "1", 3, false},
        {"empty line to ask", "3", "", 3, false},
        {"negative numbers", "-2", "-3", 0, false},
        {"total 40000", "40000", "1", 1, false},
        {"total -40000", "-40000", "-40000", 1, false},
        {"total 1e10", "1e10", "1", 1, false},
        {"total too large for a real", "1e999", "1", 1, false},
        {"total that wraps to 1 in 16 bits", "65537", "1", 1, false},
        {"to ask that wraps to 1 in 16 bits", "1", "-65535", 1, false},
        {"total that rounds past 32767", "32767.5", "1", 1, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        quiz::resetQuizState();
        writeBank(bankLines(cp("Тест"), c.total, c.toAsk, c.records));
        const RunResult r = checkbank();
        if (c.good) {
            expectReturned(r);
            EXPECT_EQ(quiz::quizState().questionTotal, c.total_read);
            EXPECT_EQ(quiz::quizState().numberToAsk, c.toAsk_read);
        } else {
            expectDataerror(r);
        }
    }
}

TEST_F(BankTest, LargestTotalIsAccepted) {
    std::vector<std::string> bank = {"T", "32767", "32767"};
    for (int r = 0; r < 32767; ++r) bank.insert(bank.end(), {"q", "q", "a", "b", "c", "d", "1"});
    writeBank(bank);
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().questionTotal, 32767);
    EXPECT_EQ(quiz::quizState().numberToAsk, 32767);
}

TEST_F(BankTest, LoadquestionKeepsRecordN) {
    writeBank(bankLines(cp("География"), "3", "3", 5));
    expectReturned(checkbank());
    // Each call walks from the first record again, whatever the call before left.
    for (int n : {3, 1, 2}) {
        SCOPED_TRACE(n);
        expectReturned(loadquestion(n));
        expectRecord(sampleRecord(n), static_cast<std::int16_t>(n % 4 + 1));
    }
}

TEST_F(BankTest, TitleAndQuestionLinesKeepFiftyCharactersAnswersStayWhole) {
    const std::string title = tatarText(51);
    Record record = {tatarText(60), tatarText(50),
                     {tatarText(60), cp("  \"Казан\", Идел  "), "", cp("бер, ике; \"өч\"")}, "2"};
    std::vector<std::string> bank = {title, "1", "1"};
    for (auto& line : lines(record)) bank.push_back(line);
    writeBank(bank);

    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, title.substr(0, 50));
    expectReturned(loadquestion(1));
    Record expected = record;
    expected.line1 = record.line1.substr(0, 50);
    expectRecord(expected, 2);
    EXPECT_EQ(quiz::quizState().texts[1].size(), 60U);
}

TEST_F(BankTest, BytesOfAnyValueAreKeptInTexts) {
    using namespace std::string_literals;
    const std::string title = "A\0B\xFF\x01\x07"s;
    Record record = {"\0\0\xFF"s, "\x1A\xFF\xFE"s, {"\xFF\0"s, "\t"s, "\x7F"s, "\xE0\xF2"s}, "1\0"s};
    std::vector<std::string> bank = {title, "1", "1"};
    for (auto& line : lines(record)) bank.push_back(line);
    writeBank(bank);

    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, title);
    expectReturned(loadquestion(1));
    expectRecord(record, 1);
}

TEST_F(BankTest, LastLineWithoutLineEndIsRead) {
    std::vector<std::string> bank = bankLines(cp("Тест"), "2", "2", 2);
    bank.back() = "4";
    writeBank(bank, /*lastLineEnd=*/false);
    expectReturned(checkbank());
    expectReturned(loadquestion(2));
    expectRecord(sampleRecord(2), 4);
}

// How the correct-answer line of a record reads; the record walk of Checkbank does not look at it.
struct NumberCase {
    std::string line;
    std::int16_t value;
};

// A number beyond 16 bits can match no answer, like any other outside 1 to 4: it reads as 0 instead of
// ending the test half way with the data error.
TEST_F(BankTest, CorrectAnswerLineReadsAsRoundedSixteenBitNumberAndOneBeyondMatchesNoAnswer) {
    const std::vector<NumberCase> cases = {
        {"3", 3},           {" 12", 12},        {"12.5", 12},       {"13.5", 14},
        {"-2.5", -2},       {"+3", 3},          {"2,5", 2},         {cp("4 (дүртенче)"), 4},
        {"0.04e2", 4},      {cp("өченче"), 0},  {"", 0},            {"   ", 0},
        {"32767", 32767},   {"-32768", -32768}, {"-32768.5", -32768},
        {"32767.5", 0},     {"40000", 0},       {"-40000", 0},      {"1e10", 0},
        {"1e999", 0},       {"65539", 0},       {"-1e999", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE("correct-answer line \"" + platform::codepage::toUtf8(c.line) + "\"");
        quiz::resetQuizState();
        Record record = sampleRecord(1);
        record.correct = c.line;
        std::vector<std::string> bank = {"T", "1", "1"};
        for (auto& line : lines(record)) bank.push_back(line);
        writeBank(bank);

        expectReturned(checkbank());
        expectReturned(loadquestion(1));
        EXPECT_EQ(quiz::quizState().question.correctAnswer, c.value);
    }
}

TEST_F(BankTest, OnlyTheKeptRecordsCorrectAnswerIsConverted) {
    std::vector<std::string> bank = bankLines("T", "3", "3", 3);
    bank[3 + 6] = "40000";  // record 1's correct-answer line
    writeBank(bank);
    expectReturned(checkbank());
    expectReturned(loadquestion(2));
    EXPECT_EQ(quiz::quizState().question.correctAnswer, 3);
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.correctAnswer, 0);
}

TEST_F(BankTest, MissingLineShiftsLaterRecords) {
    const Record first = sampleRecord(1);
    const Record second = sampleRecord(2);
    std::vector<std::string> bank = {"T", "2", "2"};
    std::vector<std::string> firstLines = lines(first);
    firstLines.erase(firstLines.begin() + 5);  // answer 4 of record 1 is missing
    bank.insert(bank.end(), firstLines.begin(), firstLines.end());
    for (auto& line : lines(second)) bank.push_back(line);

    // With no line behind the announced records the walk ends inside the last one.
    writeBank(bank);
    expectFatalStop(checkbank(), platform::kInputPastEnd);

    // One more line and the bank passes, every record after the gap one line off.
    bank.push_back(cp("өстәмә юл"));
    writeBank(bank);
    expectReturned(checkbank());

    expectReturned(loadquestion(1));
    expectRecord({first.line1, first.line2, {first.answers[0], first.answers[1], first.answers[2], first.correct}, ""},
                 0);  // its correct-answer line is record 2's first question line
    expectReturned(loadquestion(2));
    expectRecord({second.line2, second.answers[0], {second.answers[1], second.answers[2], second.answers[3], second.correct},
                  ""},
                 0);
}

TEST_F(BankTest, BankShortenedAfterCheckbank) {
    writeBank(bankLines("T", "3", "3", 3));
    expectReturned(checkbank());

    // Record 3 gone: the file ends where it should begin.
    writeBank(bankLines("T", "3", "3", 2));
    expectReturned(loadquestion(2));
    expectRecord(sampleRecord(2), 3);
    expectDataerror(loadquestion(3));

    // Record 3 cut after its first line: the file operations stop the program.
    std::vector<std::string> cut = bankLines("T", "3", "3", 3);
    cut.resize(cut.size() - 6);
    writeBank(cut);
    expectFatalStop(loadquestion(3), platform::kInputPastEnd);
}

TEST_F(BankTest, UnreadableBanksStopWithThePlatformMessage) {
    // No bank at all.
    expectFatalStop(checkbank(), platform::kFileNotFound);
    expectFatalStop(loadquestion(1), platform::kFileNotFound);

    // A header of fewer than three lines.
    for (const auto& bank : std::vector<std::vector<std::string>>{{}, {"T"}, {"T", "1"}}) {
        SCOPED_TRACE(bank.size());
        writeBank(bank);
        expectFatalStop(checkbank(), platform::kInputPastEnd);
    }
}

TEST_F(BankTest, HugeLineStopsWithAClearMessage) {
    std::vector<std::string> bank = bankLines("T", "1", "1", 1);
    bank[0] = std::string(1 << 20, 'x');
    writeBank(bank);
    const RunResult r = checkbank();
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, platform::kExitFatal);
    ASSERT_FALSE(r.printed.empty());
    EXPECT_EQ(r.printed.front(), "test4.TXT файлының 1 номерлы юлы артык озын (32767 байттан күбрәк).");
}

// ---- banks saved as UTF-8 ----

// The bank of bankLines in UTF-8: lines joined by lineEnd, behind the byte-order mark when asked.
std::string utf8Bank(const std::vector<std::string>& utf8Lines, std::string_view lineEnd, bool bom,
                     bool lastLineEnd = true) {
    std::string bytes = bom ? std::string(platform::codepage::kUtf8Bom) : "";
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        bytes += utf8Lines[i];
        if (i + 1 < utf8Lines.size() || lastLineEnd) bytes += lineEnd;
    }
    return bytes;
}

std::vector<std::string> utf8BankLines(int records) {
    std::vector<std::string> all = {"Математика: кабатлау, бүлү", std::to_string(records), std::to_string(records)};
    for (int r = 1; r <= records; ++r) {
        const std::string n = std::to_string(r);
        all.insert(all.end(), {"Сорау " + n + ": Казан кайсы елга буенда?", "(" + n + " нче сорау)", "Идел " + n,
                               "Чулман " + n, "Агыйдел " + n, "Нократ " + n, std::to_string(r % 4 + 1)});
    }
    return all;
}

std::vector<std::string> codepageLines(const std::vector<std::string>& utf8Lines) {
    std::vector<std::string> out;
    for (const auto& line : utf8Lines) out.push_back(cp(line));
    return out;
}

// n characters of Tatar text in UTF-8, two or more bytes to most of them.
std::string tatarUtf8(std::size_t n) {
    const std::vector<std::string> letters = {"Ә", "ә", "ө", "ү", "җ", "ң", "һ", " ", "с", "ү", "з"};
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += letters[i % letters.size()];
    return text;
}

TEST_F(BankTest, AUtf8BankReadsAsTheSameBankInTheCodePage) {
    const std::vector<std::string> lines = utf8BankLines(3);
    writeBank(codepageLines(lines));
    expectReturned(checkbank());
    const quiz::QuizState expectedHeader = quiz::quizState();
    std::vector<quiz::QuizState> expectedRecords;
    for (int n = 1; n <= 3; ++n) {
        expectReturned(loadquestion(n));
        expectedRecords.push_back(quiz::quizState());
    }

    struct Case {
        const char* what;
        const char* lineEnd;
        bool bom;
        bool lastLineEnd = true;
    };
    for (const Case& c : {Case{"mark, CR LF", "\r\n", true}, Case{"mark, LF", "\n", true}, Case{"mark, CR", "\r", true},
                          Case{"CR LF", "\r\n", false}, Case{"LF", "\n", false}, Case{"CR", "\r", false},
                          Case{"mark, LF, no line end at the end", "\n", true, false}}) {
        SCOPED_TRACE(c.what);
        quiz::resetQuizState();
        folder.write(bank::kFileName, utf8Bank(lines, c.lineEnd, c.bom, c.lastLineEnd));
        expectReturned(checkbank());
        EXPECT_EQ(quiz::quizState().testTitle, expectedHeader.testTitle);
        EXPECT_EQ(quiz::quizState().questionTotal, 3);
        EXPECT_EQ(quiz::quizState().numberToAsk, 3);
        for (int n : {3, 1, 2}) {
            SCOPED_TRACE(n);
            expectReturned(loadquestion(n));
            const quiz::QuizState& expected = expectedRecords[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(quiz::quizState().question.line1, expected.question.line1);
            EXPECT_EQ(quiz::quizState().question.line2, expected.question.line2);
            EXPECT_EQ(quiz::quizState().texts, expected.texts);
            EXPECT_EQ(quiz::quizState().question.correctAnswer, expected.question.correctAnswer);
        }
    }
}

TEST_F(BankTest, AUtf8BanksCutsCountCharactersNotBytes) {
    // 51 characters of the title, 60 of a question line and of an answer, each in about twice as many
    // bytes; the cut falls where it falls in the same bank in the code page.
    const std::vector<std::string> lines = {tatarUtf8(51), "1", "1", tatarUtf8(60), tatarUtf8(50),
                                            tatarUtf8(60), "Идел", "Чулман", "Нократ", "1"};
    ASSERT_GT(lines[0].size(), 90u);
    folder.write(bank::kFileName, utf8Bank(lines, "\r\n", true));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, cp(tatarUtf8(50)));
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, cp(tatarUtf8(50)));
    EXPECT_EQ(quiz::quizState().question.line2, cp(tatarUtf8(50)));
    EXPECT_EQ(quiz::quizState().texts[1], cp(tatarUtf8(60)));

    // The cut is made in the code page: an ellipsis there is three characters.
    std::vector<std::string> ellipsis = lines;
    ellipsis[0] = tatarUtf8(48) + "…";
    folder.write(bank::kFileName, utf8Bank(ellipsis, "\r\n", false));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, cp(tatarUtf8(48)) + "..");
}

TEST_F(BankTest, AUtf8BanksLettersThatThePageLacks) {
    const std::vector<std::string> lines = {
        "ӨЛФӘТ: «Казан» — башкала…", "1", "1",
        "\u0259ni h\u0259m \u0275zen",  // Latin look-alikes, and a Latin h that stays what it is
        "Қазақ ұлы, Башҡорт", "Ү\u00A0Җ\u00A0Ң\u00A0Һ", "“1” ‘2’", "€", "\xFF", "\u00A02"};
    folder.write(bank::kFileName, utf8Bank(lines, "\r\n", true));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, cp("өЛФӘТ: \"Казан\" - башкала..."));
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, cp("әni hәm өzen"));
    EXPECT_EQ(quiz::quizState().question.line2, cp("?аза? ?лы, Баш?орт"));
    EXPECT_EQ(quiz::quizState().texts[1], cp("ү җ ң һ"));
    EXPECT_EQ(quiz::quizState().texts[2], "\"1\" '2'");
    EXPECT_EQ(quiz::quizState().texts[3], "?");
    EXPECT_EQ(quiz::quizState().texts[4], "?") << "a byte that is not UTF-8, behind the mark";
    EXPECT_EQ(quiz::quizState().question.correctAnswer, 2);
}

TEST_F(BankTest, TheWholeFileDecidesItsEncodingLinesNeverReadIncluded) {
    std::vector<std::string> lines = utf8BankLines(1);
    lines[0] = "Тест — беренче";
    lines.push_back("артык юл");  // behind the announced record: never read, but judged
    const std::string bytes = utf8Bank(lines, "\r\n", false);
    folder.write(bank::kFileName, bytes);
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, cp("Тест - беренче"));

    // One byte that is not UTF-8, at the very end, and the whole bank is read as the code page.
    folder.write(bank::kFileName, bytes + "\xFF");
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, lines[0]) << "the UTF-8 bytes as they stand";
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, lines[3].substr(0, 50)) << "50 bytes, as 50 code-page letters";
}

TEST_F(BankTest, LoadquestionJudgesTheBankAgain) {
    const std::vector<std::string> lines = utf8BankLines(2);
    writeBank(codepageLines(lines));
    expectReturned(checkbank());
    // Saved anew as UTF-8 after start-up, then back in the code page: each reading follows the file.
    folder.write(bank::kFileName, utf8Bank(lines, "\n", true));
    expectReturned(loadquestion(2));
    EXPECT_EQ(quiz::quizState().question.line1, cp(lines[3 + 7]));
    writeBank(codepageLines(lines));
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, cp(lines[3]));
}

TEST_F(BankTest, AUtf8BankEndingEarlyFailsAsACodePageOneDoes) {
    std::vector<std::string> lines = utf8BankLines(2);
    lines[1] = "3";
    folder.write(bank::kFileName, utf8Bank(lines, "\n", true));
    expectDataerror(checkbank());

    // The mark alone is one empty line: the header ends inside.
    folder.write(bank::kFileName, std::string(platform::codepage::kUtf8Bom));
    expectFatalStop(checkbank(), platform::kInputPastEnd);
}

// ---- banks saved as UTF-16 ----

using testing_support::utf16;
using testing_support::Utf16Order;

// What Checkbank and Loadquestion of every record leave, or how the first of them ended.
struct BankReading {
    RunResult checked;
    quiz::QuizState header;
    std::vector<quiz::QuizState> records;
};

class Utf16BankTest : public BankTest {
protected:
    BankReading read(const std::string& bytes) {
        quiz::resetQuizState();
        folder.write(bank::kFileName, bytes);
        BankReading reading;
        reading.checked = checkbank();
        reading.header = quiz::quizState();
        if (reading.checked.ended) return reading;
        for (int n = 1; n <= reading.header.questionTotal; ++n) {
            expectReturned(loadquestion(n));
            reading.records.push_back(quiz::quizState());
        }
        return reading;
    }

    static void expectSame(const BankReading& got, const BankReading& expected) {
        EXPECT_EQ(got.checked.ended, expected.checked.ended);
        EXPECT_EQ(got.checked.printed, expected.checked.printed);
        EXPECT_EQ(got.header.testTitle, expected.header.testTitle);
        EXPECT_EQ(got.header.questionTotal, expected.header.questionTotal);
        EXPECT_EQ(got.header.numberToAsk, expected.header.numberToAsk);
        ASSERT_EQ(got.records.size(), expected.records.size());
        for (std::size_t i = 0; i < got.records.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(got.records[i].question.line1, expected.records[i].question.line1);
            EXPECT_EQ(got.records[i].question.line2, expected.records[i].question.line2);
            EXPECT_EQ(got.records[i].texts, expected.records[i].texts);
            EXPECT_EQ(got.records[i].question.correctAnswer, expected.records[i].question.correctAnswer);
        }
    }
};

TEST_F(Utf16BankTest, ReadsAsTheSameBankSavedAsUtf8) {
    // Long lines to be cut, letters the page lacks, and records enough for many blocks of the file;
    // a character that no bank holds far enough behind the first block for a bank without a mark to
    // be taken for UTF-16 still.
    std::vector<std::string> lines = utf8BankLines(80);
    lines[0] = "ӨЙ ЭШЛӘРЕ: «Җәйге» сынау — " + tatarUtf8(40);
    lines[3] = tatarUtf8(60);
    lines[3 + 7 * 40] = "😀 " + lines[3 + 7 * 40];
    lines[4] = "Қазақ ұлы, h\u0259m\u00A0…";
    lines[5] = tatarUtf8(70);
    const BankReading expected = read(utf8Bank(lines, "\r\n", true));
    ASSERT_FALSE(expected.checked.ended);
    ASSERT_EQ(expected.records.size(), 80u);

    for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
        for (const bool mark : {true, false}) {
            for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
                SCOPED_TRACE(std::string(order == Utf16Order::BigEndian ? "BE" : "LE") + (mark ? ", mark, " : ", no mark, ") +
                             testing::PrintToString(lineEnd));
                const std::string bytes = utf16(utf8Bank(lines, lineEnd, false), order, mark);
                ASSERT_GT(bytes.size(), 3 * 4096u);
                expectSame(read(bytes), expected);
            }
        }
    }
}

TEST_F(Utf16BankTest, StopsWhereAndAsTheSameBankSavedAsUtf8Stops) {
    const std::vector<std::string> good = utf8BankLines(2);
    std::vector<std::string> tooFewRecords = good;
    tooFewRecords[1] = "3";
    std::vector<std::string> cutInARecord = good;
    cutInARecord.resize(3 + 7 + 4);
    std::vector<std::string> hugeLine = good;
    hugeLine[5] = std::string(platform::FileChannel::kMaxLineLength - 2, 'x') + "әә";
    struct Case {
        const char* what;
        std::string utf8;
    };
    const Case cases[] = {
        {"the mark alone", ""},
        {"a header of two lines", "Тест\r\n1\r\n"},
        {"a header cut after its last line end", "Тест\r\n1\r\n1\r"},
        {"fewer records than announced", utf8Bank(tooFewRecords, "\r\n", false)},
        {"the file ends inside a record", utf8Bank(cutInARecord, "\r\n", false)},
        {"a line longer than the channel reads", utf8Bank(hugeLine, "\r\n", false)},
        {"the last line without its line end", utf8Bank(good, "\r\n", false, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BankReading expected = read(std::string(platform::codepage::kUtf8Bom) + c.utf8);
        for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
            expectSame(read(utf16(c.utf8, order)), expected);
        }
    }
    EXPECT_EQ(read(utf16("", Utf16Order::LittleEndian)).checked.printed.front(), platform::kInputPastEnd);
    EXPECT_EQ(read(utf16(utf8Bank(hugeLine, "\r\n", false), Utf16Order::BigEndian)).checked.printed.front(),
              "test4.TXT файлының 6 номерлы юлы артык озын (32767 байттан күбрәк).");
}

TEST_F(Utf16BankTest, BrokenPiecesAndTabs) {
    // A surrogate without its partner and a last odd byte are one "?" each; a tab is a blank, as in a
    // UTF-8 bank, and stays code 9 in the code page.
    const std::string head = utf16("Тест\r\n1\r\n1\r\nа\tб\r\n", Utf16Order::LittleEndian);
    const std::string bytes = head + "\x3D\xD8" + utf16("x\r\n\r\n1\r\n2\r\n3\r\n1", Utf16Order::LittleEndian, false) + "\x7F";
    const BankReading utf16Bank = read(bytes);
    ASSERT_FALSE(utf16Bank.checked.ended);
    ASSERT_EQ(utf16Bank.records.size(), 1u);
    EXPECT_EQ(utf16Bank.records[0].question.line1, cp("а б"));
    EXPECT_EQ(utf16Bank.records[0].question.line2, "?x");
    EXPECT_EQ(utf16Bank.records[0].texts[1], "");
    EXPECT_EQ(utf16Bank.records[0].question.correctAnswer, 1) << "the correct-answer line \"1?\"";

    EXPECT_EQ(read(utf8Bank({"Тест", "1", "1", "а\tб", "x", "", "1", "2", "3", "1"}, "\r\n", false)).records.at(0).question.line1,
              cp("а б"));
    writeBank({"Test", "1", "1", cp("а\tб"), "x", "", "1", "2", "3", "1"});
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, cp("а\tб")) << "a code-page bank is read as it stands";
}

TEST_F(BankTest, DataerrorClearsTheScreenHidesTheMouseAndRingsFourTimes) {
    bool cursorWasShown = false;
    const RunResult r = runOnSim(
        folder.path(),
        [&] {
            platform::Fillbox(0, 0, 639, 479, 4);
            mouse::Mouseinit();
            cursorWasShown = platform::machine().mouse.cursorVisible();
            quiz::Dataerror();
        },
        [](platform::Machine& m) {
            EXPECT_FALSE(m.mouse.cursorVisible());
            // Only the message on the third text row (pixel rows 32-47) is lit, in colour 15.
            bool messageLit = false;
            for (int y = 0; y < platform::kScreenHeight; ++y) {
                for (int x = 0; x < platform::kScreenWidth; ++x) {
                    const auto colour = m.screen.pixel(x, y);
                    if (colour == 0) continue;
                    ASSERT_TRUE(y >= 32 && y < 48 && colour == 15) << "pixel (" << x << ", " << y << ")";
                    messageLit = true;
                }
            }
            EXPECT_TRUE(messageLit);
        });
    EXPECT_TRUE(cursorWasShown);
    expectDataerror(r);

    // The first letter is the Latin O (4Fh); the rest is Cyrillic in the code page.
    ASSERT_EQ(r.printed.size(), 3U);
    EXPECT_EQ(platform::codepage::fromUtf8(r.printed[2]),
              "\x4F\xE8\xA8\xA1\xAA\xA0 \xA2 \xA4\xA0\xAD\xAD\xEB\xE5 \xAF\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xEB");
}

}  // namespace
