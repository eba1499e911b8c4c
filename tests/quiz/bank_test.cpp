// The question bank on the simulated machine: the header checks of Checkbank, the record walk of
// Loadquestion, how number lines are read, and the two ways a bad bank ends the program.
#include "quiz/bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/layout.h"
#include "mouse/mouse.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/text/codepage.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/sim_run.h"
#include "tests/support/bank_builder.h"
#include "tests/support/program_folder.h"

namespace {

using namespace platform::literals;
using platform::codepage::fromUtf8;
using quiz::testing::RunResult;
using quiz::testing::runOnSim;
using testing_support::BankBuilder;
using testing_support::BankQuestion;
using testing_support::FileEncoding;
using testing_support::kAsUtf16Be;
using testing_support::kAsUtf16Le;
using testing_support::kAsUtf8;
using testing_support::kAsUtf8WithMark;
using testing_support::Mark;
using testing_support::numberedQuestion;
using testing_support::savedLines;
using testing_support::Saving;

// Question n of numberedQuestion with another right-answer line.
BankQuestion numberedQuestion(int n, std::string right) {
    BankQuestion question = numberedQuestion(n);
    question.right = std::move(right);
    return question;
}

// The question's lines in the code page, as the program holds them once read.
BankQuestion inCodepage(BankQuestion question) {
    for (std::string* line : {&question.text, &question.second, &question.right}) *line = fromUtf8(*line);
    for (std::string& answer : question.answers) answer = fromUtf8(answer);
    return question;
}

// n characters of Tatar text: one code-page byte each, two UTF-8 bytes to most of them.
std::string tatarText(std::size_t n) {
    const std::vector<std::string> letters = {"Ә", "ә", "ө", "ү", "җ", "ң", "һ", " ", "с", "ү", "з"};
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += letters[i % letters.size()];
    return text;
}

// What the simulated screen shows after the data error, as UTF-8: the message stands on the third
// row, below two empty ones.
const std::vector<std::string> kDataErrorLines = {"", "", "Oшибка в данных программы"};

// The program's own ending for a bad bank. It shares its exit status with the fatal stop, so the
// printed message and the four beeps are what tell the two apart.
void expectDataerror(const RunResult& r) {
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, platform::kExitFatal);
    EXPECT_EQ(r.printed, kDataErrorLines);
    EXPECT_EQ(r.beeps, 4);
}

// The ending for a file that cannot be read on: the platform message comes first on the screen and
// there is no beep.
void expectFatalStop(const RunResult& r, std::string_view message) {
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, platform::kExitFatal);
    // Guards the call of front() below, which needs at least one line.
    ASSERT_FALSE(r.printed.empty());
    EXPECT_EQ(r.printed.front(), message);
    EXPECT_EQ(r.beeps, 0) << "the fatal stop is not the data error";
}

// The call came back normally, wrote nothing on the screen and left no file open.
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

    void writeBank(std::string_view bytes) { folder.write(bank::kFileName, bytes); }
    void writeBank(const BankBuilder& bank) { writeBank(bank.bytes()); }
    RunResult run(const std::function<void()>& body) { return runOnSim(folder.path(), body); }
    RunResult checkbank() { return run(quiz::Checkbank); }
    RunResult loadquestion(int n) {
        return run([n] { quiz::Loadquestion(n); });
    }

    // The question Loadquestion kept, its lines as the code page holds them.
    static void expectQuestion(const BankQuestion& codepage, std::int16_t right) {
        const quiz::QuizState& state = quiz::quizState();
        EXPECT_EQ(state.question.line1, codepage.text);
        EXPECT_EQ(state.question.line2, codepage.second);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(state.texts[i], codepage.answers[i - 1]) << "answer " << i;
        EXPECT_EQ(state.question.correctAnswer, right);
    }

    testing_support::ProgramFolder folder{std::nullopt};
};

