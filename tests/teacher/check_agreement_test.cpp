// belemchek-teacher check and the program judge every bank of a table alike: the tool's exit status
// (3 where the program runs a bank but pupils will meet a problem the tool names) against the
// program's own on the simulated machine (belemchek-sim from start-up to the main menu
// and out, and Checkbank with Loadquestion of every record in this process), the program's message
// against the one the tool says it shows, and the lines each problem is named at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "quiz/bank.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/sim_run.h"
#include "tests/support/bank_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using testing_support::BankBuilder;
using testing_support::kAsUtf16Be;
using testing_support::kAsUtf16Le;
using testing_support::kAsUtf8;
using testing_support::kAsUtf8WithMark;
using testing_support::savedLines;
using testing_support::sourceTreeFile;

// How the program takes a bank.
enum class Program {
    Runs,              // the title screen, the menu, and out with status 0
    RunsWithProblems,  // the same, but pupils will meet a problem the tool names
    Dataerror,         // "Oшибка в данных программы" at start-up, status 1
    Stops,      // the platform's fatal stop at start-up, status 1
};

// One row of the table: a bank, what the program does with it, and what the tool must say about
// it. The outcome in `program` settles both exit statuses and which verdict the report must end
// in.
struct BankCase {
    // Names the row in a failure's trace, since all rows run in one test.
    const char* what;
    // The file exactly as saved, line ends and any mark included. A std::string can hold the zero
    // bytes that UTF-16 text is full of.
    std::string bytes;
    Program program;
    // Each text is looked for anywhere in the tool's standard output, so their order here does not
    // matter and the report may say more than is listed.
    std::vector<std::string> named;  // what the tool's report must say, places included
};


// Works on its own copy, so calls can be nested to change several lines of one bank while the
// caller's lines stay as they were. A number outside the file makes lines.at throw instead of
// spoiling the bank silently.
std::vector<std::string> withLine(std::vector<std::string> lines, std::size_t at, const std::string& line) {
    lines.at(at - 1) = line;  // at: the line's number in the file
    return lines;
}

// Every later line moves up by one, which is what shifts the questions behind the gap. `at` counts
// from 1 and must be a line that exists, as erase does not check it.
std::vector<std::string> withoutLine(std::vector<std::string> lines, std::size_t at) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at - 1));
    return lines;
}

// The sample bank's lines as UTF-8.
std::vector<std::string> sampleLines() { return BankBuilder::read(sourceTreeFile("data/test4.TXT")).lines(); }

// n small Tatar letters, two bytes each in UTF-8 and one unit each in UTF-16.
std::string tatarWord(std::size_t n) {
    // Letters and bytes part here. The UTF-16 row with an overlong line sets 20000 "x" and 10000
    // of these: 30000 characters, fewer than the 32767 the report names, but 20000 + 2 * 10000 =
    // 40000 bytes as UTF-8.
    std::string word;
    for (std::size_t i = 0; i < n; ++i) word += "ә";
    return word;
}

