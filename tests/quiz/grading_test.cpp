// Grading on the simulated machine: the record in the results log byte for byte, the sweeps and the
// fanfare in the tone log, the results screen, the pause and the wait for Space, and the ends when
// the log cannot be used.
#include "quiz/grading.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/keycodes.h"
#include "platform/lognotice_line.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/sim/sim_backend.h"
#include "platform/textconsole.h"
#include "quiz/effects.h"
#include "quiz/quiz_state.h"
#include "quiz/texts.h"
#include "tests/quiz/sim_run.h"
#include "tests/support/end_status_of.h"
#include "tests/support/lock_holder.h"
#include "tests/support/program_driver.h"
#include "tests/support/refused_file.h"
#include "tests/support/sim_machine.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace quiz {
namespace {

using namespace platform::literals;
using platform::Tone;
using platform::sim::SimOptions;

using platform::keys::kSpace;
constexpr std::string_view kRightFeedback = "mft200o2l5cl7el7g>l4c<l8g>l2c";
constexpr std::string_view kWrongFeedback = "mft120o0l6eeel2c";

constexpr std::size_t kSweepTones = 49 + 25 + 100;
constexpr std::size_t kFanfareSounds = 51;  // 25 notes, each a tone and a silence, and one rest
// How long the program is left in the wait for Space before the Space comes.
constexpr double kWaitBeforeSpace_s = 0.5;
// The prompt below the frame that the wait for Space shows, in light red.
constexpr int kPromptX1 = 200, kPromptY1 = 420, kPromptX2 = 200 + 29 * 8 - 1, kPromptY2 = 435;

// Pixels of one colour in the rectangle (x1, y1)-(x2, y2), corners included, and those of any
// colour but black.
int countColour(const platform::Screen& screen, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) n += screen.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

int countInk(const platform::Screen& screen, int x1, int y1, int x2, int y2) {
    return (x2 - x1 + 1) * (y2 - y1 + 1) - countColour(screen, 0, x1, y1, x2, y2);
}

// A simulated machine as grading finds it: the font loaded, the base point left/top, the star field
// with its frame, a finished test with its title and pupil line, the last answer's feedback melody
// played and the question faded out. It watches the run: the log when the fanfare starts and when the
// prompt for Space shows; it types a Space during the pause (which must be dropped), and the driver
// pictures the wait for Space and gives the Space there a while later.
class GradingRig : public testing_support::SimMachineInTempDir {
public:
    explicit GradingRig(SimOptions options = {})
        : SimMachineInTempDir(options),
          driver(backend, machine, testing_support::InputScript().pause(kWaitBeforeSpace_s).key(kSpace)) {
        baze::resetTextState();
        resetQuizState();
        temp.write("font9.tmf", testing_support::sourceTreeFile("data/font9.tmf"));
        platform::Graphicsmode();
        mouse::Mouseinit();
        baze::Loadfont("font9.tmf");
        baze::Setbasepoint("L", "U");
        machine.setNoticeTexts(texts::kLogNotices);  // as the program gives them when it starts
        driver.watch([this](platform::Machine& m) { watch(m); });
        backend.onTone = [this](const Tone&) {
            // (Only a plain file is read: a log that is a device would never end.)
            if (backend.tones().size() == firstTone_ + kSweepTones + 1 &&
                std::filesystem::is_regular_file(temp / "rezf.txt")) {
                logAtFanfare = temp.read("rezf.txt");
            }
        };
    }
    ~GradingRig() {
        baze::resetTextState();
        resetQuizState();
    }
    GradingRig(const GradingRig&) = delete;
    GradingRig& operator=(const GradingRig&) = delete;

    // A test of answers.size() questions, 1 for a right answer and 0 for a wrong one.
    void answered(const std::vector<std::int16_t>& answers) {
        QuizState& state = quizState();
        state.testTitle = "Белемчек сынау"_cp;
        state.pupilLine = "АБВГ  7нче класс укучысы"_cp;
        state.numberToAsk = static_cast<std::int16_t>(answers.size());
        state.answerResults.assign(1, 0);
        state.answerResults.insert(state.answerResults.end(), answers.begin(), answers.end());
        Starfield();
        platform::Playmelody(answers.back() == 1 ? kRightFeedback : kWrongFeedback);
        Questionfadeout();
        firstTone_ = backend.tones().size();
        start_s = backend.now_s();
    }

