// The question run on the simulated machine: a small bank, the real font, and a script of keys,
// clicks and pauses that the tests' program driver hands to the program each time it waits for input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "baze/glyphs.h"
#include "platform/text/codepage.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/sim/png.h"
#include "platform/speaker.h"
#include "quiz/bank.h"
#include "quiz/effects.h"
#include "quiz/pause.h"
#include "quiz/questionrun.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/screens_fixture.h"
#include "tests/quiz/sim_run.h"
#include "tests/support/program_driver.h"
#include "tests/support/bank_builder.h"

namespace quiz::testing {
namespace {

using namespace platform::literals;
using platform::Rgb6;

constexpr KeyPair kCtrlM = platform::keys::ctrlLetter('M');

// ---- the bank ----

struct Record {
    std::string line1, line2;
    std::array<std::string, 4> answers;
    std::string correct;
};

// 43 characters, three beyond what the question screen shows.
std::string longAnswer() {
    std::string text = "Дүртенче җавап ";  // 15 characters
    for (int i = 0; i < 25; ++i) text += "ш";
    return text + "ШШШ";
}
// Answer 1 has 10 characters, answer 3 is empty and answer 4 is the long one.
Record record(int n, std::string correct) {
    return {"Сорау " + std::to_string(n), "икенче юл", {"ABCDEFGHIJ", "Икенче җавап", "", longAnswer()}, correct};
}

std::string bankFile(const std::vector<Record>& records, std::size_t toAsk) {
    testing_support::BankBuilder bank("Белемчек сынау");
    for (const Record& r : records) bank.question({r.line1, r.line2, r.answers, r.correct});
    return bank.toAsk(static_cast<int>(toAsk)).bytes();
}

// One question whose right answer is `correct`.
std::string oneQuestion(std::string correct = "1") { return bankFile({record(1, std::move(correct))}, 1); }

// ---- the script ----

using testing_support::InputScript;
using testing_support::Picture;
using testing_support::ProgramDriver;

// A press held this long lasts into the next drawing pass, which takes at least 0.15 s.
constexpr double kIntoNextPass_s = 0.5;

// Answer i stands on row 15 i + 220; its pointer (code 26) at x = 180.
int rowY(int answer) { return 15 * answer + 220; }

// The answer whose pointer is drawn in white: 0 when none, -1 when more than one.
int highlightedAnswer(const platform::Screen& screen) {
    int found = 0;
    for (int answer = 1; answer <= 4; ++answer) {
        if (countColour(screen, 15, 180, rowY(answer) + 2, 187, rowY(answer) + 13) == 0) continue;
        found = found == 0 ? answer : -1;
    }
    return found;
}

// How the question screen looked from one poll on: the prompt's colour (palette entry 6) and the
// highlighted answer.
struct View {
    double time_s;
    Rgb6 prompt;
    int highlighted;
};

struct PaletteChange {
    double time_s;
    platform::Palette palette;
};

// ---- reading the screen ----

// Whether every set pixel of the text's glyphs, drawn at size 1 with its top-left corner at (x, y),
// has the colour.
bool shows(const platform::Screen& screen, int x, int y, std::string_view text, int colour) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const baze::Glyph& glyph = baze::glyphOf(static_cast<unsigned char>(text[k]));
        for (int col = 0; col < baze::kGlyphColumns; ++col) {
            for (int row = 0; row < baze::kGlyphRows; ++row) {
                if ((glyph[static_cast<std::size_t>(col)] >> row & 1U) == 0) continue;
                if (screen.pixel(x + 8 * static_cast<int>(k) + col, y + row) != colour) return false;
            }
        }
    }
    return true;
}

struct EscLook {
    int outline, band, inside, label;
};
constexpr EscLook kEscNormal{14, 13, 5, 8};
constexpr EscLook kEscPressed{2, 5, 13, 15};

