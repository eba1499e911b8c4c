// belemchek in a real window, used as a pupil uses it: the screens it shows match the simulated
// machine's pixel for pixel, a whole test taken with the keyboard (a name typed through the Tatar
// keyboard layout) and a click writes the record the simulated machine writes, and the program ends
// cleanly however it is told to.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/sdl/sound_capture.h"
#include "tests/sdl/program_fixture.h"

namespace {

using sdltest::monotonic_s;
using sdltest::ProgramTest;
using sdltest::ScreenRegion;

// The program under test is belemchek.exe under Wine.
constexpr bool kWindowsProgram = BELEMCHEK_WINDOWS_PROGRAM != 0;

using sdltest::kQuestionWaits;

// The name a pupil types on the Tatar layout, by the keys pressed (the US keys W, K, A, O, N, M, B,
// `, F, Y, U, B, H): Өлфәт Җиһангир, without the blank, which a name cannot hold.
constexpr char kNameKeys[] = "shift+25 45 38 32 57 shift+58 56 49 41 29 30 56 43";
constexpr char kName[] = "ӨлфәтҖиһангир";
constexpr char kClassKey[] = "16";  // the 7 of the number row

std::string question(int q) { return "wait\nshot q" + std::to_string(q) + ".png\nkey Enter\n"; }

TEST_F(ProgramTest, WholeTestTakenWithKeysAndAClickMatchesTheSimulatedMachine) {
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", sampleBankAskingAll());
    constexpr int kQuestions = 14;
    constexpr int kClicked = 3;  // this question is answered with the mouse
    std::string script =
        "wait\nshot title.png\nkey Space\nwait\nshot menu.png\nkey Down\nwait\nshot menu-down.png\nkey Enter\n"
        "wait\nshot instructions.png\nkey Space\nwait\nkey Enter\nwait\nshot registration.png\n"
        "type " + std::string(kName) + "\nwait\nshot name.png\nkey Enter\ntype 7\nwait\nkey Enter\n";
    for (int q = 1; q <= kQuestions; ++q) script += question(q);
    script += "wait\nshot results.png\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n";
    ASSERT_NO_FATAL_FAILURE(runSimulated(script));

    display_.setKeyboardLayout("ru", "tt");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(display_.windowName(window_), "Белемчек");
    // The three screens of the tour, whole.
    ASSERT_TRUE(shows("title.png"));
    keys("space");
    ASSERT_TRUE(shows("menu.png"));
    keys("Down");
    ASSERT_TRUE(shows("menu-down.png"));
    keys("Return");
    ASSERT_TRUE(shows("instructions.png"));
    keys("space");
    ASSERT_TRUE(shows("menu.png", {100, 120, 540, 360}));
    keys("Return");
    ASSERT_TRUE(shows("registration.png"));
    keys(kNameKeys);
    ASSERT_TRUE(shows("name.png"));  // the name as typed, echoed letter by letter
    keys("Return");
    keys(kClassKey);
    keys("Return");
    for (int q = 1; q <= kQuestions; ++q) {
        ASSERT_TRUE(showsAll("q" + std::to_string(q) + ".png", kQuestionWaits)) << "question " << q;
        // Answer 1 each time, the highlighted one: a click on its pointer chooses it at once.
        if (q == kClicked) clickAt(190, 241);
        else keys("Return");
    }
    ASSERT_TRUE(shows("results.png", {}, 60.0));
    keys("space");
    ASSERT_TRUE(shows("menu.png", {100, 120, 540, 360}));
    keys("Up Return");  // "Программадан чыгу"
    EXPECT_EQ(waitForExit(10.0), 0);

    // The record, byte for byte as the simulated machine wrote it: the name in the code page with
    // Ө and Җ as the lower-case letters the page has.
    const std::string record = windowFolder_.read("rezf.txt");
    EXPECT_EQ(record, simFolder_.read("rezf.txt"));
    const std::string pupilLine = platform::codepage::fromUtf8("өлфәтҗиһангир  7нче класс укучысы\r\n");
    EXPECT_NE(record.find(pupilLine), std::string::npos);
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 6);
}

