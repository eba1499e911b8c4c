// The screen effects on the simulated machine: the palette at every step of the four fades and how
// long a fade lasts, the star field against an independent replay of the random sequence, and what
// ends the wait for Space.
#include "quiz/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "baze/style.h"
#include "baze/text.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "quiz/texts.h"
#include "tests/quiz/screens_fixture.h"
#include "tests/support/program_driver.h"

namespace {

using platform::Rgb6;
using quiz::testing::PaletteRecorder;
using quiz::testing::ProgramFolder;
using quiz::testing::SimRig;
using testing_support::InputScript;
using testing_support::ProgramDriver;

// ---- fades ----

// One expected palette entry at one step (the step number i of the fade, not the order it ran in).
struct EntryAt {
    int step;
    int entry;
    Rgb6 value;
};

struct FadeCase {
    const char* name;
    std::function<void()> fade;
    bool fadeIn;                  // steps run 1 up to 63, else 63 down to 1
    std::set<int> faded;          // the entries it writes
    std::vector<EntryAt> expected;
    std::vector<EntryAt> after;   // entries after the last step; for a fade-in the whole default palette
};

const std::vector<FadeCase>& fadeCases() {
    static const std::vector<FadeCase> cases = {
        {"Menufadein", quiz::Menufadein, true, {3, 5, 7, 11, 13, 15},
         {// the first step: every faded entry at level 1
          {1, 3, {0, 1, 1}}, {1, 11, {0, 1, 1}}, {1, 5, {1, 0, 1}}, {1, 13, {1, 0, 1}}, {1, 7, {1, 1, 1}},
          {1, 15, {1, 1, 1}},
          // the darker colours wait 22 steps
          {23, 3, {0, 1, 1}}, {23, 11, {0, 23, 23}}, {24, 3, {0, 2, 2}}, {24, 7, {2, 2, 2}}, {24, 5, {2, 0, 2}},
          // the last step
          {63, 11, {0, 63, 63}}, {63, 13, {63, 0, 63}}, {63, 15, {63, 63, 63}}, {63, 3, {0, 41, 41}},
          {63, 5, {41, 0, 41}}, {63, 7, {41, 41, 41}}},
         {}},
        {"Questionfadein", quiz::Questionfadein, true, {3, 4, 7, 11, 15},
         {{1, 4, {1, 0, 0}}, {1, 11, {0, 1, 1}},
          // the dark entries stay at 1 through step 26
          {26, 3, {0, 1, 1}}, {26, 4, {1, 0, 0}}, {26, 7, {1, 1, 1}}, {26, 15, {26, 26, 26}},
          {27, 3, {0, 2, 2}}, {27, 4, {2, 0, 0}},
          {63, 3, {0, 38, 38}}, {63, 4, {38, 0, 0}}, {63, 7, {38, 38, 38}}, {63, 11, {0, 63, 63}},
          {63, 15, {63, 63, 63}}},
         {}},
        {"Fadeoutall", quiz::Fadeoutall, false, {3, 4, 5, 7, 11, 12, 13, 15},
         {{63, 12, {63, 20, 20}}, {63, 4, {41, 0, 0}}, {63, 13, {63, 0, 63}}, {63, 7, {41, 41, 41}},
          // light red keeps its green and blue at 20 down to step 21, then lowers them with the step
          {21, 12, {21, 20, 20}}, {20, 12, {20, 19, 19}}, {2, 12, {2, 1, 1}}, {1, 12, {1, 0, 0}},
          {24, 4, {2, 0, 0}}, {23, 4, {1, 0, 0}}, {23, 11, {0, 23, 23}}, {1, 15, {1, 1, 1}}},
         {{0, 3, {0, 1, 1}}, {0, 4, {1, 0, 0}}, {0, 5, {1, 0, 1}}, {0, 7, {1, 1, 1}}, {0, 11, {0, 1, 1}},
          {0, 12, {1, 0, 0}}, {0, 13, {1, 0, 1}}, {0, 15, {1, 1, 1}}}},
        {"Questionfadeout", quiz::Questionfadeout, false, {3, 4, 7, 11, 15},
         {{63, 4, {38, 0, 0}}, {63, 3, {0, 38, 38}}, {63, 11, {0, 63, 63}}, {27, 7, {2, 2, 2}},
          {26, 7, {1, 1, 1}}, {26, 11, {0, 26, 26}}, {1, 15, {1, 1, 1}}},
         {{0, 3, {0, 1, 1}}, {0, 4, {1, 0, 0}}, {0, 7, {1, 1, 1}}, {0, 11, {0, 1, 1}}, {0, 15, {1, 1, 1}}}},
    };
    return cases;
}

// A palette unlike the default one, so that an entry a fade leaves alone is told from one it writes
// or resets: entry e is (e, 2e, 3e) before the fade.
platform::Palette markedPalette() {
    platform::Palette p{};
    for (int e = 0; e < 16; ++e) p[e] = {static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(2 * e),
                                         static_cast<std::uint8_t>(3 * e)};
    return p;
}

void setPalette(const platform::Palette& p) {
    for (int e = 0; e < 16; ++e) platform::Setpalette(e, p[e].r, p[e].g, p[e].b);
}

TEST(Fades, EachStepWritesItsEntriesAndWaitsForOneRefresh) {
    for (const FadeCase& c : fadeCases()) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        SimRig rig(folder.path());
        platform::Graphicsmode();
        const platform::Palette before = markedPalette();
        setPalette(before);
        PaletteRecorder recorder(rig);
        const double start_s = rig.now_s();
        c.fade();
        const double elapsed_s = rig.now_s() - start_s;

        ASSERT_EQ(recorder.steps.size(), 63u);
        auto stepPalette = [&](int i) { return recorder.steps[c.fadeIn ? i - 1 : 63 - i].palette; };
        for (const EntryAt& e : c.expected) {
            EXPECT_EQ(stepPalette(e.step)[e.entry], e.value) << "step " << e.step << ", entry " << e.entry;
        }
        for (int i = 1; i <= 63; ++i) {
            for (int e = 0; e < 16; ++e) {
                if (c.faded.count(e) == 0) {
                    EXPECT_EQ(stepPalette(i)[e], before[e]) << "step " << i << ", entry " << e;
                }
            }
        }
        // One step per display refresh: 63 refreshes from a start on a refresh.
        for (std::size_t s = 1; s < recorder.steps.size(); ++s) {
            EXPECT_NEAR(recorder.steps[s].time_s - recorder.steps[s - 1].time_s, quiz::testing::kRefresh_s, 1e-9);
        }
        EXPECT_NEAR(elapsed_s, 63 * quiz::testing::kRefresh_s, 1e-9);

        const platform::Palette& after = rig.screen().palette();
        if (c.fadeIn) {
            EXPECT_EQ(after, platform::kStandardPalette) << "a fade-in ends with the default palette";
        } else {
            for (const EntryAt& e : c.after) EXPECT_EQ(after[e.entry], e.value) << "entry " << e.entry;
            for (int e = 0; e < 16; ++e) {
                if (c.faded.count(e) == 0) {
                    EXPECT_EQ(after[e], before[e]) << "untouched entry " << e;
                }
            }
        }
    }
}