std::vector<BankCase> bankTable() {
    const auto bank = BankBuilder("Тест").questions(3).toAsk(2).lines();  // records at lines 4-10, 11-17, 18-24
    // A title five characters over the 50 that the program keeps, so the report must quote exactly
    // “TTTTT” as dropped.
    std::vector<std::string> texts = BankBuilder(std::string(55, 'T')).questions(2).lines();
    texts[3] = "Сорау: " + std::string(53, 'q');                            // line 4: 60 characters
    // The lead-in has 8 characters, and 8 + 37 = 45, five more than the 40 an answer may show.
    texts[6] = "Чулман: " + std::string(37, 'a');                           // line 7, answer 2: 45 characters
    // Spaces alone, not a line of no length: the tool must count such an answer as empty too.
    texts[7] = "   ";                                                       // line 8: answer 3 empty
    for (int i = 0; i < 2; ++i) texts[10 + static_cast<std::size_t>(i)] = texts[3 + static_cast<std::size_t>(i)];  // question 2 = question 1
    std::vector<std::string> shifted = withoutLine(BankBuilder("Т").questions(2).lines(), 9);  // answer 4 of question 1 missing
    // The same gap with one line added at the end: there are 17 lines again, so the program finds
    // all it reads and runs, though from question 1 on the lines are not the ones meant. The pair
    // shows that one mistake can have either outcome.
    std::vector<std::string> shiftedWithMore = shifted;
    shiftedWithMore.push_back("артык юл");
    std::vector<std::string> blankBetween = bank;
    blankBetween.insert(blankBetween.begin() + 10, "");  // a blank line 11, between questions 1 and 2
    std::vector<std::string> tabbed = withLine(bank, 6, "Идел\tелгасы");

    return {
        // ---- banks the program runs ----
        {"the sample bank, in the code page", sourceTreeFile("data/test4.TXT"), Program::Runs,
         {"saved in the program's DOS code page", "Nothing to fix.", "each test asks 10 of its 14 questions."}},
        {"the sample bank as UTF-8 with the mark", savedLines(sampleLines(), kAsUtf8WithMark), Program::Runs,
         {"saved as UTF-8 with a byte-order mark", "Nothing to fix.", "each test asks 10 of its 14 questions."}},
        {"UTF-8 without the mark, LF", savedLines(bank, kAsUtf8.withLineEnd("\n")), Program::Runs,
         {"saved as UTF-8 (without a byte-order mark)", "each test asks 2 of its 3 questions."}},
        {"UTF-8, CR line ends, the last line without one", savedLines(bank, kAsUtf8.withLineEnd("\r", false)), Program::Runs,
         {"each test asks 2 of its 3 questions."}},
        {"the sample bank as Notepad's Unicode", savedLines(sampleLines(), kAsUtf16Le), Program::Runs,
         {"saved as Unicode (UTF-16 LE, the encoding Windows Notepad calls “Unicode”)", "Nothing to fix.",
          "each test asks 10 of its 14 questions."}},
        {"UTF-16 BE, LF, a tab and letters the page lacks",
         savedLines(withLine(withLine(bank, 1, "Тест:\tӨ"), 5, "Қазақ"), kAsUtf16Be.withLineEnd("\n")), Program::RunsWithProblems,
         {"saved as Unicode (UTF-16 BE, the encoding Windows Notepad calls “Unicode big endian”)",
          "test4.TXT, line 1, column 6: a tab is read as an ordinary space.",
          "test4.TXT, line 1, column 7: the program's letters have no capital “Ө”; it shows the small “ө”.",
          "test4.TXT, line 5, column 1: the program's letters have no “Қ”; it shows “?” instead."}},
        {"to ask equals the total", BankBuilder("Т").questions(3).bytes(), Program::Runs, {"Nothing to fix."}},
        {"more questions than the total", BankBuilder("Т").questions(4).total(2).toAsk(1).bytes(), Program::RunsWithProblems,
         {"test4.TXT, lines 18–31: these lines come after the 2 questions that line 2 announces and hold 2 more "
          "questions; the program never reads them. To use them too, write 4 on line 2."}},
        {"a line behind the last question", savedLines(withLine(BankBuilder("Т").questions(2).total(1).lines(), 11, "Кем?")), Program::RunsWithProblems,
         {"test4.TXT, lines 11–17: these lines come after the 1 question that line 2 announces and hold 1 more question"}},
        {"right answers that can never be chosen",
         savedLines(withLine(withLine(withLine(bank, 10, "5"), 17, "40000"), 24, "Идел")), Program::RunsWithProblems,
         {"test4.TXT, line 10: the right answer's number is 5, but only answers 1 to 4 can be chosen",
          "test4.TXT, line 17: the right answer's number “40000” is too large; the program reads it as 0",
          "test4.TXT, line 24: this line should give the number of the right answer (1 to 4), but it reads “Идел”."}},
        {"header numbers with words behind and a fraction", savedLines(withLine(withLine(bank, 2, "3 сорау"), 3, "2.5")),
         Program::Runs,
         {"To note (these do not hinder pupils):\ntest4.TXT, line 3: “2.5” is not a whole number; the program rounds it to 2.",
          "each test asks 2 of its 3 questions."}},
        {"texts the screen cuts, an empty answer, a question twice", savedLines(texts, kAsUtf8), Program::RunsWithProblems,
         {"test4.TXT, line 1: the title has 55 characters; the program keeps the first 50 and drops “TTTTT”.",
          "test4.TXT, line 4: the question line has 60 characters; the screen shows the first 50 and drops “qqqqqqqqqq”.",
          "test4.TXT, line 7: answer 2 has 45 characters; the screen shows the first 40, without “aaaaa”.",
          "test4.TXT, line 8: answer 3 is empty", "test4.TXT, lines 11–12: question 2 is the same as question 1 (line 4)"}},
        {"letters the code page lacks",
         savedLines(withLine(withLine(bank, 1, "ӨЛФӘТ: «Казан» — башкала…"), 5, "Қазақ \xFF"), kAsUtf8WithMark), Program::RunsWithProblems,
         {"test4.TXT, line 1, column 1: the program's letters have no capital “Ө”; it shows the small “ө”.",
          "test4.TXT: the program reads « » as the plain “\"” (2 times: line 1).",
          "test4.TXT, line 1, column 16: “—” is read as the plain “-”.",
          "test4.TXT, line 1, column 25: “…” is read as the plain “...”.",
          "test4.TXT, line 5, column 1: the program's letters have no “Қ”; it shows “?” instead.",
          "test4.TXT, line 5, column 7: bytes that are no UTF-8 letter (FF); the program shows “?” instead."}},
        {"Windows-1251", sourceTreeFile("tests/teacher/banks/russian-windows1251.txt"), Program::RunsWithProblems, {"this looks like Windows-1251"}},
        {"KOI8-R", sourceTreeFile("tests/teacher/banks/russian-koi8r.txt"), Program::RunsWithProblems, {"this looks like KOI8-R"}},
        {"UTF-8 but for one line, which makes it all the code page",
         savedLines(bank, kAsUtf8) + "\xC1\xF0\xE0\xE2\xEE\r\n", Program::RunsWithProblems,
         {"the file is UTF-8 except for some bytes, the first of them on line 25",
          "test4.TXT, line 25: this line comes after the 3 questions"}},
        {"a line missing in a question, one more behind", savedLines(shiftedWithMore), Program::RunsWithProblems,
         {"test4.TXT, lines 4–9: question 1 has only 6 lines instead of 7 (its second line or an answer is missing), "
          "and every line after it moves, so questions 1 to 2 are read from the wrong lines and cannot be answered right."}},
        {"a blank line between questions", savedLines(blankBetween), Program::RunsWithProblems,
         {"test4.TXT, line 11: the line is empty; a blank line between questions moves every line after it, so questions "
          "2 to 3 are read from the wrong lines and cannot be answered right. Remove it."}},
        {"a tab in an answer", savedLines(tabbed), Program::RunsWithProblems,
         {"test4.TXT, line 6, column 5: a tab, which the pupil's screen shows as the sign “○”."}},

        // ---- banks the program refuses with Dataerror ----
        {"one more to ask than the total", BankBuilder("Т").questions(4).total(3).toAsk(4).bytes(), Program::Dataerror,
         {"test4.TXT, line 3: a pupil is to answer 4 questions, but line 2 says the file holds only 3."}},
        {"fewer questions than the total", BankBuilder("Т").questions(3).total(4).toAsk(2).bytes(), Program::Dataerror,
         {"test4.TXT, line 24: line 2 says the file holds 4 questions, but it ends here, after question 3: question 4 "
          "is missing. Write 3 on line 2"}},
        {"no question at all", BankBuilder("Т").total(1).bytes(), Program::Dataerror,
         {"test4.TXT, line 3: line 2 says the file holds 1 question, but it ends right after the header"}},
        {"a total of letters", savedLines(withLine(bank, 2, "өч")), Program::Dataerror,
         {"test4.TXT, line 2: this line should give how many questions the file holds as a number, but it reads “өч”.",
          "test4.TXT, line 2: the file holds 3 whole questions behind the header: write 3 on this line."}},
        {"a total beyond 16 bits", savedLines(withLine(bank, 2, "40000")), Program::Dataerror,
         {"test4.TXT, line 2: “40000” is a number far too large for the program"}},
        {"a negative total", savedLines(withLine(bank, 2, "-2")), Program::Dataerror,
         {"test4.TXT, line 2: the file must hold at least one question, but this line says -2."}},
        {"nothing to ask", savedLines(withLine(bank, 3, "0")), Program::Dataerror,
         {"test4.TXT, line 3: a pupil must answer at least one question, but this line says 0."}},
        {"UTF-8 with the mark, a question short, LF", savedLines(withLine(bank, 2, "4"), kAsUtf8WithMark.withLineEnd("\n")),
         Program::Dataerror, {"test4.TXT, line 24: line 2 says the file holds 4 questions"}},
        {"UTF-16 LE, a question short", savedLines(withLine(bank, 2, "4"), kAsUtf16Le),
         Program::Dataerror, {"test4.TXT, line 24: line 2 says the file holds 4 questions"}},

        // ---- banks the file operations stop ----
        {"an empty file", "", Program::Stops, {"test4.TXT: the file is empty."}},
        {"the mark alone", std::string(platform::codepage::kUtf8Bom), Program::Stops,
         {"test4.TXT: the file ends after line 1, in the middle of the header."}},
        {"a header of two lines", savedLines({"Т", "3"}), Program::Stops,
         {"test4.TXT: the file ends after line 2, in the middle of the header."}},
        {"a question cut short", savedLines(std::vector<std::string>(bank.begin(), bank.end() - 4)), Program::Stops,
         {"test4.TXT, lines 18–20: question 3 is cut short: the file ends after 3 of its 7 lines, so answer 2 and what "
          "follows are missing."}},
        {"a line missing in a question, none behind", savedLines(shifted), Program::Stops,
         {"test4.TXT, lines 4–9: question 1 has only 6 lines instead of 7",
          "test4.TXT, lines 11–16: question 2 is cut short: the file ends after 6 of its 7 lines, so the right "
          "answer's number and what follows are missing."}},
        {"a line too long to be text", savedLines(withLine(bank, 5, std::string(40000, 'x'))), Program::Stops,
         {"test4.TXT, line 5: the line is longer than 32767 bytes"}},
        {"UTF-16 LE, a line too long to be text", savedLines(withLine(bank, 5, std::string(20000, 'x') + tatarWord(10000)), kAsUtf16Le),
         Program::Stops, {"test4.TXT, line 5: the line is longer than 32767 bytes"}},
        {"UTF-16 BE, a question cut short", savedLines(std::vector<std::string>(bank.begin(), bank.end() - 4), kAsUtf16Be),
         Program::Stops, {"test4.TXT, lines 18–20: question 3 is cut short"}},
        {"the UTF-16 mark alone", "\xFF\xFE", Program::Stops,
         {"test4.TXT: the file ends after line 1, in the middle of the header."}},

        // ---- files that are no bank: whatever the program does, the tool says it ----
        {"the font file", sourceTreeFile("data/font9.tmf"), Program::Dataerror, {"this is not a text file"}},
        {"a word processor's document", std::string("PK\x03\x04\x14\0\x06\0", 8) + "word/document.xml", Program::Stops,
         {"a word processor's document"}},
    };
}

