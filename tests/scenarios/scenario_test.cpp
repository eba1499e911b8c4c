// Whole runs of the program on the simulated machine under belemchek-sim scripts: tests taken from
// the title screen to the menu and out, with the results log compared byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sim/png_reader.h"
#include "platform/textconsole.h"
#include "tests/scenarios/scenario_fixture.h"
#include "tests/support/refused_file.h"
#include "platform/text/codepage.h"
#include "tests/support/bank_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"

namespace {

namespace cp = platform::codepage;
using scenarios::runScenario;
using testing_support::BankBuilder;
using testing_support::ProgramFolder;
using testing_support::savedLines;

// A bank of n questions; question q's right answer is rightAnswer(q).
template <typename RightAnswer>
std::string bank(int n, int toAsk, RightAnswer rightAnswer) {
    BankBuilder bank("Сынау");
    bank.questions(n, [&](int q) {
        return testing_support::BankQuestion{"Сорау " + std::to_string(q), "икенче юл",
                                             {"Беренче", "Икенче", "өченче", "Дүртенче"}, std::to_string(rightAnswer(q))};
    });
    return bank.toAsk(toAsk).bytes();
}

// The six lines a finished test appends.
std::string record(const std::string& pupilLine, int mark, int errors, int rightPercent) {
    return savedLines({std::string(60, '-'), "Сынау", pupilLine, "Сезнең билгегез: " + std::to_string(mark),
                      "Сез  " + std::to_string(errors) + " тапкыр ялгыштыгыз.",
                      "Сез  " + std::to_string(rightPercent) + "% эшне дөрес эшләдегез."});
}

// Script pieces.
const std::string kToRegistration = "wait\nkey Space\nwait\nkey Enter\n";
std::string pupil(const std::string& name, const std::string& cls) {
    return "type " + name + "\nwait\nkey Enter\ntype " + cls + "\nwait\nkey Enter\n";
}
std::string enterOnEachQuestion(int n) {
    std::string s;
    for (int q = 0; q < n; ++q) s += "wait\nkey Enter\n";
    return s;
}
// From the results screen (or the menu, after an abort) back through the menu and out.
const std::string kResultsThenQuit = "wait\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n";
const std::string kQuitFromMenu = "wait\nkey Up\nwait\nkey Enter\nend\n";

struct Outcome {
    int status = -1;
    std::string log;  // rezf.txt afterwards, "<none>" when there is none
    bool logExists = false;
};

Outcome run(const std::string& bankFile, const std::string& script, const std::string* logBefore = nullptr) {
    const ProgramFolder dir(bankFile);
    if (logBefore != nullptr) dir.write("rezf.txt", *logBefore);
    Outcome o;
    o.status = runScenario(dir, script).status;
    o.logExists = std::filesystem::exists(dir / "rezf.txt");
    if (o.logExists) o.log = dir.read("rezf.txt");
    return o;
}

const std::string kPupil = "АБВГ  7нче класс укучысы";

TEST(WholeTest, AllRightGivesMark5AndCreatesTheLog) {
    const auto o = run(bank(4, 4, [](int) { return 1; }),
                       kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(4) + kResultsThenQuit);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.log, record(kPupil, 5, 0, 100));
}

TEST(WholeTest, AllWrongGivesMark2) {
    const auto o = run(bank(5, 5, [](int) { return 3; }),
                       kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(5) + kResultsThenQuit);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.log, record(kPupil, 2, 5, 0));
}

TEST(WholeTest, OneWrongOfEightIsTwelvePercentAndMark4) {
    // Enter picks answer 1 every time; only question 5 wants another.
    const auto o = run(bank(8, 8, [](int q) { return q == 5 ? 2 : 1; }),
                       kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(8) + kResultsThenQuit);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.log, record(kPupil, 4, 1, 88));
}