// A bank of the sample's first question only, so a test's result is always the same.
std::string oneQuestionBank() {
    const std::string bank = ProgramTest::sampleBankAskingAll();
    std::size_t at = 0;
    std::vector<std::string> lines;
    while (at < bank.size() && lines.size() < 10) {
        const auto end = bank.find("\r\n", at);
        lines.push_back(bank.substr(at, end - at));
        at = end + 2;
    }
    lines[1] = "1";
    lines[2] = "1";
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

// The simulated machine's way to the first question, with the shots the window is held against.
const std::string kToFirstQuestion =
    "wait\nshot title.png\nkey Space\nwait\nshot menu.png\nkey Enter\nwait\nshot registration.png\n"
    "type Abcd\nwait\nkey Enter\ntype 7\nwait\nkey Enter\nwait\nshot q1.png\n";

class EndingTest : public ProgramTest {
protected:
    // Through the title, the menu and registration to the first question, waiting for an answer.
    void toFirstQuestion(const std::map<std::string, std::string>& environment = {}) {
        ASSERT_NO_FATAL_FAILURE(start(environment));
        ASSERT_TRUE(shows("title.png"));
        keys("space");
        ASSERT_TRUE(shows("menu.png"));
        keys("Return");
        ASSERT_TRUE(shows("registration.png"));
        keys("shift+a b c d Return 7 Return");
        ASSERT_TRUE(showsAll("q1.png", kQuestionWaits));
    }
    // The program ends within a second of being told to, with status 0. Wine adds its own wait when
    // the window is destroyed: up to 2 s for a window manager to take the window back, which the
    // virtual display does not have.
    void expectEndsAtOnce() {
        const double start = monotonic_s();
        EXPECT_EQ(waitForExit(5.0), 0) << program_->errors();
        EXPECT_LT(monotonic_s() - start, kWindowsProgram ? 1.0 + kWineWithdrawalWait_s : 1.0);
    }
    static constexpr double kWineWithdrawalWait_s = 2.0;
    const std::string kEarlierRecord = platform::codepage::fromUtf8(
        "------------------------------------------------------------\r\nИнформатика\r\nАБВГ  7нче класс укучысы\r\n"
        "Сезнең билгегез: 5\r\nСез  0 тапкыр ялгыштыгыз.\r\nСез  100% эшне дөрес эшләдегез.\r\n");
};

TEST_F(EndingTest, ClosingTheWindowDuringAQuestionEndsWithoutARecord) {
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", sampleBankAskingAll());
    putFile("rezf.txt", kEarlierRecord);
    ASSERT_NO_FATAL_FAILURE(runSimulated(kToFirstQuestion + "key Esc\nwait\nkey Up\nwait\nkey Enter\nend\n"));
    ASSERT_NO_FATAL_FAILURE(toFirstQuestion());
    display_.closeWindow(window_);
    expectEndsAtOnce();
    EXPECT_EQ(windowFolder_.read("rezf.txt"), kEarlierRecord);  // the log as it was
}

TEST_F(EndingTest, ClosingTheWindowDuringTheResultsPauseKeepsTheWholeRecord) {
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", oneQuestionBank());
    putFile("rezf.txt", kEarlierRecord);
    ASSERT_NO_FATAL_FAILURE(runSimulated(kToFirstQuestion +
                                         "key Enter\nwait\nshot results.png\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n"));
    ASSERT_NO_FATAL_FAILURE(toFirstQuestion());
    keys("Return");
    // The results screen is up (its record written) while the fanfare of 3 s plays; 5 s of pause follow.
    ASSERT_TRUE(shows("results.png", {100, 120, 540, 360}, 30.0));
    usleep(4'500'000);
    ASSERT_TRUE(program_->running());
    display_.closeWindow(window_);
    expectEndsAtOnce();
    EXPECT_EQ(windowFolder_.read("rezf.txt"), simFolder_.read("rezf.txt"));  // the earlier one and this one, whole
}

TEST_F(EndingTest, TerminationSignalsEndTheProgramInTheMenu) {
    if (kWindowsProgram) GTEST_SKIP() << "a Windows program gets no termination signals: closing its window ends it";
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", sampleFile("test4.TXT"));
    ASSERT_NO_FATAL_FAILURE(runSimulated("wait\nshot title.png\nkey Space\nwait\nshot menu.png\nkey Up\nwait\nkey Enter\nend\n"));
    for (const int signal : {SIGTERM, SIGINT}) {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(shows("title.png"));
        keys("space");
        ASSERT_TRUE(shows("menu.png"));
        program_->signal(signal);
        expectEndsAtOnce();
    }
}

TEST_F(EndingTest, SoundOfAWholeTestIsTheToneLogOfTheSimulatedMachine) {
    // The instructions type with their typing tones; one right answer gives the praise melody, then
    // the grading's sweeps and the fanfare follow.
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", oneQuestionBank());
    ASSERT_NO_FATAL_FAILURE(runSimulated("wait\nshot title.png\nkey Space\nwait\nshot menu.png\nkey Down\nwait\n"
                                         "key Enter\nwait\nshot instructions.png\nkey Space\nwait\nkey Enter\n"
                                         "wait\nshot registration.png\ntype Abcd\nwait\nkey Enter\ntype 7\nwait\n"
                                         "key Enter\nwait\nshot q1.png\nkey Enter\nwait\nshot results.png\nkey Space\n"
                                         "wait\nkey Up\nwait\nkey Enter\nend\n",
                                         /*toneLog=*/true));
    const auto capture = windowFolder_ / "speaker.raw";
    ASSERT_NO_FATAL_FAILURE(start({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture.string()}}));
    ASSERT_TRUE(shows("title.png"));
    keys("space");
    ASSERT_TRUE(shows("menu.png"));
    keys("Down Return");
    ASSERT_TRUE(shows("instructions.png"));
    keys("space");
    ASSERT_TRUE(shows("menu.png", {100, 120, 540, 360}));
    keys("Return");
    ASSERT_TRUE(shows("registration.png"));
    keys("shift+a b c d Return 7 Return");
    ASSERT_TRUE(showsAll("q1.png", kQuestionWaits));
    keys("Return");
    ASSERT_TRUE(shows("results.png", {}, 60.0));
    keys("space");
    ASSERT_TRUE(shows("menu.png", {100, 120, 540, 360}));
    keys("Up Return");
    ASSERT_EQ(waitForExit(10.0), 0);

    // The simulated machine draws and writes in no time; the real one takes a moment for the results
    // screen and its record (written to the disk) between the last sweep and the fanfare, where the
    // speaker may then not join the two: that, and no more, may part a run of tones.
    const auto expected = sdltest::expectedRuns(sdltest::readToneLog(simFolder_ / "tones.txt"));
    ASSERT_GT(expected.size(), 100U);  // typing tones, the melody's notes, the sweeps, the fanfare
    const auto compared = sdltest::compareRuns(sdltest::readFloatSamples(capture), expected, 48000, 1);
    EXPECT_TRUE(compared.matches) << compared.message;
    EXPECT_GT(compared.pitchesChecked, 20);
}