// ---- the star field ----

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;

struct Offset {
    int dx, dy;
};

// The two star shapes as pixel offsets from the centre: the 3 x 3 middle, the four diagonal arms
// and straight arms of their own lengths.
std::vector<Offset> starShape(bool shapeA) {
    std::vector<Offset> px;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) px.push_back({dx, dy});
    for (const Offset d : {Offset{2, 2}, Offset{-2, 2}, Offset{2, -2}, Offset{-2, -2}}) px.push_back(d);
    const int up = shapeA ? 4 : 3;
    const int left = shapeA ? 3 : 4;
    for (int n = 2; n <= up; ++n) px.push_back({0, -n});
    for (int n = 2; n <= 4; ++n) px.push_back({0, n});
    for (int n = 2; n <= left; ++n) px.push_back({-n, 0});
    for (int n = 2; n <= 3; ++n) px.push_back({n, 0});
    return px;
}

struct Replay {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(kW) * kH, 0);
    int starsA = 0, starsB = 0;
    int dotsOnFrameLine = 0;
    void set(int x, int y, int colour) {
        if (x >= 0 && x < kW && y >= 0 && y < kH) pixels[static_cast<std::size_t>(y) * kW + x] = static_cast<std::uint8_t>(colour);
    }
    [[nodiscard]] int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kW + x]; }
};

