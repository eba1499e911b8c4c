// The main menu on the simulated machine: moving the selection with the keys, choosing with Enter and
// the mouse, the open mouse boxes, keys typed during the fades, and the look of the menu.
#include "quiz/mainmenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "quiz/effects.h"
#include "quiz/program.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/screens_fixture.h"
#include "tests/support/end_status_of.h"
#include "tests/support/program_driver.h"

namespace {

using namespace quiz::testing;
using platform::sim::MouseButton;
using testing_support::InputScript;
using testing_support::ProgramDriver;

// How a visit of the menu ended: the screen it handed over to, the end of the program, or neither
// because it still waited for input after the script.
struct Outcome {
    std::optional<quiz::Next> next;
    std::optional<int> status;
    bool waiting = false;
    double time_s = 0;
    friend bool operator==(const Outcome& a, const Outcome& b) {
        return a.next == b.next && a.status == b.status && a.waiting == b.waiting;
    }
};

Outcome chose(quiz::Next next) { return {next, std::nullopt}; }
Outcome quit() { return {std::nullopt, platform::kExitNormal}; }

std::string describe(const Outcome& o) {
    if (o.waiting) return "the menu still waiting for input";
    if (o.status) return "the end of the program with status " + std::to_string(*o.status);
    switch (*o.next) {
        case quiz::Next::Mainmenu: return "the menu";
        case quiz::Next::Registration: return "registration";
        case quiz::Next::Instructions: return "the instructions";
        case quiz::Next::Questionrun: return "the questions";
        case quiz::Next::Grading: return "grading";
    }
    return "?";
}

// The menu as its callers enter it: the star field on the screen, the palette faded out.
void enterAsCallersDo(SimRig& rig) {
    rig.prepareScreens();
    quiz::Starfield();
    quiz::Fadeoutall();
}

Outcome runMenu(SimRig& rig, ProgramDriver& driver) {
    Outcome o;
    o.status = testing_support::endStatusOf([&] { o.waiting = !driver.run([&] { o.next = quiz::Mainmenu(); }); });
    o.time_s = rig.now_s();
    return o;
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() : rig(folder.path()) {
        enterAsCallersDo(rig);
        menuStart_s = rig.now_s();
    }

    ProgramFolder folder;
    SimRig rig;
    double menuStart_s = 0;
    // The fade-in takes 63 refreshes; the menu polls from then on.
    static constexpr double kFadeIn_s = 63.0 / 60.0;
};

struct KeyCase {
    const char* what;
    std::vector<KeyPair> keys;
    Outcome expected;
};

TEST(Menu, KeysMoveTheSelectionAndEnterChoosesIt) {
    const std::vector<KeyCase> cases = {
        {"Enter on the first item", {kEnter}, chose(quiz::Next::Registration)},
        {"down", {kDown, kEnter}, chose(quiz::Next::Instructions)},
        {"up on item 1 goes to item 3", {kUp, kEnter}, quit()},
        {"down on item 3 goes to item 1", {kDown, kDown, kDown, kEnter}, chose(quiz::Next::Registration)},
        {"up twice", {kUp, kUp, kEnter}, chose(quiz::Next::Instructions)},
        {"P moves down like the arrow", {kLetterP, kEnter}, chose(quiz::Next::Instructions)},
        {"H moves up like the arrow", {kLetterH, kEnter}, quit()},
        {"Space, Esc and letters do nothing", {kDown, kSpace, kEsc, kLetterA, kEnter}, chose(quiz::Next::Instructions)},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        SimRig rig(folder.path());
        enterAsCallersDo(rig);
        ProgramDriver driver(rig.backend, rig.machine, InputScript().keys(c.keys));
        const Outcome o = runMenu(rig, driver);
        EXPECT_TRUE(o == c.expected) << "got " << describe(o) << ", expected " << describe(c.expected);
        EXPECT_TRUE(driver.done()) << "the menu ended before all keys were read";
        if (o.status) {
            EXPECT_EQ(countColour(rig.screen(), 0, 0, 0, 639, 479), 640 * 480) << "the screen is cleared";
        }
    }
}

TEST_F(MenuTest, KeysTypedDuringTheFadesAreActedOnOncePollingStarts) {
    // The menu does not empty the keyboard: a key from the fade-out before it and two from its own
    // fade-in are waiting when it starts to poll.
    rig.machine.keyboard.press(kDown);
    rig.backend.scheduleKey(menuStart_s + 0.3, kDown);
    rig.backend.scheduleKey(menuStart_s + 0.6, kEnter);
    ProgramDriver driver(rig.backend, rig.machine, InputScript());
    const Outcome o = runMenu(rig, driver);
    EXPECT_TRUE(o == quit()) << "got " << describe(o);
    EXPECT_LT(o.time_s, menuStart_s + kFadeIn_s + 0.05) << "chosen at once after the fade-in";
}

// A press over the current item acts as Enter; one over another item makes it current, and starts it
// when the button is still down at the next read of the mouse.
struct MouseCase {
    const char* what;
    InputScript script;
    Outcome expected;
};

TEST(Menu, MousePresses) {
    // Long enough for several passes of the menu's loop.
    constexpr double kHeld_s = 0.5;
    // Item rows: 1 at y 189-215, 2 at 219-245, 3 at 249-275; all start right of x = 198.
    const std::vector<MouseCase> cases = {
        {"press on the current item", InputScript().click(230, 200), chose(quiz::Next::Registration)},
        {"press on item 3, held", InputScript().hold(230, 260, MouseButton::Left, kHeld_s), quit()},
        {"press on item 2 for one read only selects it", InputScript().click(230, 230).key(kDown).key(kEnter), quit()},
        {"a press and a key read in the same pass: the press decides",
         InputScript().clickThenKey(230, 230, kEnter).key(kDown).key(kEnter), quit()},
        {"right button does nothing", InputScript().hold(230, 200, MouseButton::Right, kHeld_s).key(kDown).key(kEnter),
         chose(quiz::Next::Instructions)},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        SimRig rig(folder.path());
        enterAsCallersDo(rig);
        ProgramDriver driver(rig.backend, rig.machine, c.script);
        const Outcome o = runMenu(rig, driver);
        EXPECT_TRUE(o == c.expected) << "got " << describe(o) << ", expected " << describe(c.expected);
        EXPECT_TRUE(driver.done());
    }
}

// Item 1's box is the open rectangle 198 < x < 264, 188 < y < 216. A press inside it starts a test at
// once; one outside does nothing, and the keys that follow then choose the instructions.
struct BoxCase {
    int x, y;
    bool inside;
};

TEST(Menu, TheMouseBoxesAreOpen) {
    const std::vector<BoxCase> cases = {
        {199, 200, true}, {263, 200, true}, {230, 189, true}, {230, 215, true},
        {198, 200, false}, {264, 200, false}, {230, 188, false}, {230, 216, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE("press at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        ProgramFolder folder;
        SimRig rig(folder.path());
        enterAsCallersDo(rig);
        ProgramDriver driver(rig.backend, rig.machine, InputScript().click(c.x, c.y).key(kDown).key(kEnter));
        quiz::Next next = quiz::Next::Mainmenu;
        ASSERT_TRUE(driver.run([&] { next = quiz::Mainmenu(); }));
        EXPECT_EQ(next, c.inside ? quiz::Next::Registration : quiz::Next::Instructions);
    }
}

// Ink of one colour on item i's row, between the frame and the right end of the longest item.
int itemInk(const platform::Screen& s, int item, int colour) {
    return countColour(s, colour, 198, 30 * item + 164, 480, 30 * item + 186);
}

TEST_F(MenuTest, DrawsTheTitleAndTheItemsWithTheCurrentOneBright) {
    // Each look twice, the second time after a while: the menu stays as it is while it waits.
    ProgramDriver driver(rig.backend, rig.machine, InputScript().pause(0.5).key(kDown).pause(0.5).key(kEnter));
    EXPECT_EQ(runMenu(rig, driver).next, quiz::Next::Instructions);
    std::vector<std::vector<int>> faces;  // per wait: the face colour of items 1-3 seen
    for (const testing_support::Picture& p : driver.pictures()) {
        std::vector<int> row;
        for (int item = 1; item <= 3; ++item) {
            const bool bright = itemInk(p.screen, item, 15) > 50 && itemInk(p.screen, item, 7) > 50;
            const bool dim = itemInk(p.screen, item, 13) > 50 && itemInk(p.screen, item, 5) > 50;
            row.push_back(bright && !dim ? 15 : dim && !bright ? 13 : -1);
        }
        faces.push_back(row);
    }
    const std::vector<std::vector<int>> expected = {{15, 13, 13}, {15, 13, 13}, {13, 15, 13}, {13, 15, 13}};
    EXPECT_EQ(faces, expected);
    ASSERT_FALSE(driver.pictures().empty());
    const testing_support::Picture& first = driver.pictures().front();
    EXPECT_EQ(first.screen.palette(), platform::kStandardPalette) << "the fade-in has ended";
    EXPECT_TRUE(first.cursorVisible);
    // The title "Белемчек" in cyan with its light-cyan face.
    EXPECT_GT(countColour(first.screen, 3, 140, 138, 140 + 16 * 8, 172), 50);
    EXPECT_GT(countColour(first.screen, 11, 140, 138, 140 + 16 * 8, 172), 50);
    maybeShoot(first.screen, "menu.png");
    const quiz::QuizState& state = quiz::quizState();
    EXPECT_EQ(state.texts[1], platform::codepage::fromUtf8("Тест"));
    EXPECT_EQ(state.texts[2], platform::codepage::fromUtf8("Инструкция"));
    EXPECT_EQ(state.texts[3], platform::codepage::fromUtf8("Программадан чыгу"));
}

}  // namespace