// The program itself on belemchek-sim: to the main menu and out, unless it ends before.
ProcessRun runProgram(const fs::path& folder) {
    // The script lies in a folder of its own, so the program's folder holds nothing that the
    // test's run adds. It is removed when this function returns, after the run has given its
    // result.
    testing_support::TempDir scratch;
    // One script serves every row. The keys are for a bank that runs; a bank refused at start-up
    // ends the program before it comes to them, and its own status is what the caller sees.
    scratch.write("run.sim", "wait\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n");
    return runProcess({BELEMCHEK_SIM, "--dir", folder.string(), (scratch / "run.sim").string()});
}

// The program's own Checkbank and, when it passes, Loadquestion of every record, in this process.
void expectLoadsEveryQuestion(const fs::path& folder) {
    // The quiz state is shared by everything in this process, and rows run one after another.
    // Resetting at the start as well keeps a row from seeing the last bank's numbers even when an
    // earlier call left at the assertion below.
    quiz::resetQuizState();
    const quiz::testing::RunResult checked = quiz::testing::runOnSim(folder, quiz::Checkbank);
    ASSERT_FALSE(checked.ended) << "Checkbank ended the program";
    // Read only after Checkbank has passed, for this is the total it took from the bank. Questions
    // behind that total are not loaded here, just as the program never reads them.
    const int total = quiz::quizState().questionTotal;
    for (int n = 1; n <= total; ++n) {
        // Each question is loaded in a run of its own, and a failure does not end the loop, so one
        // pass names every question that ends the program.
        const quiz::testing::RunResult loaded = quiz::testing::runOnSim(folder, [n] { quiz::Loadquestion(n); });
        EXPECT_FALSE(loaded.ended) << "Loadquestion(" << n << ") ended the program";
    }
    // Leaves nothing of this bank for other tests in the same process.
    quiz::resetQuizState();
}