// The background drawn from a fresh random sequence, written out from the description of the star
// field rather than from the program: dots, stars, then the frame over them.
Replay replayStarfield() {
    platform::Random random;
    Replay r;
    for (int pass = 1; pass <= 25; ++pass) {
        int x = 0, y = 0;
        for (int dot = 0; dot < 41; ++dot) {
            do {
                x = static_cast<int>(std::floor(random.next() * 640));
                y = static_cast<int>(std::floor(random.next() * 480));
            } while (x > 100 && x < 540 && y > 120 && y < 360);
            const bool onFrameLine = ((x == 100 || x == 540) && y >= 120 && y <= 360) ||
                                     ((y == 120 || y == 360) && x >= 100 && x <= 540);
            r.dotsOnFrameLine += onFrameLine ? 1 : 0;
            r.set(x, y, 8);
        }
        const int colour = static_cast<int>(std::floor(random.next() * 15 + 1));
        const bool shapeA = pass % 2 == 0;
        (shapeA ? r.starsA : r.starsB) += 1;
        for (const Offset o : starShape(shapeA)) r.set(x + o.dx, y + o.dy, colour);
    }
    for (int y = 120; y <= 360; ++y) {
        for (int x = 100; x <= 540; ++x) {
            const bool outerLine = x == 100 || x == 540 || y == 120 || y == 360;
            const bool innerLine = ((x == 110 || x == 530) && y >= 130 && y <= 350) ||
                                   ((y == 130 || y == 350) && x >= 110 && x <= 530);
            const bool insideInner = x > 110 && x < 530 && y > 130 && y < 350;
            r.set(x, y, outerLine || innerLine ? 13 : insideInner ? 0 : 5);
        }
    }
    return r;
}

TEST(Starfield, MatchesAReplayOfTheRandomSequenceWithTheCreditLineAndTheFrame) {
    const Replay replay = replayStarfield();
    EXPECT_EQ(replay.starsA, 12);
    EXPECT_EQ(replay.starsB, 13);
    // Points on the frame line are kept as dots (and covered by the frame); the fixed sequence has
    // some, so a replay that drew them again would have gone out of step.
    EXPECT_GT(replay.dotsOnFrameLine, 0);

    ProgramFolder folder;
    // The credit line alone, drawn the way the star field draws it, is the rest of the picture.
    std::vector<std::uint8_t> credit(static_cast<std::size_t>(kW) * kH, 0);
    {
        SimRig rig(folder.path());
        rig.prepareScreens();
        baze::Setcolor(8);
        baze::Settextstyle(1, 0, 0);
        baze::Outtextxy(230, 22, quiz::texts::kCreditLine);
        credit.assign(rig.screen().pixels().begin(), rig.screen().pixels().end());
    }
    EXPECT_GT(std::count(credit.begin(), credit.end(), 8), 100) << "the credit line has ink";

    SimRig rig(folder.path());
    rig.prepareScreens();
    platform::Fillbox(0, 0, 639, 479, 9);  // the star field clears the whole screen first
    quiz::Starfield();
    int mismatches = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The dots and stars come after the text and cover it.
            const int expected = replay.at(x, y) != 0 ? replay.at(x, y) : credit[static_cast<std::size_t>(y) * kW + x];
            if (rig.screen().pixel(x, y) != expected && mismatches++ < 10) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{rig.screen().pixel(x, y)}
                              << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);

    // The frame as the screens rely on it.
    const platform::Screen& s = rig.screen();
    EXPECT_EQ(s.pixel(100, 120), 13);
    EXPECT_EQ(s.pixel(540, 360), 13);
    EXPECT_EQ(s.pixel(110, 130), 13);
    EXPECT_EQ(s.pixel(530, 350), 13);
    EXPECT_EQ(s.pixel(105, 125), 5);
    EXPECT_EQ(s.pixel(535, 355), 5);
    EXPECT_EQ(quiz::testing::countColour(s, 0, 111, 131, 529, 349), 419 * 219) << "the content box is empty";
    // What the star field leaves for its callers.
    EXPECT_EQ(baze::currentStyle().colour, 8);
    EXPECT_EQ(baze::currentStyle().size, 1);
}

TEST(Starfield, IsTheSameAtEveryStartAndGoesOnWithTheSequenceWhenDrawnAgain) {
    ProgramFolder folder;
    auto firstField = [&] {
        SimRig rig(folder.path());
        rig.prepareScreens();
        quiz::Starfield();
        const platform::Framebuffer first = rig.screen().pixels();
        quiz::Starfield();
        return std::pair{first, rig.screen().pixels()};
    };
    const auto [runOne, runOneAgain] = firstField();
    const auto [runTwo, runTwoAgain] = firstField();
    EXPECT_TRUE(runOne == runTwo) << "two starts draw the same field";
    EXPECT_FALSE(runOne == runOneAgain) << "a second field in the same run comes from further on in the sequence";
    EXPECT_TRUE(runOneAgain == runTwoAgain);
}