TEST(WholeTest, ARecordIsAppendedBehindAnEarlierOneWithoutTouchingIt) {
    // An earlier log, its last line even without a line end: it stays byte for byte.
    const std::string before = savedLines({"------", "Элеккеге тест"}) + "соңгы юл";
    const auto o = run(bank(4, 4, [](int) { return 1; }),
                       kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(4) + kResultsThenQuit, &before);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.log, before + record(kPupil, 5, 0, 100));
}

TEST(WholeTest, TwoTestsInOneRunAppendTwoRecords) {
    const std::string oneTest = kToRegistration.substr(kToRegistration.find("wait\nkey Enter")) +
                                pupil("АБВГ", "7") + enterOnEachQuestion(4) + "wait\nkey Space\n";
    const auto o = run(bank(4, 4, [](int) { return 1; }),
                       "wait\nkey Space\n" + oneTest + oneTest + kQuitFromMenu);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.log, record(kPupil, 5, 0, 100) + record(kPupil, 5, 0, 100));
}

// A log in a folder that takes no locks still gets the record, and the pupil is told so over the
// results in the program's Tatar, in the built-in font in the top text row; the printed line keeps
// the English.
TEST(WholeTest, AFolderThatTakesNoLocksIsToldOverTheResultsInTatar) {
    const ProgramFolder dir(bank(4, 4, [](int) { return 1; }));
    const testing_support::RefusedFile noLocks("rezf.txt", {{platform::FileStep::Lock, ENOLCK}});
    const std::string atResults = "wait\nshot " + (dir / "results.png").string() + "\n";
    const auto run = runScenario(dir, kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(4) + atResults + kResultsThenQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("rezf.txt"), record(kPupil, 5, 0, 100));
    EXPECT_EQ(run.printed, std::vector<std::string>{"rezf.txt: this folder takes no locks; the record was written without one"});

    const auto shot = platform::sim::decodeIndexedPng(dir.read("results.png"));
    ASSERT_EQ(shot.width, platform::kScreenWidth);
    ASSERT_EQ(shot.height, platform::kScreenHeight);
    platform::Screen shown;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) shown.setPixel(x, y, shot.pixels[static_cast<std::size_t>(y * shot.width + x)]);
    }
    // Writing the line over the shot changes nothing where it already stands, cell for cell.
    platform::Screen rewritten = shown;
    platform::TextConsole line;
    line.write(rewritten, cp::fromUtf8("rezf.txt: бу папкада файлларны бикләп булмый; нәтиҗә бикләүсез язылды."));
    EXPECT_TRUE(rewritten.pixels() == shown.pixels()) << "the line in the top row";
}

TEST(WholeTest, AnAbortedTestWritesNothing) {
    const auto o = run(bank(4, 4, [](int) { return 1; }),
                       kToRegistration + pupil("АБВГ", "7") + "wait\nkey Enter\nwait\nkey Esc\n" + kQuitFromMenu);
    EXPECT_EQ(o.status, 0);
    EXPECT_FALSE(o.logExists);
}

struct PupilCase {
    const char* what;
    std::string typing;  // script lines of the name and class entries
    std::string pupilLine;
};