// Each row goes through the tool and the program on the same folder, and their results are
// compared with the row and with each other. The checks here are mostly EXPECT, so one bank that
// disagrees does not hide the rows after it.
TEST(CheckAgreesWithTheProgram, OnEveryBankOfTheTable) {
    for (const BankCase& c : bankTable()) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, with the row's bytes as its bank, so no row meets what
        // another left.
        const testing_support::ProgramFolder folder(c.bytes);

        const ProcessRun tool = runTeacher({"check"}, folder.path());
        const ProcessRun program = runProgram(folder.path());
        const bool runs = c.program == Program::Runs || c.program == Program::RunsWithProblems;
        EXPECT_EQ(program.status, runs ? 0 : 1) << program.out << program.err;
        // The program ends with 0 whether or not pupils will meet problems, so the two kinds of
        // running bank are told apart by the tool alone: 0 or 3. Both kinds of refusal give 1 on
        // either side and are told apart by the messages below.
        const int toolStatus = c.program == Program::Runs ? 0 : c.program == Program::RunsWithProblems ? 3 : 1;
        EXPECT_EQ(tool.status, toolStatus) << "the tool:\n" << tool.out << tool.err << "the program:\n" << program.out;
        // A refused bank is still an ordinary report on standard output; nothing may go to the
        // error stream.
        EXPECT_EQ(tool.err, "");
        switch (c.program) {
            case Program::Runs:
                // The colon before "each test asks" belongs to a bank without problems; the other
                // verdict has a bracket there. Neither text can match the other's report.
                EXPECT_NE(tool.out.find(": the program runs this bank: each test asks "), std::string::npos) << tool.out;
                // The run above only goes to the menu and out, so it does not show that the
                // questions can be read. This does, record by record.
                expectLoadsEveryQuestion(folder.path());
                break;
            case Program::RunsWithProblems:
                EXPECT_NE(tool.out.find(": the program runs this bank (each test asks "), std::string::npos) << tool.out;
                EXPECT_NE(tool.out.find("but pupils will meet the problems named above."), std::string::npos) << tool.out;
                expectLoadsEveryQuestion(folder.path());
                break;
            case Program::Dataerror:
                EXPECT_NE(program.out.find("Oшибка в данных программы"), std::string::npos) << program.out;
                EXPECT_NE(tool.out.find("shows “Oшибка в данных программы”"), std::string::npos) << tool.out;
                break;
            case Program::Stops: {
                // The program's first printed line, or all it printed when there is no line end,
                // as substr then runs to the end of the text.
                const std::string message = program.out.substr(0, program.out.find('\n'));
                // Status 1 alone would also fit a data error, so that message must be absent.
                EXPECT_EQ(program.out.find("Oшибка"), std::string::npos) << program.out;
                // The wording comes from the program's run and not from the table, so the tool's
                // quotation is held against what the program really printed.
                EXPECT_NE(tool.out.find("it stops with the message “" + message + "”"), std::string::npos)
                    << "the program printed:\n" << program.out << "the tool:\n" << tool.out;
                break;
            }
        }
        // Checked for every outcome, beside the verdict: a right status with the wrong place or
        // reason fails too.
        for (const std::string& named : c.named) EXPECT_NE(tool.out.find(named), std::string::npos) << named << "\nin:\n" << tool.out;
        // Comes last, after the tool, the program and any loading in this process have all had the
        // file. The comparison is by bytes, so a changed mark or line end would show.
        EXPECT_EQ(folder.read("test4.TXT"), c.bytes) << "the bank must never be written";
    }
}

}  // namespace
}  // namespace teacher::testing
