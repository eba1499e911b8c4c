// belemchek in a real window, used as a pupil uses it: the screens it shows match the simulated
// machine's pixel for pixel, a whole test taken with the keyboard (a name typed through the Tatar
// keyboard layout) and a click writes the record the simulated machine writes, and the program ends
// cleanly however it is told to.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "tests/sdl/program_fixture.h"
#include "tests/sdl/run_delay.h"
#include "tests/sdl/sound_capture.h"
#include "tests/sdl/walk.h"
#include "tests/support/lock_holder.h"
#include "tests/support/source_tree.h"

namespace {

using sdltest::again;
using sdltest::at;
using sdltest::kDownKey;
using sdltest::kEnterKey;
using sdltest::kEscKey;
using sdltest::kMiddleBox;
using sdltest::kSpaceKey;
using sdltest::kUpKey;
using sdltest::monotonic_s;
using sdltest::outThroughTheMenu;
using sdltest::ProgramTest;
using sdltest::PupilKey;
using sdltest::question;
using sdltest::ScreenRegion;
using sdltest::then;
using sdltest::Walk;

// The program under test is belemchek.exe under Wine.
constexpr bool kWindowsProgram = BELEMCHEK_WINDOWS_PROGRAM != 0;

// The name a pupil types on the Tatar layout, by the keys pressed (the US keys W, K, A, O, N, M, B,
// `, F, Y, U, B, H): Өлфәт Җиһангир, without the blank, which a name cannot hold. Then Enter, and
// the class: the 7 of the number row.
const std::vector<PupilKey> kTatarRegistration = {
    {"shift+25", "type Ө"}, {"45", "type л"}, {"38", "type ф"}, {"32", "type ә"}, {"57", "type т"},
    {"shift+58", "type Җ"}, {"56", "type и"}, {"49", "type һ"}, {"41", "type а"}, {"29", "type н"},
    {"30", "type г"},       {"56", "type и"}, {"43", "type р"}, {"Return", "key Enter"}, {"16", "type 7"}};

TEST_F(ProgramTest, WholeTestTakenWithKeysAndAClickMatchesTheSimulatedMachine) {
    // Two questions, the first one's right answer is 1 and the second one's 2: answered with 1 each
    // time, in whichever order they are drawn, one is right and one wrong.
    putProgramFiles(shippedBankOf(2));
    // The screens of the tour, whole; the name echoed letter by letter as typed, then the class;
    // answer 1 each time, the highlighted one, the second with a click on its pointer, which chooses
    // it at once.
    sdltest::WalkStep clicked = question(2);
    clicked.clickAt = {190, 241};
    const Walk steps = Walk{at("title.png", kSpaceKey), at("menu.png", kDownKey), at("menu-down.png", kUpKey),
                           again("menu.png", {}, kEnterKey)} +
                      sdltest::registration(kTatarRegistration) +
                      Walk{question(1), clicked, at("results.png", kSpaceKey)} + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps));

    display_.setKeyboardLayout("ru", "tt");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(display_.windowName(window_), "Белемчек");
    ASSERT_TRUE(walk(steps));
    EXPECT_EQ(waitForExit(), 0);

    // The record, byte for byte as the simulated machine wrote it: the name in the code page with
    // Ө and Җ as the lower-case letters the page has, one error of two.
    const std::string record = windowFolder_.read("rezf.txt");
    EXPECT_EQ(record, simFolder_.read("rezf.txt"));
    const std::string pupilLine = platform::codepage::fromUtf8("өлфәтҗиһангир  7нче класс укучысы\r\n");
    EXPECT_NE(record.find(pupilLine), std::string::npos);
    EXPECT_NE(record.find(platform::codepage::fromUtf8("Сез  1 тапкыр ялгыштыгыз.\r\n")), std::string::npos);
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 6);
}

// Through the title, the menu and registration to the first question, answered with `answer`.
Walk firstQuestionAnswered(const PupilKey& answer = kEnterKey) {
    return sdltest::throughRegistration() + Walk{question(1, answer)};
}