TEST(WholeTest, TheNameAndClassAsTypedReachTheLog) {
    const std::string name26 = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩ";
    const std::vector<PupilCase> cases = {
        {"Enter after three letters is ignored", "type АБВ\nwait\nkey Enter\ntype Г\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n",
         kPupil},
        {"the 26th letter ends the name by itself", "type " + name26 + "\ntype 7\nwait\nkey Enter\n",
         name26 + "  7нче класс укучысы"},
        {"digits, spaces and a hyphen are not part of a name", "type А1 Б-В2Г\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n",
         kPupil},
        {"Backspace on an empty name, then a letter taken back",
         "wait\nkey Backspace\ntype АБВГД\nwait\nkey Backspace\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n", kPupil},
        {"classes 1, 0, 12 and 99 are asked again; 011 is 11",
         "type АБВГ\nwait\nkey Enter\ntype 1\nwait\nkey Enter\ntype 0\nwait\nkey Enter\ntype 12\nwait\nkey Enter\n"
         "type 99\nwait\nkey Enter\ntype 011\nwait\nkey Enter\n",
         "АБВГ  11нче класс укучысы"},
        {"nine digits end the class by themselves", "type АБВГ\nwait\nkey Enter\ntype 000000007\n", kPupil},
        {"class 6", pupil("АБВГ", "6"), "АБВГ  6нчы класс укучысы"},
        {"class 9", pupil("АБВГ", "9"), "АБВГ  9нчы класс укучысы"},
        {"class 10", pupil("АБВГ", "10"), "АБВГ  10нчы класс укучысы"},
        {"Tatar letters", pupil("Әлфия Гыйниятуллина", "5"), "ӘлфияГыйниятуллина  5нче класс укучысы"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto o = run(bank(4, 4, [](int) { return 1; }),
                           kToRegistration + c.typing + enterOnEachQuestion(4) + kResultsThenQuit);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.log, record(c.pupilLine, 5, 0, 100));
    }
}

// Answer 2 of every question is the right one; the mouse picks it on its row, y = 251 to 262.
//
// A pass lasts at least 0.15 s from its start. A click is made 0.05 s after a key has begun a new
// pass, so the pass it ends has most of its 0.15 s still to run and a short click is over before the
// next pass reads the mouse. (After a long wait the next pass follows at once, and a click of a few
// milliseconds is still down when it reads the mouse.)
TEST(WholeTest, AnswersByMouse) {
    const std::string toQuestions = kToRegistration + pupil("АБВГ", "7");
    const std::string newPass = "wait\nkey Up\nsleep 0.05\n";  // answer 4 highlighted, a pass begun
    const std::string clickAnswer2 = "mouse 220 256\npress left\nsleep 0.01\nrelease left\n";
    struct MouseCase {
        const char* what;
        std::string perQuestion;
        std::string expected;
    };
    const std::vector<MouseCase> cases = {
        {"a click on another answer only highlights it; Enter then takes it",
         newPass + clickAnswer2 + "wait\nkey Enter\n", record(kPupil, 5, 0, 100)},
        {"a click on another answer, then Up: answer 1 is taken", newPass + clickAnswer2 + "wait\nkey Up\nwait\nkey Enter\n",
         record(kPupil, 2, 3, 0)},
        {"a click held into the next pass takes the answer", newPass + "mouse 220 256\npress left\nsleep 0.4\nrelease left\n",
         record(kPupil, 5, 0, 100)},
        {"a click on the highlighted answer takes it at once",
         "wait\nkey Down\nsleep 0.05\n" + clickAnswer2, record(kPupil, 5, 0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = toQuestions;
        for (int q = 0; q < 3; ++q) script += c.perQuestion;
        const auto o = run(bank(3, 3, [](int) { return 2; }), script + kResultsThenQuit);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.log, c.expected);
    }
}

TEST(WholeTest, TheEscButtonArmedByAFirstClickAbortsOnTheSecond) {
    const std::string click = "mouse 505 433\npress left\nsleep 0.01\nrelease left\n";
    // After the first click the test goes on: the next question is answered by Enter.
    const auto armedOnly = run(bank(2, 2, [](int) { return 1; }),
                               kToRegistration + pupil("АБВГ", "7") + "wait\nkey Up\nsleep 0.05\n" + click +
                                   "wait\nkey Down\nwait\nkey Enter\nwait\nkey Enter\n" + kResultsThenQuit);
    EXPECT_EQ(armedOnly.status, 0);
    EXPECT_EQ(armedOnly.log, record(kPupil, 5, 0, 100));

    const auto aborted = run(bank(2, 2, [](int) { return 1; }), kToRegistration + pupil("АБВГ", "7") +
                                                                    "wait\nkey Up\nsleep 0.05\n" + click + "wait\n" +
                                                                    click + kQuitFromMenu);
    EXPECT_EQ(aborted.status, 0);
    EXPECT_FALSE(aborted.logExists);
}

TEST(WholeTest, TheSampleBankGivesAWholeTest) {
    const auto o = run(testing_support::sourceTreeFile("data/test4.TXT"),
                       kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(10) + kResultsThenQuit);
    EXPECT_EQ(o.status, 0);
    const std::string log = o.log;
    EXPECT_EQ(log.size() > 0 ? log.substr(0, 62) : "", std::string(60, '-') + "\r\n");
    EXPECT_NE(log.find(cp::fromUtf8("Информатика: компьютер белән танышу\r\n" + kPupil + "\r\n")), std::string::npos);
}

}  // namespace