// ---- the wait for Space ----

constexpr int kPromptX1 = 200, kPromptY1 = 420, kPromptX2 = 200 + 29 * 8 - 1, kPromptY2 = 435;

struct WaitCase {
    const char* what;
    std::function<void(SimRig&)> before;  // input given before the wait starts
    InputScript atWait;                  // input given when it waits; a Space follows at the next wait
    bool endsOnIt;                       // ends on this input, before that Space
};

TEST(Waitspace, EndsOnSpaceOrTheLeftButtonOnly) {
    using platform::sim::MouseButton;
    const auto nothing = [](SimRig&) {};
    const std::vector<WaitCase> cases = {
        {"Space", nothing, InputScript().key(quiz::testing::kSpace), true},
        {"left button", nothing, InputScript().click(MouseButton::Left), true},
        {"left button already down at the start",
         [](SimRig& rig) {
             rig.backend.scheduleButton(0.0, MouseButton::Left, true);
             rig.backend.scheduleButton(0.9, MouseButton::Left, false);
         },
         InputScript(), true},
        {"Enter", nothing, InputScript().key(quiz::testing::kEnter), false},
        {"Esc", nothing, InputScript().key(quiz::testing::kEsc), false},
        {"a letter", nothing, InputScript().key(quiz::testing::kLetterA), false},
        {"up arrow", nothing, InputScript().key(quiz::testing::kUp), false},
        {"right button", nothing, InputScript().click(MouseButton::Right), false},
        {"Space typed before the prompt", [](SimRig& rig) { rig.machine.keyboard.press(quiz::testing::kSpace); },
         InputScript(), false},
        {"a full buffer of Spaces typed before the prompt",
         [](SimRig& rig) {
             while (rig.machine.keyboard.press(quiz::testing::kSpace)) {
             }
         },
         InputScript(), false},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        SimRig rig(folder.path());
        rig.prepareScreens();
        c.before(rig);
        InputScript script = c.atWait;
        script.key(quiz::testing::kSpace);
        ProgramDriver driver(rig.backend, rig.machine, script);
        // A wait that ends at its first look at the input is never seen waiting: the screen then is
        // the one that showed the most of the prompt.
        int mostPromptInk = 0;
        bool cursorWithPrompt = false;
        driver.watch([&](platform::Machine& m) {
            const int ink = quiz::testing::countColour(m.screen, 12, kPromptX1, kPromptY1, kPromptX2, kPromptY2);
            if (ink <= mostPromptInk) return;
            mostPromptInk = ink;
            cursorWithPrompt = m.mouse.cursorVisible();
        });
        ASSERT_TRUE(driver.run(quiz::Waitspace)) << "it still waited after the Space";
        const std::size_t given = c.atWait.size();
        if (c.endsOnIt) {
            EXPECT_EQ(driver.waits(), given) << "it ended on this input";
            EXPECT_FALSE(driver.done());
        } else {
            EXPECT_EQ(driver.waits(), given + 1) << "it waited again, for the Space that followed";
            EXPECT_TRUE(driver.done());
        }
        if (driver.waits() > 0) {
            const testing_support::Picture& waiting = driver.pictures()[0];
            EXPECT_GT(quiz::testing::countColour(waiting.screen, 12, kPromptX1, kPromptY1, kPromptX2, kPromptY2), 100)
                << "the prompt in light red while waiting";
            EXPECT_TRUE(waiting.cursorVisible) << "the cursor shows while waiting";
        } else {
            EXPECT_GT(mostPromptInk, 100) << "the prompt in light red while it looked at the input";
            EXPECT_TRUE(cursorWithPrompt) << "the cursor shows then";
        }
        // Afterwards: the prompt erased, the cursor hidden where the wait put it, text colour 0.
        EXPECT_EQ(quiz::testing::countColour(rig.screen(), 0, kPromptX1, kPromptY1, kPromptX2, kPromptY2),
                  (kPromptX2 - kPromptX1 + 1) * (kPromptY2 - kPromptY1 + 1));
        EXPECT_FALSE(rig.machine.mouse.cursorVisible());
        EXPECT_EQ(rig.machine.mouse.x(), 200);
        EXPECT_EQ(rig.machine.mouse.y(), 400);
        EXPECT_EQ(baze::currentStyle().colour, 0);
        EXPECT_EQ(baze::currentStyle().size, 1);
    }
}

}  // namespace