TEST_F(BankTest, GoodBankSetsTitleTotalAndNumberToAskAndSizesTheLists) {
    const std::string title = "Математика: кабатлау, бүлү \"5 нче класс\"";
    writeBank(BankBuilder(title).questions(3).toAsk(2));

    expectReturned(checkbank());
    const quiz::QuizState& state = quiz::quizState();
    EXPECT_EQ(state.testTitle, fromUtf8(title));
    EXPECT_EQ(state.questionTotal, 3);
    EXPECT_EQ(state.numberToAsk, 2);

    quiz::quizState().chosenQuestions = {9, 9, 9, 9, 9, 9, 9};
    quiz::createLists();
    EXPECT_EQ(state.chosenQuestions, (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_EQ(state.answerResults, (std::vector<std::int16_t>{0, 0, 0}));
}

// The question total and the number to ask against each other and against the records present.
struct HeaderCase {
    // A row with good set must return with the two numbers read; any other row must end in the
    // data error, and its last two fields are unused.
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
        {"total of letters", "өч", "1", 3, false},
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
        writeBank(BankBuilder("Тест").questions(c.records).total(c.total).toAsk(c.toAsk));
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
    const BankQuestion shortest = {"q", "q", {"a", "b", "c", "d"}, "1"};
    writeBank(BankBuilder("T").questions(32767, [&](int) { return shortest; }));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().questionTotal, 32767);
    EXPECT_EQ(quiz::quizState().numberToAsk, 32767);
}

TEST_F(BankTest, LoadquestionKeepsRecordN) {
    writeBank(BankBuilder("География").questions(5).total(3));
    expectReturned(checkbank());
    // Each call walks from the first record again, whatever the call before left.
    for (int n : {3, 1, 2}) {
        SCOPED_TRACE(n);
        expectReturned(loadquestion(n));
        expectQuestion(inCodepage(numberedQuestion(n)), static_cast<std::int16_t>(n % 4 + 1));
    }
}

TEST_F(BankTest, TitleAndQuestionLinesKeepFiftyCharactersAnswersStayWhole) {
    const BankQuestion question = {
        tatarText(60), tatarText(50), {tatarText(60), "  \"Казан\", Идел  ", "", "бер, ике; \"өч\""}, "2"};
    writeBank(BankBuilder(tatarText(51)).question(question));

    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, fromUtf8(tatarText(50)));
    expectReturned(loadquestion(1));
    BankQuestion expected = inCodepage(question);
    expected.text = fromUtf8(tatarText(50));
    expectQuestion(expected, 2);
    EXPECT_EQ(quiz::quizState().texts[1].size(), 60U);
}

TEST_F(BankTest, BytesOfAnyValueAreKeptInTexts) {
    using namespace std::string_literals;
    const std::string title = "A\0B\xFF\x01\x07"s;
    const BankQuestion question = {"\0\0\xFF"s, "\x1A\xFF\xFE"s, {"\xFF\0"s, "\t"s, "\x7F"s, "\xE0\xF2"s}, "1\0"s};
    writeBank(BankBuilder(title).question(question).asBytes());

    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, title);
    expectReturned(loadquestion(1));
    expectQuestion(question, 1);
}

TEST_F(BankTest, LastLineWithoutLineEndIsRead) {
    const BankQuestion second = numberedQuestion(2, "4");
    writeBank(BankBuilder("Тест").question(numberedQuestion(1)).question(second).saved(Saving{}.withLineEnd("\r\n", false)));
    expectReturned(checkbank());
    expectReturned(loadquestion(2));
    expectQuestion(inCodepage(second), 4);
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
        {"-2.5", -2},       {"+3", 3},          {"2,5", 2},         {"4 (дүртенче)", 4},
        {"0.04e2", 4},      {"өченче", 0},      {"", 0},            {"   ", 0},
        {"32767", 32767},   {"-32768", -32768}, {"-32768.5", -32768},
        {"32767.5", 0},     {"40000", 0},       {"-40000", 0},      {"1e10", 0},
        {"1e999", 0},       {"65539", 0},       {"-1e999", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE("correct-answer line \"" + c.line + "\"");
        quiz::resetQuizState();
        writeBank(BankBuilder("T").question(numberedQuestion(1, c.line)));

        expectReturned(checkbank());
        expectReturned(loadquestion(1));
        EXPECT_EQ(quiz::quizState().question.correctAnswer, c.value);
    }
}

TEST_F(BankTest, OnlyTheKeptRecordsCorrectAnswerIsConverted) {
    writeBank(BankBuilder("T").question(numberedQuestion(1, "40000")).question(numberedQuestion(2)).question(numberedQuestion(3)));
    expectReturned(checkbank());
    expectReturned(loadquestion(2));
    EXPECT_EQ(quiz::quizState().question.correctAnswer, 3);
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.correctAnswer, 0);
}