class EndingTest : public ProgramTest {
protected:
    // The program started, and the walk taken to the first question, which waits for an answer.
    void toFirstQuestion(const Walk& steps, const std::map<std::string, std::string>& environment = {}) {
        ASSERT_NO_FATAL_FAILURE(start(environment));
        ASSERT_TRUE(walkTo(steps, "q1.png"));
    }
    // The program ends with status 0 once told to. Where it is told, it would otherwise wait for the
    // pupil for ever, so its end is the close's or the signal's doing, however long a busy machine
    // takes to get there (WindowTest shows that every kind of wait ends at its next look at the
    // events).
    void expectEnds() { EXPECT_EQ(waitForExit(), 0) << program_->errors(); }
    // The window's sound goes to a file, capture().
    [[nodiscard]] std::map<std::string, std::string> capturingSound() const {
        return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture().string()}};
    }
    [[nodiscard]] std::filesystem::path capture() const { return windowFolder_ / "speaker.raw"; }
    [[nodiscard]] std::vector<platform::Tone> simTones() const { return sdltest::readToneLog(simFolder_ / "tones.txt"); }

    const std::string kEarlierRecord = platform::codepage::fromUtf8(
        "------------------------------------------------------------\r\nИнформатика\r\nАБВГ  7нче класс укучысы\r\n"
        "Сезнең билгегез: 5\r\nСез  0 тапкыр ялгыштыгыз.\r\nСез  100% эшне дөрес эшләдегез.\r\n");
};

TEST_F(EndingTest, ClosingTheWindowDuringAQuestionEndsWithoutARecord) {
    putProgramFiles(shippedBankAskingAll());
    putFile("rezf.txt", kEarlierRecord);
    const Walk steps = firstQuestionAnswered(kEscKey) + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps));
    ASSERT_NO_FATAL_FAILURE(toFirstQuestion(steps));
    display_.closeWindow(window_);
    expectEnds();
    EXPECT_EQ(windowFolder_.read("rezf.txt"), kEarlierRecord);  // the log as it was
}

TEST_F(EndingTest, ClosingTheWindowDuringTheResultsPauseKeepsTheWholeRecord) {
    putProgramFiles(shippedBankOf(1));
    putFile("rezf.txt", kEarlierRecord);
    const Walk steps = firstQuestionAnswered() + Walk{at("results.png", kSpaceKey)} + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps, /*toneLog=*/true));
    ASSERT_NO_FATAL_FAILURE(toFirstQuestion(steps, capturingSound()));
    keys("Return");
    // The results screen is up (its record written) while the fanfare plays; the pause follows it.
    // Its sound tells where the program is: once the fanfare has sounded out, it pauses for 5 s.
    ASSERT_TRUE(shows("results.png", kMiddleBox));
    ASSERT_TRUE(sdltest::awaitPlayedOut(capture(), simTones(), sdltest::kPatience_s)) << "the fanfare did not end";
    ASSERT_TRUE(program_->running());
    display_.closeWindow(window_);
    expectEnds();
    EXPECT_EQ(windowFolder_.read("rezf.txt"), simFolder_.read("rezf.txt"));  // the earlier one and this one, whole
}

// Closed while another program holds the log, the results on the screen under the notice: nothing
// of the record is written, a line on standard error names the pupil whose record was lost, and
// the status says so, whether the window was closed or the program told to end.
TEST_F(EndingTest, ClosingWhileTheLogIsHeldSaysWhoseRecordWasNotSaved) {
    if (kWindowsProgram) GTEST_SKIP() << "the lock is this Linux test's; a Windows program's locks under Wine are another matter";
    putProgramFiles(shippedBankOf(1));
    putFile("rezf.txt", kEarlierRecord);
    const Walk steps = firstQuestionAnswered() + Walk{then(kSpaceKey)} + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps));
    // The pupil line of the record the simulated machine wrote for the same keys.
    const std::string simRecord = simFolder_.read("rezf.txt").substr(kEarlierRecord.size());
    const std::size_t line3 = simRecord.find("\r\n", simRecord.find("\r\n") + 2) + 2;
    const std::string pupil = platform::codepage::toUtf8(simRecord.substr(line3, simRecord.find("\r\n", line3) - line3));
    const std::string notice = "rezf.txt is in use by another program; the result will be saved when it is free\n";
    const std::string lost =
        "The record of " + pupil + " was not saved: the program was ended before it could be written to rezf.txt\n";

    for (const std::string way : {"close", "SIGTERM"}) {
        SCOPED_TRACE(way);
        testing_support::LockHolder holder(windowProgramFolder() / "rezf.txt");
        ASSERT_NO_FATAL_FAILURE(toFirstQuestion(steps));
        keys("Return");
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        while (program_->errors().find(notice) == std::string::npos && program_->running() && monotonic_s() < deadline) {
            usleep(10000);
        }
        ASSERT_EQ(sdltest::countOf(program_->errors(), notice), 1U) << program_->errors();
        if (way == "close") {
            display_.closeWindow(window_);
        } else {
            program_->signal(SIGTERM);
        }
        EXPECT_EQ(waitForExit(), platform::kExitRecordUnsaved) << program_->errors();
        EXPECT_EQ(sdltest::countOf(program_->errors(), lost), 1U) << program_->errors();
        EXPECT_EQ(program_->errors().substr(program_->errors().size() - lost.size()), lost) << "the last line";
        holder.release();
        EXPECT_EQ(windowFolder_.read("rezf.txt"), kEarlierRecord);
    }
}