    // Runs grading; false when the program ended instead of returning.
    bool grade() {
        bool stopped = false;
        const std::optional<int> end = testing_support::endStatusOf([&] { stopped = !driver.run([] { grading(); }); });
        EXPECT_FALSE(stopped) << "grading still waited for input after the Space";
        status = end.value_or(status);
        return !end.has_value() && !stopped;
    }

    [[nodiscard]] std::vector<Tone> gradingTones() const {
        return {backend.tones().begin() + static_cast<std::ptrdiff_t>(firstTone_), backend.tones().end()};
    }
    [[nodiscard]] double fanfareEnd_s() const { return backend.tones().back().end_s(); }

    // Whether grading waited for Space, and the screen then.
    [[nodiscard]] bool waitedForSpace() const { return driver.waits() > 0; }
    [[nodiscard]] const platform::Screen& atPrompt() const { return driver.pictures().at(0).screen; }

    double start_s = 0;
    int status = -1;
    std::string logAtFanfare;  // rezf.txt as the first fanfare tone starts
    double prompt_s = -1;      // when the prompt for Space showed
    double earlySpace_s = -1;  // when a Space was typed during the pause
    testing_support::ProgramDriver driver;

private:
    [[nodiscard]] bool fanfareStarted() const { return backend.tones().size() >= firstTone_ + kSweepTones + kFanfareSounds; }

    void watch(platform::Machine& m) {
        const double now = m.backend.now_s();
        if (prompt_s < 0 && earlySpace_s < 0 && fanfareStarted() && now > fanfareEnd_s() + 1.0) {
            m.keyboard.press(kSpace);
            earlySpace_s = now;
        }
        if (prompt_s < 0 && m.screen.pixelWrites() != pixelWrites_) {
            pixelWrites_ = m.screen.pixelWrites();
            if (countColour(m.screen, 12, kPromptX1, kPromptY1, kPromptX2, kPromptY2) > 100) prompt_s = now;
        }
    }