TEST_F(BankTest, MissingLineShiftsLaterRecords) {
    std::vector<std::string> lines = BankBuilder("T").questions(2).lines();
    lines.erase(lines.begin() + 3 + 5);  // answer 4 of record 1 is missing

    // With no line behind the announced records the walk ends inside the last one.
    writeBank(savedLines(lines));
    expectFatalStop(checkbank(), platform::kInputPastEnd);

    // One more line and the bank passes, every record after the gap one line off.
    lines.push_back("өстәмә юл");
    writeBank(savedLines(lines));
    expectReturned(checkbank());

    const BankQuestion first = inCodepage(numberedQuestion(1));
    const BankQuestion second = inCodepage(numberedQuestion(2));
    expectReturned(loadquestion(1));
    expectQuestion({first.text, first.second, {first.answers[0], first.answers[1], first.answers[2], first.right}, ""},
                   0);  // its correct-answer line is record 2's first question line
    expectReturned(loadquestion(2));
    expectQuestion({second.second, second.answers[0], {second.answers[1], second.answers[2], second.answers[3], second.right}, ""},
                   0);
}

TEST_F(BankTest, BankShortenedAfterCheckbank) {
    BankBuilder bank("T");
    bank.questions(3).total(3);
    writeBank(bank);
    expectReturned(checkbank());

    // Record 3 gone: the file ends where it should begin.
    writeBank(bank.firstQuestions(2));
    expectReturned(loadquestion(2));
    expectQuestion(inCodepage(numberedQuestion(2)), 3);
    expectDataerror(loadquestion(3));

    // Record 3 cut after its first line: the file operations stop the program.
    std::vector<std::string> cut = BankBuilder("T").questions(3).lines();
    cut.resize(cut.size() - 6);
    writeBank(savedLines(cut));
    expectFatalStop(loadquestion(3), platform::kInputPastEnd);
}

TEST_F(BankTest, UnreadableBanksStopWithThePlatformMessage) {
    // No bank at all.
    expectFatalStop(checkbank(), platform::kFileNotFound);
    expectFatalStop(loadquestion(1), platform::kFileNotFound);

    // A header of fewer than three lines.
    for (const auto& lines : std::vector<std::vector<std::string>>{{}, {"T"}, {"T", "1"}}) {
        SCOPED_TRACE(lines.size());
        writeBank(savedLines(lines));
        expectFatalStop(checkbank(), platform::kInputPastEnd);
    }
}

TEST_F(BankTest, HugeLineStopsWithAClearMessage) {
    writeBank(BankBuilder(std::string(1 << 20, 'x')).questions(1));
    const RunResult r = checkbank();
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, platform::kExitFatal);
    ASSERT_FALSE(r.printed.empty());
    EXPECT_EQ(r.printed.front(), "test4.TXT файлының 1 номерлы юлы артык озын (32767 байттан күбрәк).");
}

// ---- banks saved as UTF-8 ----

// The bank the tests of other encodings save in each of them: a Tatar title and the questions of
// numberedQuestion, all of them asked.
BankBuilder mathsBank(int questions) {
    BankBuilder bank("Математика: кабатлау, бүлү");
    bank.questions(questions);
    return bank;
}

TEST_F(BankTest, AUtf8BankReadsAsTheSameBankInTheCodePage) {
    BankBuilder bank = mathsBank(3);
    writeBank(bank);
    expectReturned(checkbank());
    const quiz::QuizState expectedHeader = quiz::quizState();
    std::vector<quiz::QuizState> expectedRecords;
    for (int n = 1; n <= 3; ++n) {
        expectReturned(loadquestion(n));
        expectedRecords.push_back(quiz::quizState());
    }

    struct Case {
        const char* what;
        Saving how;
    };
    for (const Case& c : {Case{"mark, CR LF", kAsUtf8WithMark}, Case{"mark, LF", kAsUtf8WithMark.withLineEnd("\n")},
                          Case{"mark, CR", kAsUtf8WithMark.withLineEnd("\r")}, Case{"CR LF", kAsUtf8},
                          Case{"LF", kAsUtf8.withLineEnd("\n")}, Case{"CR", kAsUtf8.withLineEnd("\r")},
                          Case{"mark, LF, no line end at the end", kAsUtf8WithMark.withLineEnd("\n", false)}}) {
        SCOPED_TRACE(c.what);
        quiz::resetQuizState();
        writeBank(bank.saved(c.how));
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
    const BankQuestion question = {tatarText(60), tatarText(50), {tatarText(60), "Идел", "Чулман", "Нократ"}, "1"};
    ASSERT_GT(tatarText(51).size(), 90u);
    writeBank(BankBuilder(tatarText(51)).question(question).saved(kAsUtf8WithMark));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, fromUtf8(tatarText(50)));
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, fromUtf8(tatarText(50)));
    EXPECT_EQ(quiz::quizState().question.line2, fromUtf8(tatarText(50)));
    EXPECT_EQ(quiz::quizState().texts[1], fromUtf8(tatarText(60)));

    // The cut is made in the code page: an ellipsis there is three characters.
    writeBank(BankBuilder(tatarText(48) + "…").question(question).saved(kAsUtf8));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, fromUtf8(tatarText(48)) + "..");
}