void expectEscLook(const platform::Screen& s, EscLook look, const std::string& when) {
    EXPECT_EQ(s.pixel(487, 420), look.outline) << when;
    EXPECT_EQ(s.pixel(523, 446), look.outline) << when;
    EXPECT_EQ(s.pixel(490, 422), look.outline) << when;
    EXPECT_EQ(s.pixel(520, 444), look.outline) << when;
    EXPECT_EQ(s.pixel(488, 430), look.band) << when;
    EXPECT_EQ(s.pixel(522, 445), look.band) << when;
    EXPECT_EQ(s.pixel(491, 443), look.inside) << when;
    EXPECT_EQ(s.pixel(519, 423), look.inside) << when;
    EXPECT_TRUE(shows(s, 495, 425, "Esc", look.label)) << when;
}

// Palette levels as Fadeoutall leaves them: entries 3, 4, 5, 7, 11, 12, 13, 15 at level 1.
void expectFadedOutAll(const platform::Palette& p) {
    for (const int e : {4, 12}) EXPECT_EQ(p[e], (Rgb6{1, 0, 0})) << "entry " << e;
    for (const int e : {3, 11}) EXPECT_EQ(p[e], (Rgb6{0, 1, 1})) << "entry " << e;
    for (const int e : {5, 13}) EXPECT_EQ(p[e], (Rgb6{1, 0, 1})) << "entry " << e;
    for (const int e : {7, 15}) EXPECT_EQ(p[e], (Rgb6{1, 1, 1})) << "entry " << e;
}

// ---- the fixture ----

// Readies the machine as start-up and registration leave it (the font loaded, the bank checked,
// the lists created, the base point left/top, a fresh star field) and runs the question run under
// the script. Answer-result entries start at kUntouched so that an entry left alone shows.
class QuestionrunTest : public ::testing::Test {
protected:
    static constexpr std::int16_t kUntouched = 9;

    bool run(const std::string& bank, const InputScript& script, double clockShift_s = 0) {
        folder_.write("test4.TXT", bank);
        // The machine of a run before goes first: it puts back the machine that was current before it.
        driver_.reset();
        rig_.reset();
        rig_ = std::make_unique<SimRig>(folder_.path());
        rig_->backend.setLimit(300.0);
        rig_->prepareScreens();
        Checkbank();
        createLists();
        std::fill(quizState().answerResults.begin() + 1, quizState().answerResults.end(), kUntouched);
        Starfield();
        // A later start seeds the draw from another clock value.
        if (clockShift_s > 0) waitSince(platform::Clockseconds(), clockShift_s);
        driver_ = std::make_unique<ProgramDriver>(rig_->backend, rig_->machine, script);
        views_.clear();
        asked_.clear();
        paletteChanges_.clear();
        paletteWrites_ = rig_->machine.screen.paletteWrites();
        driver_->watch([this](platform::Machine& m) { follow(m); });
        bool finished = false;
        EXPECT_TRUE(driver_->run([&] { finished = questionRun(); }))
            << "the run still waited for input after the script";
        EXPECT_TRUE(driver_->done()) << "the run ended before the script";
        return finished;
    }