namespace {

struct ToneLine {
    std::string frequency;  // Hz, or "beep"
    int units = 0;
};

std::vector<ToneLine> toneLines(const std::string& log) {
    std::vector<ToneLine> lines;
    std::istringstream in(log);
    for (std::string start, frequency, units; std::getline(in, start, '\t') && std::getline(in, frequency, '\t') &&
                                              std::getline(in, units);) {
        lines.push_back({frequency, std::stoi(units)});
    }
    return lines;
}

// The sounds of grading follow the last feedback melody: the three sweeps, then the fanfare, whose
// tempo and octave are what that melody left.
TEST(WholeTest, TheToneLogHoldsTheSweepsAndAFanfareInTheLastAnswersTempoAndOctave) {
    struct Case {
        const char* what;
        int rightAnswer;
        std::string firstFanfareNote;  // "<c4": C of the octave below, a quarter note
        int soundUnits, silenceUnits;
    };
    const std::vector<Case> cases = {
        // Praise ends in octave 3 at tempo 200: C2 = 262 Hz, 96000 div 800 = 120 units, 105 + 15.
        {"the last answer right", 1, "262", 105, 15},
        // Reproach ends in octave 0 at tempo 120, where "<" cannot go lower: C0 = 65 Hz, 200 units, 175 + 25.
        {"the last answer wrong", 2, "65", 175, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolder dir(bank(1, 1, [&](int) { return c.rightAnswer; }));
        const auto run = runScenario(dir, kToRegistration + pupil("АБВГ", "7") + enterOnEachQuestion(1) + kResultsThenQuit);
        ASSERT_EQ(run.status, 0);
        const auto tones = toneLines(run.tones);
        // The falling sweep starts the grading sounds: find its first tone.
        std::size_t at = 0;
        while (at < tones.size() && !(tones[at].frequency == "1000" && tones[at].units == 4)) ++at;
        ASSERT_LT(at + 49 + 25 + 100 + 2, tones.size());
        for (int f = 1000, k = 0; f >= 40; f -= 20, ++k) {
            EXPECT_EQ(tones[at + k].frequency, std::to_string(f));
            EXPECT_EQ(tones[at + k].units, 4);
        }
        at += 49;
        for (int i = 10, k = 0; i <= 50; i += 10) {
            for (int j = 50; j >= 10; j -= 10, ++k) {
                EXPECT_EQ(tones[at + k].frequency, std::to_string(i * i + j * j));
                EXPECT_EQ(tones[at + k].units, 2);
            }
        }
        at += 25;
        for (int k = 1; k <= 100; ++k) {
            EXPECT_EQ(tones[at + k - 1].frequency, std::to_string(std::lround(std::sin(k) * 50 + 2000)));
            EXPECT_EQ(tones[at + k - 1].units, 4);
        }
        at += 100;
        EXPECT_EQ(tones[at].frequency, c.firstFanfareNote);
        EXPECT_EQ(tones[at].units, c.soundUnits);
        EXPECT_EQ(tones[at + 1].frequency, "0");
        EXPECT_EQ(tones[at + 1].units, c.silenceUnits);
    }
}

}  // namespace