TEST_F(EndingTest, TerminationSignalsEndTheProgramInTheMenu) {
    if (kWindowsProgram) GTEST_SKIP() << "a Windows program gets no termination signals: closing its window ends it";
    putProgramFiles(testing_support::sourceTreeFile("data/test4.TXT"));
    const Walk steps = {at("title.png", kSpaceKey), at("menu.png", kUpKey), then(kEnterKey)};
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps));
    for (const int signal : {SIGTERM, SIGINT}) {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(walkTo(steps, "menu.png"));
        program_->signal(signal);
        expectEnds();
    }
}

TEST_F(EndingTest, SoundOfAWholeTestIsTheToneLogOfTheSimulatedMachine) {
    // One right answer gives the praise melody, then the grading's sweeps and the fanfare follow.
    putProgramFiles(shippedBankOf(1));
    const Walk steps = firstQuestionAnswered() + Walk{at("results.png", kSpaceKey)} + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps, /*toneLog=*/true));
    ASSERT_NO_FATAL_FAILURE(toFirstQuestion(steps, capturingSound()));
    // From the answer to the results the program waits for a processor so long, and no longer.
    const auto heldBackBefore = sdltest::runDelay_s(program_->pid(), display_.serverPid());
    keys("Return");
    ASSERT_TRUE(shows("results.png", kMiddleBox));
    const auto heldBackAfter = sdltest::runDelay_s(program_->pid(), display_.serverPid());
    ASSERT_TRUE(walkFrom(steps, "results.png"));
    ASSERT_EQ(waitForExit(), 0);

    // The simulated machine draws and writes in no time; the real one takes a moment for the results
    // screen and its record (written to the disk) between the last sweep and the fanfare, where the
    // speaker may then not join the two: that may part a run of tones. Any other break needs a tone
    // the program came to later than the speaker's allowance, which only a machine busy elsewhere
    // makes it: so many more as the time it was held back covers, half an allowance each.
    int allowedBreaks = 1;
    if (heldBackBefore && heldBackAfter) {
        const double heldBack_s = *heldBackAfter - *heldBackBefore;
        allowedBreaks += static_cast<int>(heldBack_s / (platform::Speaker::kJoinTolerance_s / 2));
    }
    const auto expected = sdltest::expectedRuns(simTones());
    ASSERT_GT(expected.size(), 20U);  // the melody's notes, the sweeps, the fanfare
    const auto compared =
        sdltest::compareRuns(sdltest::readFloatSamples(capture()), expected, sdltest::kCaptureRate_hz, allowedBreaks);
    EXPECT_TRUE(compared.matches) << compared.message;
    EXPECT_GT(compared.pitchesChecked, 20);
}

TEST_F(EndingTest, InstructionsTypeWithTheTonesOfTheSimulatedMachine) {
    // Six tones and six silences before each letter, rising along the line. The first two lines
    // (15 and 51 letters) are heard out; then the window is closed while the third is typed, which
    // ends the program at its next wait.
    putProgramFiles(testing_support::sourceTreeFile("data/test4.TXT"));
    sdltest::WalkStep instructions = at("instructions.png", kSpaceKey);
    instructions.regions = {ScreenRegion{111, 131, 529, 183}};  // the first two lines
    const Walk steps = {at("title.png", kSpaceKey), at("menu.png", kDownKey), then(kEnterKey), instructions,
                        then(kUpKey), then(kEnterKey)};
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps, /*toneLog=*/true));
    ASSERT_NO_FATAL_FAILURE(start(capturingSound()));
    ASSERT_TRUE(walkTo(steps, "instructions.png"));
    // The output may lag behind the picture on a busy machine: the window is closed once it has
    // played the two lines' tones, and one more that the end may cut.
    constexpr std::size_t kFirstTwoLinesTones = 6 * (15 + 51);
    ASSERT_TRUE(sdltest::awaitCaptured(capture(), kFirstTwoLinesTones + 1, 0, sdltest::kPatience_s));
    display_.closeWindow(window_);
    expectEnds();

    // The capture's stretches but the last, which the end may have cut, against as many of the log's.
    std::vector<float> samples = sdltest::readFloatSamples(capture());
    const std::vector<sdltest::SoundRun> runs = sdltest::soundRuns(samples);
    ASSERT_GT(runs.size(), kFirstTwoLinesTones);
    const std::size_t heard = runs.size() - 1;
    samples.resize(static_cast<std::size_t>(runs[heard - 1].end));
    std::vector<sdltest::ExpectedRun> expected = sdltest::expectedRuns(simTones());
    ASSERT_GE(expected.size(), heard);
    expected.resize(heard);
    const auto compared = sdltest::compareRuns(samples, expected, sdltest::kCaptureRate_hz, 0);
    EXPECT_TRUE(compared.matches) << compared.message;
    EXPECT_GT(compared.pitchesChecked, 100);  // from the 18th letter of a line on, long enough to count
}