    [[nodiscard]] const platform::Screen& screen() const { return rig_->screen(); }
    [[nodiscard]] const ProgramDriver& driver() const { return *driver_; }
    [[nodiscard]] SimBackend& simBackend() const { return rig_->backend; }
    [[nodiscard]] bool cursorVisible() const { return rig_->machine.mouse.cursorVisible(); }
    [[nodiscard]] static std::vector<int> results() {
        const auto& list = quizState().answerResults;
        return {list.begin() + 1, list.end()};
    }
    // The highlighted answer at each wait, where each step was given.
    [[nodiscard]] std::vector<int> highlights() const {
        std::vector<int> seen;
        for (const Picture& p : driver_->pictures()) seen.push_back(highlightedAnswer(p.screen));
        return seen;
    }
    // Each change of the prompt's colour or of the highlight, from the first wait on (before it the
    // first pass is still being drawn).
    [[nodiscard]] const std::vector<View>& views() const { return views_; }
    // The first question line of each question asked, as UTF-8.
    [[nodiscard]] const std::vector<std::string>& asked() const { return asked_; }
    // The palette after each change, seen at the first poll after the writes.
    [[nodiscard]] const std::vector<PaletteChange>& paletteChanges() const { return paletteChanges_; }

private:
    void follow(platform::Machine& m) {
        const double now_s = m.backend.now_s();
        if (m.screen.paletteWrites() != paletteWrites_) {
            paletteWrites_ = m.screen.paletteWrites();
            paletteChanges_.push_back({now_s, m.screen.palette()});
        }
        const std::string line = platform::codepage::toUtf8(quizState().question.line1);
        if (!line.empty() && (asked_.empty() || asked_.back() != line)) asked_.push_back(line);
        if (driver_->waits() == 0) return;
        const View view{now_s, m.screen.palette()[6], highlightedAnswer(m.screen)};
        if (views_.empty() || !(views_.back().prompt == view.prompt) || views_.back().highlighted != view.highlighted) {
            views_.push_back(view);
        }
    }

    ProgramFolder folder_;
    std::unique_ptr<SimRig> rig_;
    std::unique_ptr<ProgramDriver> driver_;
    std::vector<View> views_;
    std::vector<std::string> asked_;
    std::vector<PaletteChange> paletteChanges_;
    std::uint64_t paletteWrites_ = 0;
};

// ---- keys ----

struct KeyCase {
    const char* what;
    std::vector<KeyPair> keys;
    std::vector<int> highlights;  // at each key, then at the closing Esc
};