    std::size_t firstTone_ = 0;
    std::uint64_t pixelWrites_ = 0;
};

// ---- the results record ----

// Lines 1 to 3 of every record here, written out in code-page bytes.
const std::string kRecordStart =
    "------------------------------------------------------------\r\n"
    "\x81\xA5\xAB\xA5\xAC\xE7\xA5\xAA \xE1\xEB\xAD\xA0\xE3\r\n"                              // Белемчек сынау
    "\x80\x81\x82\x83  7\xAD\xE7\xA5 \xAA\xAB\xA0\xE1\xE1 \xE3\xAA\xE3\xE7\xEB\xE1\xEB\r\n";  // АБВГ  7нче класс укучысы

struct RecordCase {
    const char* name;
    std::vector<std::int16_t> answers;
    std::string markErrorsRight;  // lines 4 to 6
};

TEST(GradingRecord, SixLinesInTheCodePageWithCrLfAfterWhatTheLogHeld) {
    const std::vector<RecordCase> cases = {
        {"all right", {1, 1, 1, 1, 1, 1, 1, 1},
         "\x91\xA5\xA7\xAD\xA5\xFC \xA1\xA8\xAB\xA3\xA5\xA3\xA5\xA7: 5\r\n"                        // Сезнең билгегез: 5
         "\x91\xA5\xA7  0 \xE2\xA0\xAF\xAA\xEB\xE0 \xEF\xAB\xA3\xEB\xE8\xE2\xEB\xA3\xEB\xA7.\r\n"  // Сез  0 тапкыр ялгыштыгыз.
         "\x91\xA5\xA7  100% \xED\xE8\xAD\xA5 \xA4\xF9\xE0\xA5\xE1 \xED\xE8\xAB\xF8\xA4\xA5\xA3\xA5\xA7.\r\n"},
        {"all wrong", {0, 0, 0, 0, 0, 0, 0, 0},
         "\x91\xA5\xA7\xAD\xA5\xFC \xA1\xA8\xAB\xA3\xA5\xA3\xA5\xA7: 2\r\n"
         "\x91\xA5\xA7  8 \xE2\xA0\xAF\xAA\xEB\xE0 \xEF\xAB\xA3\xEB\xE8\xE2\xEB\xA3\xEB\xA7.\r\n"
         "\x91\xA5\xA7  0% \xED\xE8\xAD\xA5 \xA4\xF9\xE0\xA5\xE1 \xED\xE8\xAB\xF8\xA4\xA5\xA3\xA5\xA7.\r\n"},
        // 12.5 % goes to the even 12: mark 4, and 88 % right.
        {"one of eight wrong", {1, 1, 1, 0, 1, 1, 1, 1},
         "\x91\xA5\xA7\xAD\xA5\xFC \xA1\xA8\xAB\xA3\xA5\xA3\xA5\xA7: 4\r\n"
         "\x91\xA5\xA7  1 \xE2\xA0\xAF\xAA\xEB\xE0 \xEF\xAB\xA3\xEB\xE8\xE2\xEB\xA3\xEB\xA7.\r\n"
         "\x91\xA5\xA7  88% \xED\xE8\xAD\xA5 \xA4\xF9\xE0\xA5\xE1 \xED\xE8\xAB\xF8\xA4\xA5\xA3\xA5\xA7.\r\n"},
        // 66.67 % rounds up to 67, so 33 % right (100 - 66 would be 34).
        {"two of three wrong", {0, 1, 0},
         "\x91\xA5\xA7\xAD\xA5\xFC \xA1\xA8\xAB\xA3\xA5\xA3\xA5\xA7: 2\r\n"
         "\x91\xA5\xA7  2 \xE2\xA0\xAF\xAA\xEB\xE0 \xEF\xAB\xA3\xEB\xE8\xE2\xEB\xA3\xEB\xA7.\r\n"
         "\x91\xA5\xA7  33% \xED\xE8\xAD\xA5 \xA4\xF9\xE0\xA5\xE1 \xED\xE8\xAB\xF8\xA4\xA5\xA3\xA5\xA7.\r\n"},
    };
    // An earlier record, and a last line without its line end as an editor may leave it.
    const std::string earlier = kRecordStart + "\x91\xA5\xA7  3\r\nnote";
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool logExists : {true, false}) {
            GradingRig rig;
            if (logExists) rig.temp.write("rezf.txt", earlier);
            rig.answered(c.answers);
            ASSERT_TRUE(rig.grade());
            const std::string before = logExists ? earlier : "";
            EXPECT_EQ(rig.temp.read("rezf.txt"), before + kRecordStart + c.markErrorsRight);
            EXPECT_EQ(rig.logAtFanfare, before + kRecordStart + c.markErrorsRight) << "the record is in before the fanfare";
            EXPECT_FALSE(rig.machine.files.isOpen());
        }
    }
}

// ---- the sounds ----

struct Sound {
    int frequency_hz;
    int duration_units;
    friend bool operator==(const Sound&, const Sound&) = default;
};

void PrintTo(const Sound& s, std::ostream* os) { *os << s.frequency_hz << " Hz for " << s.duration_units; }

std::vector<Sound> soundsOf(const std::vector<Tone>& tones, std::size_t from, std::size_t count) {
    std::vector<Sound> sounds;
    for (std::size_t i = from; i < from + count && i < tones.size(); ++i) {
        sounds.push_back({tones[i].frequency_hz, tones[i].duration_units});
    }
    return sounds;
}

std::vector<Sound> sweeps() {
    std::vector<Sound> sounds;
    for (int f = 1000; f >= 40; f -= 20) sounds.push_back({f, 4});
    for (const int f : {2600, 1700, 1000, 500, 200, 2900, 2000, 1300, 800, 500, 3400, 2500, 1800, 1300, 1000,
                        4100, 3200, 2500, 2000, 1700, 5000, 4100, 3400, 2900, 2600}) {
        sounds.push_back({f, 2});
    }
    for (int k = 1; k <= 100; ++k) sounds.push_back({static_cast<int>(std::lround(std::sin(k) * 50 + 2000)), 4});
    return sounds;
}