// Without a sound device the program says so in one line and goes on in silence, each sound taking
// its time as if it were heard: the results screen comes no sooner after the answer than the praise,
// the feedback's pause and the grading's sweeps take on the simulated machine's speaker.
TEST_F(EndingTest, WithoutASoundDeviceItSaysSoOnceAndKeepsTheTimeOfItsSounds) {
    putProgramFiles(shippedBankOf(1));
    const Walk steps = firstQuestionAnswered() + Walk{at("results.png", kSpaceKey)} + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps, /*toneLog=*/true));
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

    ASSERT_NO_FATAL_FAILURE(toFirstQuestion(steps, {{"SDL_AUDIODRIVER", "no-such-driver"}}));
    const double answered = monotonic_s();  // before the key: the time measured is never too short
    keys("Return");
    ASSERT_TRUE(shows("results.png", kMiddleBox));
    EXPECT_GE(monotonic_s() - answered, soundsBeforeResults_s - 0.05);
    ASSERT_TRUE(walkFrom(steps, "results.png"));  // the prompt, after the fanfare and the pause, and out
    ASSERT_EQ(waitForExit(), 0);
    const std::string errors = program_->errors();
    EXPECT_EQ(errors.rfind("belemchek: no sound (", 0), 0U) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(windowFolder_.read("rezf.txt"), simFolder_.read("rezf.txt"));
}

// The program's folder named in Cyrillic and Tatar letters, as teachers name them: it finds its files
// there and the record it writes is the simulated machine's, run with --dir on a folder of that name.
TEST_F(EndingTest, AFolderWithATatarNameHoldsTheFilesAndTheRecord) {
    useProgramFolder("Белемчек папка әҗөү");
    putProgramFiles(shippedBankOf(1));
    const Walk steps = firstQuestionAnswered() + Walk{at("results.png", kSpaceKey)} + outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(walk(steps));
    ASSERT_EQ(waitForExit(), 0);
    const std::string record = testing_support::TempDir::readFile(windowProgramFolder() / "rezf.txt");
    EXPECT_EQ(record, testing_support::TempDir::readFile(simProgramFolder() / "rezf.txt"));
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 6);
}

TEST_F(ProgramTest, FatalMessageStaysOnTheScreenUntilAKeyAClickOrTheCloseButton) {
    putFile("test4.TXT", testing_support::sourceTreeFile("data/test4.TXT"));  // and no font9.tmf
    const char kMessage[] = "Ошибка чтения файла шрифтов";
    // The message on the screen: white letters of the display's font near the top.
    const auto messageShown = [&] {
        const sdltest::RgbImage shown = display_.capture(window_);
        int white = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < shown.width; ++x) white += shown.at(x, y) == 0xFFFFFFU;
        }
        return white > 500;
    };
    for (const std::string dismissal : {"key", "click", "close"}) {
        ASSERT_NO_FATAL_FAILURE(start());
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        while (!messageShown() && monotonic_s() < deadline) usleep(50'000);
        ASSERT_TRUE(messageShown()) << "dismissed by " << dismissal << ": " << program_->errors();
        EXPECT_NE(program_->errors().find(std::string(kMessage) + "\n"), std::string::npos) << program_->errors();
        // Shown, and still up a while later: the window waits for the pupil, not for a time.
        usleep(1'500'000);
        ASSERT_TRUE(program_->running()) << "the window did not wait for the pupil";
        if (dismissal == "key") keys("space");
        if (dismissal == "click") display_.xdotool({"click", "1"});  // the pointer is over the window
        if (dismissal == "close") display_.closeWindow(window_);
        EXPECT_EQ(waitForExit(), 1) << "dismissed by " << dismissal;
    }
}

TEST(ProgramStart, WithoutADisplayItSaysSoAndFails) {
    sdltest::ProcessOptions options;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    const auto r = sdltest::runCommand({BELEMCHEK_PROGRAM}, options);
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
