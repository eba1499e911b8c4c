// belemchek on a laptop's 1366 x 768 screen, in full screen: the title screen fills the height,
// sharp, and is the simulated machine's picture; clicks land on the screen pixels they point at;
// whole factors only keep the exact picture between bars. And on a PC without a sound card: one line.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "tests/sdl/program_fixture.h"
#include "tests/sdl/sharp_picture.h"
#include "tests/sdl/walk.h"
#include "tests/support/source_tree.h"

namespace {

using sdltest::at;
using sdltest::kDownKey;
using sdltest::kEnterKey;
using sdltest::kSpaceKey;
using sdltest::kUpKey;
using sdltest::monotonic_s;
using sdltest::ProgramTest;
using sdltest::RgbImage;
using sdltest::ScreenRegion;
using sdltest::SharpLayout;
using sdltest::then;
using sdltest::Walk;

// The title, then out through the menu's last item: the walk of the tests that look at the title.
const Walk kTitleAndOut = {at("title.png", kSpaceKey), then(kUpKey), then(kEnterKey)};
// The title and the menu, then out through the menu's last item.
const Walk kMenuAndOut = {at("title.png", kSpaceKey), at("menu.png", kUpKey), then(kEnterKey)};
// Down the menu's items to the last, which is chosen.
const Walk kDownTheMenu = {at("title.png", kSpaceKey), at("menu.png", kDownKey), at("second.png", kDownKey),
                           at("third.png", kEnterKey)};

// The program under test is belemchek.exe under Wine.
constexpr bool kWindowsProgram = BELEMCHEK_WINDOWS_PROGRAM != 0;

// 1.6 on 1366 x 768: 1024 x 768 from column 171, enlarged twice before smoothing.
constexpr SharpLayout kFullLaptop{171, 0, 1024, 768, 2};

class LaptopProgramTest : public ProgramTest {
protected:
    LaptopProgramTest() : ProgramTest(1366, 768) {}
    void SetUp() override { putProgramFiles(testing_support::sourceTreeFile("data/test4.TXT")); }

    // The shots of a walk are held against the window in full screen, as showsSharp does.
    ::testing::AssertionResult showsStep(const sdltest::WalkStep& step) override { return showsSharp(step.shot); }