TEST_F(QuestionrunTest, KeysMoveTheHighlightRound) {
    const KeyCase cases[] = {
        {"up from 1 goes to 4, down from 4 to 1", {kUp, kDown, kDown}, {1, 4, 1, 2}},
        {"H and P read as the arrows' scan codes", {kLetterH, kLetterP, kLetterP}, {1, 4, 1, 2}},
        {"a letter neither moves nor ends the wait", {kLetterA, kDown}, {1, 1, 2}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_FALSE(run(oneQuestion(), InputScript().keys(c.keys).key(kEsc))) << c.what;
        EXPECT_EQ(highlights(), c.highlights) << c.what;
    }
}

// ---- choosing ----

struct ChooseCase {
    const char* what;
    InputScript script;
    std::string correct;
    std::int16_t result;
};

TEST_F(QuestionrunTest, KeysAndClicksChooseAnAnswer) {
    const int row1 = rowY(1) + 5, row3 = rowY(3) + 5;
    const ChooseCase cases[] = {
        {"Enter chooses the first answer", InputScript().key(kEnter), "1", 1},
        {"Enter on the wrong answer", InputScript().key(kEnter), "2", 0},
        {"Ctrl+M is character 13 and chooses", InputScript().key(kDown).key(kCtrlM), "2", 1},
        {"a click on the highlighted answer chooses at once", InputScript().click(240, row1), "1", 1},
        {"a click on another answer held into the next pass chooses it",
         InputScript().hold(190, row3, MouseButton::Left, kIntoNextPass_s), "3", 1},
        {"a click highlights, Enter then chooses", InputScript().click(190, row3).key(kEnter), "3", 1},
    };
    for (const ChooseCase& c : cases) {
        EXPECT_TRUE(run(oneQuestion(c.correct), c.script)) << c.what;
        EXPECT_EQ(results(), std::vector<int>{c.result}) << c.what;
        EXPECT_FALSE(cursorVisible()) << c.what;
    }
}

// With the button down the arrows are not applied, but Enter and Esc read in the same wait still act.
TEST_F(QuestionrunTest, KeyReadInTheSameWaitAsAClick) {
    const int nowhere = 320, below = 310;  // outside every box
    const int row3 = rowY(3) + 5;
    EXPECT_FALSE(run(oneQuestion(), InputScript().keyThenClick(kDown, nowhere, below).key(kEsc)));
    EXPECT_EQ(highlights(), (std::vector<int>{1, 1})) << "the arrow is not applied";
    EXPECT_FALSE(run(oneQuestion(), InputScript().keyThenClick(kDown, 190, row3).key(kEsc)));
    EXPECT_EQ(highlights(), (std::vector<int>{1, 3})) << "only the click moves the highlight";
    EXPECT_TRUE(run(oneQuestion("1"), InputScript().keyThenClick(kEnter, nowhere, below)));
    EXPECT_EQ(results(), std::vector<int>{1});
    EXPECT_FALSE(run(oneQuestion("1"), InputScript().keyThenClick(kEsc, 190, row3)));
    EXPECT_EQ(results(), std::vector<int>{kUntouched});
}

// ---- the mouse boxes ----

struct BoxCase {
    int x, y;
    int highlighted;  // after a click with answer 2 highlighted: the answer hit, or still 2
};

// Answer 1 has 10 characters (box x 181 to 279), answer 3 none (x 181 to 199), answer 4 is shown
// with 40 (x 181 to 519); answer i takes the rows 15 i + 221 to 15 i + 232.
TEST_F(QuestionrunTest, ClicksCountInsideTheOpenAnswerBoxesOnly) {
    const BoxCase cases[] = {
        {279, 240, 1}, {280, 240, 2},                                 // right end of a 10-character answer
        {250, 236, 1}, {250, 247, 1}, {250, 235, 2}, {250, 248, 2},   // rows of answer 1
        {181, 240, 1}, {199, 240, 1}, {180, 240, 2},                  // the pointer column counts
        {181, 270, 3}, {199, 270, 3}, {200, 270, 2},                  // the empty answer
        {519, 285, 4}, {520, 285, 2},                                 // the answer cut to 40
        {320, 310, 2},                                                // below the answers
    };
    for (const BoxCase& c : cases) {
        EXPECT_FALSE(run(oneQuestion(), InputScript().key(kDown).click(c.x, c.y).key(kEsc)));
        EXPECT_EQ(highlights(), (std::vector<int>{1, 2, c.highlighted})) << "click at " << c.x << ", " << c.y;
    }
}

// ---- Esc ----

TEST_F(QuestionrunTest, EscKeyAbortsAtOnceAndRecordsNothingMore) {
    const std::vector<Record> bank = {record(1, "1"), record(2, "1"), record(3, "1")};
    EXPECT_FALSE(run(bankFile(bank, 3), InputScript().key(kEnter).key(kEsc)));
    // The first question was answered (answer 1, right); the abort in the second leaves the rest.
    EXPECT_EQ(results(), (std::vector<int>{1, kUntouched, kUntouched}));
    expectFadedOutAll(screen().palette());
    EXPECT_FALSE(cursorVisible());
    // Around the frame, under where the menu will be drawn: the question number of the aborted
    // question in dark grey (not erased) and the button, never pressed.
    EXPECT_TRUE(shows(screen(), 300, 6, platform::Numbertext(2), 8));
    expectEscLook(screen(), kEscNormal, "after the Esc key");
}

TEST_F(QuestionrunTest, FirstClickOnEscButtonPressesItSecondAborts) {
    EXPECT_FALSE(run(oneQuestion(), InputScript().click(505, 433).click(505, 433)));
    ASSERT_EQ(driver().waits(), 2U);
    expectEscLook(driver().pictures()[0].screen, kEscNormal, "at the first click");
    expectEscLook(driver().pictures()[1].screen, kEscPressed, "at the second click");
    EXPECT_EQ(results(), std::vector<int>{kUntouched});
    expectFadedOutAll(screen().palette());
    EXPECT_TRUE(shows(screen(), 300, 6, platform::Numbertext(1), 8));
}

TEST_F(QuestionrunTest, HoldingTheEscButtonIntoTheNextPassAborts) {
    EXPECT_FALSE(run(oneQuestion(), InputScript().hold(505, 433, MouseButton::Left, kIntoNextPass_s)));
    EXPECT_EQ(results(), std::vector<int>{kUntouched});
}

// Clicks just outside the open box (490 < x < 520, 420 < y < 446) do nothing; one just inside arms.
TEST_F(QuestionrunTest, EscButtonBoxIsOpen) {
    const InputScript script =
        InputScript().click(490, 433).click(520, 433).click(505, 420).click(505, 446).click(491, 421).key(kEnter);
    EXPECT_TRUE(run(oneQuestion(), script)) << "the last click only armed the button";
    ASSERT_EQ(driver().waits(), 6U);
    for (std::size_t step = 0; step < 6; ++step) {
        const EscLook look = step <= 4 ? kEscNormal : kEscPressed;
        expectEscLook(driver().pictures()[step].screen, look, "at step " + std::to_string(step));
    }
}

// The armed flag falls back at the next question: one click there arms again and does not abort,
// though the button still looks pressed.
TEST_F(QuestionrunTest, EscButtonIsArmedAfreshInEveryQuestion) {
    const std::vector<Record> bank = {record(1, "1"), record(2, "2")};
    EXPECT_TRUE(run(bankFile(bank, 2), InputScript().click(505, 433).key(kEnter).click(505, 433).key(kEnter)));
    EXPECT_EQ(asked().size(), 2U);
    ASSERT_EQ(driver().waits(), 4U);
    for (std::size_t step = 1; step < 4; ++step) {
        expectEscLook(driver().pictures()[step].screen, kEscPressed, "at step " + std::to_string(step));
    }
}

// ---- a whole test ----

// Six records with right answers 1, 2, 3, 4, 1, 2, all asked, always answered with answer 1.
TEST_F(QuestionrunTest, AsksEveryRecordOnceInRandomOrderAndRecordsRightAndWrong) {
    const std::array<int, 6> correct = {1, 2, 3, 4, 1, 2};
    std::vector<Record> bank;
    for (int r = 1; r <= 6; ++r) bank.push_back(record(r, std::to_string(correct[static_cast<std::size_t>(r - 1)])));
    std::vector<std::vector<int>> orders;
    for (const double shift_s : {0.0, 0.37}) {
        EXPECT_TRUE(run(bankFile(bank, 6), InputScript().keys(std::vector<KeyPair>(6, kEnter)), shift_s));
        const auto& list = quizState().chosenQuestions;
        const std::vector<int> order(list.begin() + 1, list.end());
        std::vector<std::string> expectedAsked;
        std::vector<int> expectedResults;
        for (const int r : order) {
            expectedAsked.push_back("Сорау " + std::to_string(r));
            expectedResults.push_back(correct[static_cast<std::size_t>(r - 1)] == 1 ? 1 : 0);
        }
        EXPECT_EQ(asked(), expectedAsked) << "the records asked are the drawn ones, in their order";
        EXPECT_EQ(results(), expectedResults);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        orders.push_back(order);
    }
    EXPECT_NE(orders[0], orders[1]) << "the draw is seeded from the clock";
}

TEST_F(QuestionrunTest, CorrectNumberOutsideOneToFourIsAlwaysWrong) {
    const std::vector<Record> bank = {record(1, "0"), record(2, "5"), record(3, "-1"), record(4, "12")};
    // Each question answered with another answer: 1, 2, 3 and 4.
    const InputScript script =
        InputScript().key(kEnter).key(kDown).key(kEnter).key(kDown).key(kDown).key(kEnter).key(kUp).key(kEnter);
    EXPECT_TRUE(run(bankFile(bank, 4), script));
    EXPECT_EQ(results(), (std::vector<int>{0, 0, 0, 0}));
}

// ---- feedback ----

struct FeedbackCase {
    const char* what;
    InputScript script;
    int textX;
    std::string_view text;
    int colour;
    std::string_view melody;
};

TEST_F(QuestionrunTest, PraiseOrReproachWithItsMelodyThenTheNumberGoesAndTheScreenFades) {
    const FeedbackCase cases[] = {
        {"right", InputScript().key(kEnter), 220, "М о л о д е ц !"_cp, 3, "mft200o2l5cl7el7g>l4c<l8g>l2c"},
        {"wrong", InputScript().key(kDown).key(kEnter), 200, "Я л г ы ш т ы г ы з!"_cp, 15, "mft120o0l6eeel2c"},
    };
    for (const FeedbackCase& c : cases) {
        EXPECT_TRUE(run(oneQuestion("1"), c.script)) << c.what;
        EXPECT_TRUE(shows(screen(), c.textX, 300, c.text, c.colour)) << c.what;

        // The tone log holds the melody and nothing else.
        platform::MusicState fresh;
        std::vector<platform::MusicSound> played;
        for (const platform::Tone& t : simBackend().tones()) played.push_back({t.frequency_hz, t.duration_units});
        EXPECT_EQ(played, platform::parseMusic(c.melody, fresh)) << c.what;
        ASSERT_FALSE(simBackend().tones().empty());

        // After the melody nothing changes the palette for 1.35 s; then Questionfadeout begins.
        const double melodyEnd_s = simBackend().tones().back().end_s();
        const auto& changes = paletteChanges();
        const auto fade = std::find_if(changes.begin(), changes.end(),
                                       [&](const PaletteChange& p) { return p.time_s > melodyEnd_s; });
        ASSERT_NE(fade, changes.end()) << c.what;
        EXPECT_GE(fade->time_s - melodyEnd_s, 1.34) << c.what;
        EXPECT_LE(fade->time_s - melodyEnd_s, 1.37) << c.what;
        EXPECT_EQ(fade->palette[15], (Rgb6{63, 63, 63})) << "the first fade-out step: " << c.what;
        EXPECT_EQ(fade->palette[4], (Rgb6{38, 0, 0})) << "the first fade-out step: " << c.what;

        // Questionfadeout leaves 3, 4, 7, 11 and 15 at level 1; the question number is erased.
        const platform::Palette& p = screen().palette();
        EXPECT_EQ(p[4], (Rgb6{1, 0, 0}));
        EXPECT_EQ(p[11], (Rgb6{0, 1, 1}));
        EXPECT_EQ(p[15], (Rgb6{1, 1, 1}));
        EXPECT_TRUE(shows(screen(), 300, 6, platform::Numbertext(1), 0)) << c.what;
    }
}

// ---- the drawing passes ----

// Consecutive different values of a sequence.
std::vector<Rgb6> changesOf(const std::vector<View>& views) {
    std::vector<Rgb6> values;
    for (const View& w : views) {
        if (values.empty() || !(values.back() == w.prompt)) values.push_back(w.prompt);
    }
    return values;
}

// Entry 6 = (63 - c, c - 18, c) with c = 25, 32, ..., 60, then 20, 27, ..., 62 and 20 again: one
// step per pass. Long waits, a letter and the right button end no pass and change nothing.
TEST_F(QuestionrunTest, PromptColourStepsOncePerPassNotWithTime) {
    InputScript script;
    script.pause(2.0).key(kLetterA).click(320, 300, MouseButton::Right).pause(1.0);
    for (int pass = 1; pass <= 13; ++pass) {
        script.key(kDown);
        if (pass == 7) script.pause(1.5);
    }
    script.key(kEsc);
    EXPECT_FALSE(run(oneQuestion(), script));
    std::vector<Rgb6> expected;
    for (const int c : {25, 32, 39, 46, 53, 60, 20, 27, 34, 41, 48, 55, 62, 20}) {
        expected.push_back({static_cast<std::uint8_t>(63 - c), static_cast<std::uint8_t>(c - 18),
                            static_cast<std::uint8_t>(c)});
    }
    EXPECT_EQ(changesOf(views()), expected);
    EXPECT_EQ(highlights().back(), 2) << "13 steps down from answer 1";
}

// The keyboard repeats a held arrow every 30 ms; the highlight still moves one answer per pass, and
// a pass takes at least 0.15 s, so 0.9 s of repeats (30 keys) move it at most 7 times.
TEST_F(QuestionrunTest, HeldArrowMovesTheHighlightAtMostOncePerPass) {
    EXPECT_FALSE(run(oneQuestion(), InputScript().hold(kDown, 0.9).key(kEsc)));
    int moves = 0;
    int before = 1;
    for (const View& w : views()) {
        if (w.highlighted == before) continue;
        EXPECT_EQ(w.highlighted, before % 4 + 1) << "one answer down at " << w.time_s;
        before = w.highlighted;
        ++moves;
    }
    EXPECT_GE(moves, 4);
    EXPECT_LE(moves, 7);
    EXPECT_EQ(changesOf(views()).size(), static_cast<std::size_t>(moves + 1)) << "one pass per move";
}

// ---- the question screen ----

// The screen at the first wait: every text where the layout puts it, in its colour, the palette
// back to the defaults but for entry 6. Before the first pass the question colours were black.
TEST_F(QuestionrunTest, QuestionScreenLayout) {
    EXPECT_FALSE(run(oneQuestion(), InputScript().key(kEsc)));
    ASSERT_EQ(driver().waits(), 1U);
    const platform::Screen& s = driver().pictures()[0].screen;
    const std::string& title = quizState().testTitle;
    EXPECT_TRUE(shows(s, 320 - 4 * static_cast<int>(title.size()), 140, title, 12));
    EXPECT_TRUE(shows(s, 225, 160, "Дөрес җавапны табыгыз !"_cp, 6));
    EXPECT_TRUE(shows(s, 320 - 4 * 7, 190, "Сорау 1"_cp, 11));
    EXPECT_TRUE(shows(s, 320 - 4 * 9, 205, "икенче юл"_cp, 11));
    EXPECT_TRUE(shows(s, 300, 6, " 1", 8));
    // Faces over shadows: the highlighted answer in white, the others in red; pointers (code 26)
    // in white before answer 1 only.
    EXPECT_TRUE(shows(s, 199, rowY(1) - 1, "ABCDEFGHIJ", 15));
    EXPECT_TRUE(shows(s, 199, rowY(2) - 1, "Икенче җавап"_cp, 4));
    EXPECT_TRUE(shows(s, 180, rowY(1), "\x1a", 15));
    EXPECT_EQ(highlightedAnswer(s), 1);
    // Answer 4 shows its first 40 characters only: the 40th ends at x = 519 (shadow), nothing
    // of the answer colours stands behind it.
    EXPECT_EQ(quizState().texts[4].size(), 40U);
    EXPECT_GT(countColour(s, 3, 512, rowY(4), 519, rowY(4) + 15), 0);
    for (const int colour : {3, 4, 7, 15}) EXPECT_EQ(countColour(s, colour, 520, rowY(4) - 1, 560, rowY(4) + 15), 0);
    expectEscLook(s, kEscNormal, "at the first wait");
    platform::Palette expected = platform::kStandardPalette;
    expected[6] = {38, 7, 25};
    EXPECT_EQ(s.palette(), expected);
    if (const char* dir = std::getenv("BELEMCHEK_SHOT_DIR")) {
        platform::sim::writePng(std::filesystem::path(dir) / "question-screen.png", s);
    }
    // The first palette writes seen: entries 7, 4, 15, 3 and 11 black, the rest as they were.
    ASSERT_FALSE(paletteChanges().empty());
    platform::Palette dark = platform::kStandardPalette;
    for (const int e : {7, 4, 15, 3, 11}) dark[static_cast<std::size_t>(e)] = {0, 0, 0};
    EXPECT_EQ(paletteChanges().front().palette, dark);
}

}  // namespace
}  // namespace quiz::testing