TEST_F(BankTest, AUtf8BanksLettersThatThePageLacks) {
    writeBank(BankBuilder("ӨЛФӘТ: «Казан» — башкала…")
                  .question({"\u0259ni h\u0259m \u0275zen",  // Latin look-alikes, and a Latin h that stays what it is
                             "Қазақ ұлы, Башҡорт",
                             {"Ү\u00A0Җ\u00A0Ң\u00A0Һ", "“1” ‘2’", "€", "\xFF"},
                             "\u00A02"})
                  .saved(kAsUtf8WithMark));
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, "өЛФӘТ: \"Казан\" - башкала..."_cp);
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, "әni hәm өzen"_cp);
    EXPECT_EQ(quiz::quizState().question.line2, "?аза? ?лы, Баш?орт"_cp);
    EXPECT_EQ(quiz::quizState().texts[1], "ү җ ң һ"_cp);
    EXPECT_EQ(quiz::quizState().texts[2], "\"1\" '2'");
    EXPECT_EQ(quiz::quizState().texts[3], "?");
    EXPECT_EQ(quiz::quizState().texts[4], "?") << "a byte that is not UTF-8, behind the mark";
    EXPECT_EQ(quiz::quizState().question.correctAnswer, 2);
}

TEST_F(BankTest, TheWholeFileDecidesItsEncodingLinesNeverReadIncluded) {
    const std::string title = "Тест — беренче";
    // The line behind the announced record is never read, but judged.
    const std::string bytes = BankBuilder(title).questions(1).line("артык юл").saved(kAsUtf8).bytes();
    writeBank(bytes);
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, "Тест - беренче"_cp);

    // One byte that is not UTF-8, at the very end, and the whole bank is read as the code page.
    writeBank(bytes + "\xFF");
    expectReturned(checkbank());
    EXPECT_EQ(quiz::quizState().testTitle, title) << "the UTF-8 bytes as they stand";
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, numberedQuestion(1).text.substr(0, 50)) << "50 bytes, as 50 code-page letters";
}

TEST_F(BankTest, LoadquestionJudgesTheBankAgain) {
    BankBuilder bank = mathsBank(2);
    writeBank(bank);
    expectReturned(checkbank());
    // Saved anew as UTF-8 after start-up, then back in the code page: each reading follows the file.
    writeBank(bank.saved(kAsUtf8WithMark.withLineEnd("\n")));
    expectReturned(loadquestion(2));
    EXPECT_EQ(quiz::quizState().question.line1, fromUtf8(numberedQuestion(2).text));
    writeBank(bank.saved(Saving{}));
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, fromUtf8(numberedQuestion(1).text));
}

TEST_F(BankTest, AUtf8BankEndingEarlyFailsAsACodePageOneDoes) {
    writeBank(mathsBank(2).total(3).toAsk(2).saved(kAsUtf8WithMark.withLineEnd("\n")));
    expectDataerror(checkbank());

    // The mark alone is one empty line: the header ends inside.
    writeBank(savedLines({}, kAsUtf8WithMark));
    expectFatalStop(checkbank(), platform::kInputPastEnd);
}

