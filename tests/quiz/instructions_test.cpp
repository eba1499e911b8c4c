// The instructions page on the simulated machine: the ten lines typed with their tones, where and in
// what colours they stand, the cursor while typing and waiting, and what ends the page.
#include "quiz/instructions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/screen.h"
#include "quiz/effects.h"
#include "quiz/program.h"
#include "quiz/texts.h"
#include "tests/quiz/screens_fixture.h"
#include "tests/support/program_driver.h"

namespace {

using namespace quiz::testing;
using platform::sim::MouseButton;
using testing_support::InputScript;
using testing_support::ProgramDriver;

// Twelve sounds for each of the 462 characters of the ten lines.
constexpr std::size_t kTypingTones = 12u * 462u;

// The page as the menu leaves it: the star field, the menu's palette, the cursor shown.
class InstructionsTest : public ::testing::Test {
protected:
    InstructionsTest() : rig(folder.path()) {
        rig.prepareScreens();
        quiz::Starfield();
        // Something in the content box for the page to clear.
        platform::Fillbox(111, 131, 529, 349, 9);
    }

    [[nodiscard]] std::vector<int> frequencies(std::size_t from = 0) const {
        std::vector<int> f;
        for (std::size_t i = from; i < rig.backend.tones().size(); ++i) f.push_back(rig.backend.tones()[i].frequency_hz);
        return f;
    }

    ProgramFolder folder;
    SimRig rig;
};

// Character k of a line is preceded by six beats of 2k^2 + 120 Hz and a silence.
std::vector<int> typingTones(const std::vector<std::size_t>& lineLengths) {
    std::vector<int> f;
    for (const std::size_t length : lineLengths) {
        for (std::size_t k = 1; k <= length; ++k) {
            for (int beat = 0; beat < 6; ++beat) {
                f.push_back(static_cast<int>(2 * k * k + 120));
                f.push_back(0);
            }
        }
    }
    return f;
}

// Line i (from 1) fills the rows 18 i + 130 to 18 i + 145.
int lineInk(const platform::Screen& s, int line, int colour) {
    return countColour(s, colour, 115, 18 * line + 130, 522, 18 * line + 145);
}

TEST_F(InstructionsTest, TypesTheTenLinesWithTheirTonesThenWaitsAndFadesOut) {
    bool cursorShownWhileTyping = false;
    ProgramDriver driver(rig.backend, rig.machine, InputScript().key(kSpace));
    driver.watch([&](platform::Machine& m) {
        const bool typing = rig.backend.tones().size() < kTypingTones;
        cursorShownWhileTyping = cursorShownWhileTyping || (typing && m.mouse.cursorVisible());
    });

    quiz::Next next = quiz::Next::Registration;
    ASSERT_TRUE(driver.run([&] { next = quiz::instructions(); }));
    EXPECT_EQ(next, quiz::Next::Mainmenu);
    ASSERT_EQ(driver.waits(), 1U);
    {
        const platform::Screen& s = driver.pictures()[0].screen;
        for (int line = 1; line <= 9; ++line) {
            EXPECT_GT(lineInk(s, line, 3), 40) << "line " << line << " in cyan";
            EXPECT_EQ(lineInk(s, line, 13), 0) << "line " << line;
        }
        EXPECT_GT(lineInk(s, 10, 13), 100) << "the credit line in light magenta";
        EXPECT_EQ(lineInk(s, 10, 3), 0);
        // Line 1 begins with seven blanks; the widest lines end at x = 522, inside the content box.
        EXPECT_EQ(countColour(s, 3, 111, 148, 115 + 7 * 8 - 1, 163), 0);
        EXPECT_EQ(countColour(s, 0, 523, 131, 529, 349), 7 * 219) << "nothing right of x = 522";
        EXPECT_EQ(countColour(s, 9, 111, 131, 529, 349), 0) << "the content box was cleared";
        EXPECT_EQ(countColour(s, 0, 111, 326, 529, 349), 419 * 24) << "nothing below y = 325";
        EXPECT_EQ(s.palette(), platform::kStandardPalette);
        maybeShoot(s, "instructions.png");
    }

    std::vector<std::size_t> lengths;
    for (const auto line : quiz::texts::kInstructionLines) lengths.push_back(line.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{15, 51, 51, 51, 51, 51, 51, 51, 39, 51}));
    const std::vector<int> tones = frequencies();
    ASSERT_EQ(tones.size(), kTypingTones) << "twelve sounds per character";
    EXPECT_EQ(tones.front(), 122);
    EXPECT_EQ(tones, typingTones(lengths));
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(cursorShownWhileTyping);
    EXPECT_TRUE(driver.pictures()[0].cursorVisible) << "while waiting";
    // Fadeoutall has left the page's colours dark.
    EXPECT_EQ(rig.screen().palette()[3], (platform::Rgb6{0, 1, 1}));
    EXPECT_EQ(rig.screen().palette()[13], (platform::Rgb6{1, 0, 1}));
}

TEST_F(InstructionsTest, EveryVisitShowsTheSameLinesFromTheFirst) {
    std::vector<platform::Framebuffer> pages;
    auto visit = [&] {
        ProgramDriver driver(rig.backend, rig.machine, InputScript().key(kSpace));
        EXPECT_TRUE(driver.run([] { quiz::instructions(); }));
        for (const testing_support::Picture& p : driver.pictures()) pages.push_back(p.screen.pixels());
    };
    visit();
    const std::vector<int> firstVisit = frequencies();
    visit();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0] == pages[1]) << "the same page both times";
    EXPECT_EQ(frequencies(firstVisit.size()), firstVisit) << "the same lines typed, from line 1";
}

// Nothing reads the keyboard while the lines are typed, and the wait empties it before its prompt;
// a click given and let go while typing is gone too. Only input once the prompt shows ends the page.
TEST_F(InstructionsTest, InputWhileTypingDoesNotEndThePage) {
    rig.backend.scheduleKey(1.0, kSpace);
    rig.backend.scheduleKey(2.0, kEnter);
    rig.backend.scheduleButton(3.0, MouseButton::Left, true);
    rig.backend.scheduleButton(3.5, MouseButton::Left, false);
    ProgramDriver driver(rig.backend, rig.machine, InputScript().key(kSpace));
    EXPECT_TRUE(driver.run([] { quiz::instructions(); }));
    EXPECT_TRUE(driver.done()) << "the page ended on input given while it was being typed";
    EXPECT_EQ(driver.waits(), 1U);
    EXPECT_EQ(rig.backend.tones().size(), kTypingTones);
}

TEST_F(InstructionsTest, TheLeftButtonHeldDownEndsTheWait) {
    // Pressed while the lines are typed and held: the wait ends at its first look at the mouse.
    rig.backend.scheduleButton(1.0, MouseButton::Left, true);
    ProgramDriver driver(rig.backend, rig.machine, InputScript());
    quiz::Next next = quiz::Next::Registration;
    EXPECT_TRUE(driver.run([&] { next = quiz::instructions(); })) << "the page waited for input";
    EXPECT_EQ(next, quiz::Next::Mainmenu);
    EXPECT_EQ(driver.waits(), 0U);
}

}  // namespace