// Without a sound device the program says so in one line and goes on in silence, each sound taking
// its time as if it were heard: the results screen comes no sooner after the answer than the praise,
// the feedback's pause and the grading's sweeps take on the simulated machine's speaker.
TEST_F(EndingTest, WithoutASoundDeviceItSaysSoOnceAndKeepsTheTimeOfItsSounds) {
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", oneQuestionBank());
    ASSERT_NO_FATAL_FAILURE(runSimulated(kToFirstQuestion +
                                             "key Enter\nwait\nshot results.png\nkey Space\nwait\nkey Up\nwait\n"
                                             "key Enter\nend\n",
                                         /*toneLog=*/true));
    // The praise is the first sound of the run; the fanfare is the first long note after the sweeps'
    // short tones, and starts once the results screen is drawn.
    const auto tones = sdltest::readToneLog(simFolder_ / "tones.txt");
    ASSERT_FALSE(tones.empty());
    const auto sweep = std::find_if(tones.begin(), tones.end(), [](const platform::Tone& t) {
        return t.frequency_hz > 0 && t.duration_units <= 4;
    });
    const auto fanfare = std::find_if(sweep, tones.end(), [](const platform::Tone& t) {
        return t.frequency_hz > 0 && t.duration_units > 4;
    });
    ASSERT_NE(fanfare, tones.end());
    const double soundsBeforeResults_s = fanfare->start_s - tones.front().start_s;
    ASSERT_GT(soundsBeforeResults_s, 4.0);  // the melody, 1.35 s of pause, a second of sweeps at least

    ASSERT_NO_FATAL_FAILURE(toFirstQuestion({{"SDL_AUDIODRIVER", "no-such-driver"}}));
    const double answered = monotonic_s();  // before the key: the time measured is never too short
    keys("Return");
    ASSERT_TRUE(shows("results.png", {100, 120, 540, 360}, 60.0));
    EXPECT_GE(monotonic_s() - answered, soundsBeforeResults_s - 0.05);
    ASSERT_TRUE(shows("results.png", {}, 60.0));  // the prompt, after the fanfare and the pause
    keys("space");
    ASSERT_TRUE(shows("menu.png", {100, 120, 540, 360}));
    keys("Up Return");
    ASSERT_EQ(waitForExit(10.0), 0);
    const std::string errors = program_->errors();
    EXPECT_EQ(errors.rfind("belemchek: no sound (", 0), 0U) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(windowFolder_.read("rezf.txt"), simFolder_.read("rezf.txt"));
}