// Each note is its tone and the silence after it.
std::vector<Sound> notes(std::initializer_list<std::array<int, 3>> list) {
    std::vector<Sound> sounds;
    for (const auto& [f, on, off] : list) {
        sounds.push_back({f, on});
        if (off > 0) sounds.push_back({0, off});
    }
    return sounds;
}

std::vector<Sound> joined(std::initializer_list<std::vector<Sound>> parts) {
    std::vector<Sound> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Sound> repeated(std::array<int, 3> note, int times) {
    std::vector<Sound> sounds;
    for (int i = 0; i < times; ++i) {
        const auto one = notes({note});
        sounds.insert(sounds.end(), one.begin(), one.end());
    }
    return sounds;
}

struct FanfareCase {
    const char* name;
    std::vector<std::int16_t> answers;
    std::vector<Sound> fanfare;
};

TEST(GradingSounds, SweepsThenTheFanfareWhereTheLastFeedbackLeftTheMusic) {
    const std::vector<FanfareCase> cases = {
        // Tempo 200; "<" from octave 3 to 2 (C 262, E 330, G 392), then ">" to 3 (C 523, D 587, E 659).
        {"last answer right", {0, 1},
         joined({notes({{262, 105, 15}, {330, 52, 7}, {392, 52, 7}}), repeated({523, 26, 3}, 8),
                 repeated({587, 26, 3}, 8),
                 notes({{659, 105, 15}, {587, 105, 15}, {523, 52, 7}, {523, 39, 5}, {523, 13, 1}, {523, 52, 7},
                        {0, 60, 0}})})},
        // Tempo 120; octave 0 cannot go lower (C 65, E 82, G 98), then octave 1 (C 131, D 147, E 165).
        {"last answer wrong", {1, 0},
         joined({notes({{65, 175, 25}, {82, 87, 12}, {98, 87, 12}}), repeated({131, 43, 6}, 8),
                 repeated({147, 43, 6}, 8),
                 notes({{165, 175, 25}, {147, 175, 25}, {131, 87, 12}, {131, 65, 9}, {131, 21, 3}, {131, 87, 12},
                        {0, 100, 0}})})},
    };
    for (const FanfareCase& c : cases) {
        SCOPED_TRACE(c.name);
        GradingRig rig;
        rig.answered(c.answers);
        ASSERT_TRUE(rig.grade());
        const std::vector<Tone> tones = rig.gradingTones();
        ASSERT_EQ(tones.size(), kSweepTones + kFanfareSounds);
        EXPECT_EQ(soundsOf(tones, 0, kSweepTones), sweeps());
        EXPECT_EQ(soundsOf(tones, kSweepTones, kFanfareSounds), c.fanfare);
        // A few warble tones written out: sin 1, sin 2, sin 11 (nearly -1) and sin 33 (nearly 1).
        EXPECT_EQ(tones[74].frequency_hz, 2042);
        EXPECT_EQ(tones[75].frequency_hz, 2045);
        EXPECT_EQ(tones[84].frequency_hz, 1950);
        EXPECT_EQ(tones[106].frequency_hz, 2050);
        // One after the other without gaps, from the end of the feedback melody on.
        EXPECT_DOUBLE_EQ(tones.front().start_s, rig.start_s);
        for (std::size_t i = 1; i < tones.size(); ++i) EXPECT_NEAR(tones[i].start_s, tones[i - 1].end_s(), 1e-9) << i;
    }
}

// ---- the results screen ----

TEST(GradingScreen, TheResultsOnThePlainBoxInTheirColours) {
    GradingRig rig;
    rig.answered({1, 1, 1, 0, 1, 1, 1, 1});
    ASSERT_TRUE(rig.grade());
    ASSERT_TRUE(rig.waitedForSpace());
    const platform::Screen& screen = rig.atPrompt();
    EXPECT_EQ(screen.palette(), platform::kStandardPalette);

    // The frame is gone, lines and band: nothing left of the texts, below them or at the right.
    EXPECT_EQ(countInk(screen, 100, 120, 170, 360), 0);
    EXPECT_EQ(countInk(screen, 100, 290, 540, 360), 0);
    EXPECT_EQ(countInk(screen, 470, 120, 540, 360), 0);
    EXPECT_EQ(countInk(screen, 100, 120, 540, 126), 0);

    // The title: at size 2, mode 0, slant 1, a magenta copy at (180, 130) and a light red one over it
    // at (178, 128), as drawn on a blank screen of another machine.
    {
        GradingRig blank;
        baze::Setcolor(5);
        baze::Settextstyle(2, 0, 1);
        baze::Outtextxy(180, 130, "Тест нәтиҗәләре:"_cp);
        baze::Setcolor(12);
        baze::Outtextxy(178, 128, "Тест нәтиҗәләре:"_cp);
        int titlePixels = 0;
        for (int y = 120; y <= 170; ++y) {
            for (int x = 100; x <= 540; ++x) {
                ASSERT_EQ(screen.pixel(x, y), blank.machine.screen.pixel(x, y)) << x << "," << y;
                titlePixels += screen.pixel(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(countColour(screen, 5, 100, 120, 540, 170), 50) << "the magenta copy shows at the edges";
        EXPECT_GT(titlePixels, 1000);
    }

    // The mark line: light cyan at y 185, the same pixels in light red 20 pixels lower.
    const int markWidth = 8 * static_cast<int>("Сезнең билгегез: 4"_cp.size());
    int markPixels = 0;
    for (int y = 185; y <= 200; ++y) {
        for (int x = 180; x < 180 + markWidth; ++x) {
            const auto upper = screen.pixel(x, y);
            const auto lower = screen.pixel(x, y + 20);
            ASSERT_TRUE(upper == 0 || upper == 11) << x << "," << y;
            ASSERT_EQ(lower, upper == 11 ? 12 : 0) << x << "," << y + 20;
            markPixels += upper == 11 ? 1 : 0;
        }
    }
    EXPECT_GT(markPixels, 100);

    // Lines 5 and 6 in white, and nothing else in their rows.
    EXPECT_GT(countColour(screen, 15, 180, 240, 469, 255), 100);
    EXPECT_EQ(countInk(screen, 100, 240, 540, 255), countColour(screen, 15, 180, 240, 469, 255));
    EXPECT_GT(countColour(screen, 15, 180, 270, 469, 285), 100);
    EXPECT_EQ(countInk(screen, 100, 270, 540, 285), countColour(screen, 15, 180, 270, 469, 285));
    // Line 6 "Сез  88% эшне ..." has 30 characters, line 5 "Сез  1 тапкыр ..." 25.
    EXPECT_GT(countInk(screen, 180 + 8 * 26, 270, 180 + 8 * 31 - 1, 285), 0);
    EXPECT_EQ(countInk(screen, 180 + 8 * 25, 240, 469, 255), 0);
}

// ---- the pause and the wait for Space ----

TEST(GradingPause, FiveSecondsThenOnlyASpaceTypedInTheWaitEndsIt) {
    // The pause after the fanfare, measured from the end of its last sound to the first reading of
    // the mouse in the wait for Space; the clock counts hundredths.
    const auto checkPause = [](GradingRig& rig) {
        ASSERT_TRUE(rig.grade());
        const double pause_s = rig.prompt_s - rig.fanfareEnd_s();
        EXPECT_GE(pause_s, 4.99);
        EXPECT_LT(pause_s, 5.03);
        ASSERT_GT(rig.earlySpace_s, rig.fanfareEnd_s()) << "a Space was typed in the pause";
        EXPECT_LT(rig.earlySpace_s, rig.prompt_s);
        // The Space from the pause was dropped: the prompt waited, first for a while and then for
        // the Space, which ended the wait.
        EXPECT_TRUE(rig.driver.done()) << "the Space from the pause was dropped";
        EXPECT_EQ(rig.driver.waits(), 2U) << "the Space in the wait ended it";
    };
    double pauseStart_s = 0;
    {
        GradingRig rig;
        rig.answered({1, 1, 1});
        checkPause(rig);
        pauseStart_s = rig.fanfareEnd_s();
    }
    // Midnight comes 2.5 seconds into the pause; the clock starts again from 0 and the pause still
    // lasts 5 seconds.
    GradingRig rig(SimOptions{.startTimeOfDay_s = 86400.0 - pauseStart_s - 2.5});
    rig.answered({1, 1, 1});
    checkPause(rig);
}

// ---- a log that cannot be used ----

// The pupil's result is on the screen, whole, under the message that it was not saved; the program
// ends before the fanfare.
TEST(GradingLog, ALogThatCannotBeUsedEndsTheProgramBeforeTheFanfareWithTheResultShown) {
    const std::vector<std::int16_t> answers = {1, 0};
    platform::Screen shown;
    {
        GradingRig good;
        good.answered(answers);
        ASSERT_TRUE(good.grade());
        ASSERT_TRUE(good.waitedForSpace());
        shown = good.atPrompt();
    }
    using Step = platform::FileStep;
    struct Case {
        const char* name;
        std::function<void(const testing_support::TempDir&)> prepare;
        int refusal = 0;  // an error the system gives for rezf.txt, at the steps below
        std::vector<Step> steps{};
        std::vector<std::string> message;
    };
    const std::string kNotSaved = "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды.";
    const auto earlierLog = [](const testing_support::TempDir& folder) { folder.write("rezf.txt", "earlier\r\n"); };
    const std::vector<Case> cases = {
        {"a folder named rezf.txt", [](const testing_support::TempDir& folder) { std::filesystem::create_directory(folder / "rezf.txt"); },
         0, {}, {"rezf.txt файлын ачып булмады: бу исемдә папка тора.", kNotSaved}},
        {"a log the pupil may not write", earlierLog, EACCES, {Step::OpenToWrite},
         {"rezf.txt файлын ачып булмады: рөхсәт юк.", kNotSaved}},
        {"a full disk", earlierLog, ENOSPC, {Step::Write},
         {"rezf.txt файлына язып булмады: дискта урын калмаган.", kNotSaved}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradingRig rig;
        c.prepare(rig.temp);
        std::optional<testing_support::RefusedFile> refused;
        if (c.refusal != 0) refused.emplace("rezf.txt", c.refusal, c.steps);
        rig.answered(answers);
        EXPECT_FALSE(rig.grade());
        EXPECT_EQ(rig.status, platform::kExitFatal);
        EXPECT_EQ(rig.backend.printedLines(), c.message);
        EXPECT_EQ(rig.gradingTones().size(), kSweepTones) << "no fanfare for a result that was not recorded";
        EXPECT_FALSE(rig.machine.files.isOpen());
        if (std::filesystem::is_regular_file(rig.temp / "rezf.txt")) {
            EXPECT_EQ(rig.temp.read("rezf.txt"), "earlier\r\n");
        }
        int differing = 0;
        for (int y = 120; y <= 290; ++y) {
            for (int x = 100; x <= 540; ++x) differing += rig.machine.screen.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "the title and lines 4 to 6 of the record as when it was saved";
    }
}

// Whether `line` (code page) stands in text row `row` of the screen as the built-in font writes it:
// writing it there again changes nothing.
bool showsLine(const platform::Screen& screen, int row, std::string_view line) {
    platform::Screen rewritten = screen;
    platform::TextConsole console;
    console.moveTo(0, row);
    console.write(rewritten, line);
    return rewritten.pixels() == screen.pixels();
}

// The notices the machine shows while it writes the results log are the program's Tatar, with the
// log's name where it belongs (that each fits one text row, texts.h asserts).
TEST(GradingLog, TheLogsNoticesAreTheProgramsTatarWithTheLogsName) {
    struct Case {
        std::string_view given;
        const char* shown;  // UTF-8
    };
    const Case cases[] = {
        {texts::kLogNotices.logHeld, "rezf.txt файлын башка программа тота; нәтиҗә ул бушагач язылачак."},
        {texts::kLogNotices.writtenWithoutLock, "rezf.txt: бу папкада файлларны бикләп булмый; нәтиҗә бикләүсез язылды."},
        {texts::kLogNotices.writtenAgain, "rezf.txt: башка компьютер бер үк вакытта язды; нәтиҗә яңадан язылды."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::codepage::toUtf8(platform::noticeOnScreen(c.given, "rezf.txt", "English")), c.shown);
    }
}

// A log whose lock another program holds: the whole result is on the screen, presented, under the
// notice in Tatar, while the program waits; the record is written when the lock is free, and grading
// goes on.
TEST(GradingLog, AHeldLogWaitsWithTheResultShownThenTakesTheRecord) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    const std::vector<std::int16_t> answers = {1, 0, 1};
    platform::Screen shown;
    std::string record;
    {
        GradingRig good;
        good.answered(answers);
        ASSERT_TRUE(good.grade());
        ASSERT_TRUE(good.waitedForSpace());
        shown = good.atPrompt();
        record = good.temp.read("rezf.txt");
    }
    GradingRig rig;
    rig.temp.write("rezf.txt", "earlier\r\n");
    testing_support::LockHolder holder(rig.temp / "rezf.txt");
    rig.answered(answers);
    int differing = -1;
    bool noticeInTatar = false;
    std::uint64_t presentsAtNotice = 0;
    rig.driver.watch([&](platform::Machine& m) {
        if (differing < 0 && !rig.backend.printedLines().empty()) {
            noticeInTatar = showsLine(rig.machine.screen, rig.machine.console.row(),
                                      platform::codepage::fromUtf8("rezf.txt файлын башка программа тота; нәтиҗә ул бушагач язылачак."));
            differing = 0;
            for (int y = 120; y <= 290; ++y) {
                for (int x = 100; x <= 540; ++x) differing += m.screen.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
            }
            presentsAtNotice = rig.backend.presents();
            holder.release();
        }
    });
    ASSERT_TRUE(rig.grade());
    EXPECT_EQ(differing, 0) << "the title and lines 4 to 6 under the notice";
    EXPECT_TRUE(noticeInTatar);
    EXPECT_GT(presentsAtNotice, 0U);
    EXPECT_EQ(rig.backend.printedLines(), std::vector<std::string>{platform::LockWaitNotice::noticeFor("rezf.txt")});
    EXPECT_EQ(rig.temp.read("rezf.txt"), "earlier\r\n" + record);
    EXPECT_EQ(rig.gradingTones().size(), kSweepTones + kFanfareSounds) << "the fanfare after the record";
    ASSERT_TRUE(rig.waitedForSpace());
    EXPECT_EQ(rig.atPrompt().pixels(), shown.pixels()) << "the notice is gone by the wait for Space";
}

// Told to end while another program holds the log (the window closed, a signal): the pupil's record
// is not saved, and the end says so in a line naming the pupil, with a status of its own.
TEST(GradingLog, AnEndWhileTheLogIsHeldNamesThePupilWhoseRecordWasNotSaved) {
    if (const std::string why = testing_support::whyNoOtherProgram(); !why.empty()) GTEST_SKIP() << why;
    GradingRig rig(SimOptions{.outsideInRealTime = false});  // the hook below ends the wait
    rig.temp.write("rezf.txt", "earlier\r\n");
    testing_support::LockHolder holder(rig.temp / "rezf.txt");
    rig.answered({1, 0, 1});
    // Ended a while into the wait for the lock, which the notice shows.
    double notice_s = -1;
    rig.driver.watch([&](platform::Machine& m) {
        if (rig.backend.printedLines().empty()) return;
        if (notice_s < 0) notice_s = m.backend.now_s();
        if (m.backend.now_s() >= notice_s + 0.15) platform::Endprogram();
    });
    EXPECT_FALSE(rig.grade());
    EXPECT_EQ(rig.status, platform::kExitRecordUnsaved);
    EXPECT_EQ(rig.backend.reportedLines(),
              std::vector<std::string>{"The record of АБВГ  7нче класс укучысы was not saved: the program was ended "
                                       "before it could be written to rezf.txt"});
    EXPECT_EQ(rig.gradingTones().size(), kSweepTones) << "no fanfare";
    EXPECT_FALSE(rig.machine.files.isOpen());
    EXPECT_TRUE(rig.machine.recordOwner.empty());
    holder.release();
    EXPECT_EQ(rig.temp.read("rezf.txt"), "earlier\r\n");
}

}  // namespace
}  // namespace quiz