    // What a desktop's window manager does for a window that asks for the full screen, then F11: the
    // virtual display has none, so the test moves and sizes the window itself. Placed first, the
    // window already shows what the full screen shows, and nothing has to guess when the program took
    // F11: the keys pressed after it are taken after it, so what they bring is drawn in full screen.
    void goFullScreen() {
        display_.xdotool({"windowmove", window_, "0", "0"});
        display_.xdotool({"windowsize", window_, "1366", "768"});
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        auto placed = [&] {
            const sdltest::WindowGeometry g = display_.geometry(window_);
            return g.x == 0 && g.y == 0 && g.width == 1366 && g.height == 768;
        };
        while (!placed() && monotonic_s() < deadline) usleep(50'000);
        ASSERT_TRUE(placed()) << "the window was not moved and sized to the screen";
        // The pointer over the bar on the right, moved there so the program's arrow follows it.
        display_.xdotool({"mousemove", "--window", window_, "1290", "700"});
        display_.xdotool({"mousemove", "--window", window_, "1300", "700"});
        keys("F11");
    }

    // The screen pixels under the arrow, which the simulated machine's shots do not show.
    [[nodiscard]] ScreenRegion cursor(const SharpLayout& layout) const {
        const auto [px, py] = display_.pointer(window_);
        const auto [sx, sy] = layout.screenPixelAt(px, py);
        return {sx, sy, sx + kCursorBox - 1, sy + kCursorBox - 1};
    }

    // Waits until the window shows the shot by sharp scaling's rules, black around it.
    ::testing::AssertionResult showsSharp(const std::string& shot) {
        const RgbImage expected = simShot(shot);
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        RgbImage captured;
        std::string why;
        do {
            if (!program_->running()) return ::testing::AssertionFailure() << "the program ended: " << program_->errors();
            const ScreenRegion arrow = cursor(kFullLaptop);
            captured = display_.capture(window_);
            if (captured.width != 1366 || captured.height != 768) {
                why = "the window is " + std::to_string(captured.width) + " x " + std::to_string(captured.height);
            } else if (const auto sampled = sdltest::compareSampled(expected, captured, kFullLaptop, arrow); sampled.pixels > 0) {
                why = "sampled back, " + std::to_string(sampled.pixels) + " screen pixels differ; " + sampled.first;
            } else if (const auto sharp = sdltest::checkSharp(expected, captured, kFullLaptop, arrow); sharp.pixels > 0) {
                why = "not sharp at " + std::to_string(sharp.pixels) + " window pixels; " + sharp.first;
            } else if (const int lit = sdltest::litBarPixels(captured, kFullLaptop); lit > 0) {
                why = std::to_string(lit) + " pixels lit beside the picture";
            } else {
                return ::testing::AssertionSuccess();
            }
            usleep(100'000);
        } while (monotonic_s() < deadline);
        const auto kept = std::filesystem::temp_directory_path() / ("belemchek-laptop-not-" + shot + ".ppm");
        sdltest::writePpm(captured, kept);
        return ::testing::AssertionFailure() << "the window (kept in " << kept.string() << ") did not come to show "
                                             << shot << ": " << why;
    }

    // A click on window pixel (x, y); the pointer then goes to the bar on the right, unless the click
    // ends the program and takes the window with it.
    void clickAtWindowPixel(int x, int y, bool endsProgram = false) const {
        display_.xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
        usleep(100'000);
        display_.xdotool({"click", "1"});
        if (endsProgram) return;
        usleep(100'000);
        display_.xdotool({"mousemove", "--window", window_, "1300", "700"});
    }

    // Waits until the window, as it opened (640 x 480, the display having no window manager to
    // enlarge it), shows the whole shot at factor 1, the arrow aside.
    ::testing::AssertionResult showsWhole(const std::string& shot, const sdltest::WindowGeometry& opened) {
        const RgbImage expected = simShot(shot);
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        RgbImage captured;
        std::string why;
        do {
            if (!program_->running()) return ::testing::AssertionFailure() << "the program ended: " << program_->errors();
            const sdltest::WindowGeometry g = display_.geometry(window_);
            const auto [px, py] = display_.pointer(window_);
            const ScreenRegion arrow{px, py, px + kCursorBox - 1, py + kCursorBox - 1};
            if (g.x != opened.x || g.y != opened.y || g.width != opened.width || g.height != opened.height) {
                why = "the window is " + std::to_string(g.width) + " x " + std::to_string(g.height) + " at " +
                      std::to_string(g.x) + ", " + std::to_string(g.y);
            } else if (const auto d = sdltest::compareScaled(expected, captured = display_.capture(window_), 1, {}, arrow);
                       d.pixels > 0) {
                why = std::to_string(d.pixels) + " screen pixels differ from (" + std::to_string(d.left) + ", " +
                      std::to_string(d.top) + ") to (" + std::to_string(d.right) + ", " + std::to_string(d.bottom) +
                      "), " + d.first;
            } else {
                return ::testing::AssertionSuccess();
            }
            usleep(100'000);
        } while (monotonic_s() < deadline);
        const auto kept = std::filesystem::temp_directory_path() / ("belemchek-kiosk-not-" + shot + ".ppm");
        if (captured.width > 0) sdltest::writePpm(captured, kept);
        return ::testing::AssertionFailure() << "the window (kept in " << kept.string() << ") did not come to show "
                                             << shot << " whole: " << why;
    }

};

TEST_F(LaptopProgramTest, TitleScreenFillsTheHeightSharplyAsTheSimulatedMachineDrawsIt) {
    ASSERT_NO_FATAL_FAILURE(runSimulated(kMenuAndOut));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(goFullScreen());
    ASSERT_TRUE(walk(kMenuAndOut));  // the menu after two palette fades
    EXPECT_EQ(waitForExit(), 0) << program_->errors();
}

TEST_F(LaptopProgramTest, ClicksLandOnTheMenuItemsTheyPointAt) {
    if (kWindowsProgram) {
        GTEST_SKIP() << "under Wine, after a first program on the display, the arrow of the next one stays at "
                        "screen pixel (201, 401) whatever the pointer does once the test has placed the window itself";
    }
    // The items' boxes are open: "Инструкция" takes presses from x = 199 on, not on x = 198. At 1.6,
    // window column 488 shows screen pixel 198 and column 489 pixel 199; window row 351 shows row 219.
    // A click on an item that is not current makes it current, a click on the current one chooses
    // it: on the simulated machine the arrow keys and Enter do the same.
    ASSERT_NO_FATAL_FAILURE(runSimulated(kDownTheMenu));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(goFullScreen());
    ASSERT_TRUE(walkTo(kDownTheMenu, "menu.png"));
    clickAtWindowPixel(488, 351);
    ASSERT_TRUE(showsSharp("menu.png"));  // beside the item: nothing, or the next click would choose it
    clickAtWindowPixel(489, 351);
    ASSERT_TRUE(showsSharp("second.png"));  // "Инструкция" current
    // "Программадан чыгу": screen pixel (300, 260) is shown at window pixel (651, 416).
    clickAtWindowPixel(651, 416);
    ASSERT_TRUE(showsSharp("third.png"));
    clickAtWindowPixel(651, 416, /*endsProgram=*/true);
    EXPECT_EQ(waitForExit(), 0) << program_->errors();
}

TEST_F(LaptopProgramTest, WithoutAWindowManagerFullScreenKeepsTheWholePicture) {
    if (kWindowsProgram) {
        GTEST_SKIP() << "under Wine, after a first program on the display, the arrow of the next one stays at "
                        "screen pixel (201, 401) whatever the pointer does once the test has placed the window itself";
    }
    // A kiosk session: nobody takes the window to full screen, so F11 leaves it as it opened. Each key
    // after F11 is taken after it, so what the key brings is drawn with F11's switch made: the menu
    // in full screen, its next item back from it, the last one in full screen again.
    ASSERT_NO_FATAL_FAILURE(runSimulated(kDownTheMenu));
    ASSERT_NO_FATAL_FAILURE(start());
    const sdltest::WindowGeometry opened = display_.geometry(window_);
    ASSERT_EQ(opened.width, 640);  // 960 rows do not fit 768
    ASSERT_EQ(opened.height, 480);
    // The pointer in the window's bottom right corner, away from what changes.
    display_.xdotool({"mousemove", "--window", window_, "620", "460"});
    ASSERT_TRUE(showsWhole("title.png", opened));
    keys("F11 space");
    ASSERT_TRUE(showsWhole("menu.png", opened));  // after two palette fades
    keys("F11 Down");
    ASSERT_TRUE(showsWhole("second.png", opened));
    keys("F11 Down");
    ASSERT_TRUE(showsWhole("third.png", opened));
    keys("F11 Return");  // "Программадан чыгу"
    EXPECT_EQ(waitForExit(), 0) << program_->errors();
}

TEST_F(LaptopProgramTest, WholeFactorsOnlyShowTheTitleExactlyBetweenBars) {
    if (kWindowsProgram) {
        GTEST_SKIP() << "under Wine, after a first program on the display, the arrow of the next one stays at "
                        "screen pixel (201, 401) whatever the pointer does once the test has placed the window itself";
    }
    ASSERT_NO_FATAL_FAILURE(runSimulated(kTitleAndOut));
    const RgbImage title = simShot("title.png");
    // The command line's way and the environment's.
    for (const bool option : {true, false}) {
        if (option) {
            ASSERT_NO_FATAL_FAILURE(start({}, {"--integer-scaling"}));
        } else {
            ASSERT_NO_FATAL_FAILURE(start({{"BELEMCHEK_SCALING", "integer"}}));
        }
        ASSERT_NO_FATAL_FAILURE(goFullScreen());
        const SharpLayout bars{363, 144, 640, 480, 1};
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        sdltest::ImageDifference d;
        int lit = -1;  // until a capture of the whole screen
        do {
            const auto [px, py] = display_.pointer(window_);
            const ScreenRegion arrow{px - 363, py - 144, px - 363 + kCursorBox - 1, py - 144 + kCursorBox - 1};
            const RgbImage captured = display_.capture(window_);
            if (captured.width == 1366 && captured.height == 768) {
                d = sdltest::compareScaled(title, captured.part(363, 144, 640, 480), 1, {}, arrow);
                lit = sdltest::litBarPixels(captured, bars);
                if (d.pixels == 0 && lit == 0) break;
            }
            usleep(100'000);
        } while (monotonic_s() < deadline);
        EXPECT_EQ(d.pixels, 0) << (option ? "--integer-scaling: " : "BELEMCHEK_SCALING: ") << d.first;
        EXPECT_EQ(lit, 0);
        // Closed, as a Windows program takes no termination signal.
        display_.closeWindow(window_);
        EXPECT_EQ(waitForExit(), 0);
    }
}

TEST_F(ProgramTest, WithoutASoundCardItSaysSoInOneLine) {
    // ALSA with nothing to play on, as on a PC without a sound card: the library has its complaints,
    // the program says one line.
    if (kWindowsProgram) GTEST_SKIP() << "ALSA is Linux's: a Windows program without a sound device is tested in EndingTest";
    putProgramFiles(testing_support::sourceTreeFile("data/test4.TXT"));
    putFile("no-cards.conf", "");
    ASSERT_NO_FATAL_FAILURE(runSimulated(kTitleAndOut));
    ASSERT_NO_FATAL_FAILURE(
        start({{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", (windowFolder_ / "no-cards.conf").string()}}));
    ASSERT_TRUE(walkTo(kTitleAndOut, "title.png"));
    // The device is looked for once the title screen stands; then the program says so, and nothing
    // more follows up to its end.
    const double deadline = monotonic_s() + sdltest::kPatience_s;
    while (program_->errors().find('\n') == std::string::npos && monotonic_s() < deadline) usleep(50'000);
    program_->signal(SIGTERM);
    EXPECT_EQ(waitForExit(), 0);
    const std::string said = program_->errors();
    EXPECT_EQ(said.rfind("belemchek: no sound (", 0), 0U) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

}  // namespace