// The program's folder named in Cyrillic and Tatar letters, as teachers name them: it finds its files
// there and the record it writes is the simulated machine's, run with --dir on a folder of that name.
TEST_F(EndingTest, AFolderWithATatarNameHoldsTheFilesAndTheRecord) {
    useProgramFolder("Белемчек папка әҗөү");
    putFile("font9.tmf", sampleFile("font9.tmf"));
    putFile("test4.TXT", oneQuestionBank());
    ASSERT_NO_FATAL_FAILURE(runSimulated(kToFirstQuestion + "key Enter\nwait\nshot results.png\nkey Space\nwait\n"
                                                            "key Up\nwait\nkey Enter\nend\n"));
    ASSERT_NO_FATAL_FAILURE(toFirstQuestion());
    keys("Return");
    ASSERT_TRUE(shows("results.png", {}, 60.0));
    keys("space");
    ASSERT_TRUE(shows("menu.png", {100, 120, 540, 360}));
    keys("Up Return");
    ASSERT_EQ(waitForExit(10.0), 0);
    const std::string record = testing_support::TempDir::readFile(windowProgramFolder() / "rezf.txt");
    EXPECT_EQ(record, testing_support::TempDir::readFile(simProgramFolder() / "rezf.txt"));
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 6);
}

TEST_F(ProgramTest, FatalMessageStaysOnTheScreenUntilAKeyAClickOrTheCloseButton) {
    putFile("test4.TXT", sampleFile("test4.TXT"));  // and no font9.tmf
    const char kMessage[] = "Ошибка чтения файла шрифтов";
    for (const std::string dismissal : {"key", "click", "close"}) {
        ASSERT_NO_FATAL_FAILURE(start());
        const double deadline = monotonic_s() + 10.0;
        while (program_->errors().find(kMessage) == std::string::npos && monotonic_s() < deadline) usleep(50'000);
        EXPECT_NE(program_->errors().find(std::string(kMessage) + "\n"), std::string::npos) << program_->errors();
        usleep(1'500'000);
        ASSERT_TRUE(program_->running()) << "the window did not wait for the pupil";
        // The message is on the screen: white letters of the display's font near the top.
        const sdltest::RgbImage shown = display_.capture(window_);
        int white = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < shown.width; ++x) white += shown.at(x, y) == 0xFFFFFFU;
        }
        EXPECT_GT(white, 500);
        if (dismissal == "key") keys("space");
        if (dismissal == "click") display_.xdotool({"click", "1"});  // the pointer is over the window
        if (dismissal == "close") display_.closeWindow(window_);
        EXPECT_EQ(waitForExit(5.0), 1) << "dismissed by " << dismissal;
    }
}

TEST(ProgramStart, WithoutADisplayItSaysSoAndFails) {
    sdltest::ProcessOptions options;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    const auto r = sdltest::runCommand({BELEMCHEK_PROGRAM}, options, 20.0);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("belemchek: no display"), std::string::npos) << r.errors;
}

TEST(ProgramStart, HelpAndVersionPrintAndExit) {
    sdltest::ProcessOptions options;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};  // no window is opened for them
    auto r = sdltest::runCommand({BELEMCHEK_PROGRAM, "--help"}, options);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("usage: belemchek"), std::string::npos);
    r = sdltest::runCommand({BELEMCHEK_PROGRAM, "--version"}, options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("belemchek ", 0), 0U) << r.output;
}

}  // namespace