// ---- banks saved as UTF-16 ----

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
        writeBank(bytes);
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
    BankBuilder bank("ӨЙ ЭШЛӘРЕ: «Җәйге» сынау — " + tatarText(40));
    bank.questions(80, [](int n) {
        BankQuestion question = numberedQuestion(n);
        if (n == 1) {
            question.text = tatarText(60);
            question.second = "Қазақ ұлы, h\u0259m\u00A0…";
            question.answers[0] = tatarText(70);
        }
        if (n == 41) question.text = "😀 " + question.text;
        return question;
    });
    const BankReading expected = read(bank.saved(kAsUtf8WithMark).bytes());
    ASSERT_FALSE(expected.checked.ended);
    ASSERT_EQ(expected.records.size(), 80u);

    for (const FileEncoding encoding : {FileEncoding::Utf16Le, FileEncoding::Utf16Be}) {
        for (const bool mark : {true, false}) {
            for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
                SCOPED_TRACE(std::string(encoding == FileEncoding::Utf16Be ? "BE" : "LE") + (mark ? ", mark, " : ", no mark, ") +
                             testing::PrintToString(lineEnd));
                const std::string bytes =
                    bank.saved({.encoding = encoding, .mark = mark ? Mark::With : Mark::Without, .lineEnd = lineEnd}).bytes();
                ASSERT_GT(bytes.size(), 3 * 4096u);
                expectSame(read(bytes), expected);
            }
        }
    }
}

TEST_F(Utf16BankTest, StopsWhereAndAsTheSameBankSavedAsUtf8Stops) {
    const std::vector<std::string> good = mathsBank(2).lines();
    std::vector<std::string> tooFewRecords = good;
    tooFewRecords[1] = "3";
    std::vector<std::string> cutInARecord = good;
    cutInARecord.resize(3 + 7 + 4);
    std::vector<std::string> hugeLine = good;
    hugeLine[5] = std::string(platform::FileChannel::kMaxLineLength - 2, 'x') + "әә";
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // ended by CR LF
        bool lastLineEnd = true;
    };
    const Case cases[] = {
        {"the mark alone", {}},
        {"a header of two lines", {"Тест", "1"}},
        {"a header cut after its last line end", {"Тест", "1", "1\r"}, false},  // the last line ended by CR alone
        {"fewer records than announced", tooFewRecords},
        {"the file ends inside a record", cutInARecord},
        {"a line longer than the channel reads", hugeLine},
        {"the last line without its line end", good, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto saved = [&](const Saving& how) { return savedLines(c.lines, how.withLineEnd("\r\n", c.lastLineEnd)); };
        const BankReading expected = read(saved(kAsUtf8WithMark));
        for (const Saving& utf16 : {kAsUtf16Le, kAsUtf16Be}) expectSame(read(saved(utf16)), expected);
    }
    EXPECT_EQ(read(savedLines({}, kAsUtf16Le)).checked.printed.front(), platform::kInputPastEnd);
    EXPECT_EQ(read(savedLines(hugeLine, kAsUtf16Be)).checked.printed.front(),
              "test4.TXT файлының 6 номерлы юлы артык озын (32767 байттан күбрәк).");
}

TEST_F(Utf16BankTest, BrokenPiecesAndTabs) {
    // A surrogate without its partner and a last odd byte are one "?" each; a tab is a blank, as in a
    // UTF-8 bank, and stays code 9 in the code page.
    const Saving unmarkedUnended{.encoding = FileEncoding::Utf16Le, .mark = Mark::Without, .lastLineEnd = false};
    const std::string bytes = savedLines({"Тест", "1", "1", "а\tб"}, kAsUtf16Le) + "\x3D\xD8" +
                              savedLines({"x", "", "1", "2", "3", "1"}, unmarkedUnended) + "\x7F";
    const BankReading utf16Bank = read(bytes);
    ASSERT_FALSE(utf16Bank.checked.ended);
    ASSERT_EQ(utf16Bank.records.size(), 1u);
    EXPECT_EQ(utf16Bank.records[0].question.line1, "а б"_cp);
    EXPECT_EQ(utf16Bank.records[0].question.line2, "?x");
    EXPECT_EQ(utf16Bank.records[0].texts[1], "");
    EXPECT_EQ(utf16Bank.records[0].question.correctAnswer, 1) << "the correct-answer line \"1?\"";

    const BankQuestion tabbed = {"а\tб", "x", {"", "1", "2", "3"}, "1"};
    EXPECT_EQ(read(BankBuilder("Тест").question(tabbed).saved(kAsUtf8).bytes()).records.at(0).question.line1, "а б"_cp);
    writeBank(BankBuilder("Test").question(tabbed));
    expectReturned(loadquestion(1));
    EXPECT_EQ(quiz::quizState().question.line1, "а\tб"_cp) << "a code-page bank is read as it stands";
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
    EXPECT_EQ(fromUtf8(r.printed[2]),
              "\x4F\xE8\xA8\xA1\xAA\xA0 \xA2 \xA4\xA0\xAD\xAD\xEB\xE5 \xAF\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xEB");
}

}  // namespace
