// The window on a laptop's 1366 x 768 screen: in full screen the picture fills the height, sharp, and
// so does it in a window dragged to any size; the mouse lands on the screen pixel it points at, and
// the pointer the program places goes where that pixel is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/sdl/sharp_picture.h"
#include "tests/sdl/window_fixture.h"

namespace {

using sdltest::RgbImage;
using sdltest::SharpLayout;
using sdltest::WindowTest;

// The picture at 1.6 on 1366 x 768, enlarged twice before smoothing.
constexpr SharpLayout kFullLaptop{171, 0, 1024, 768, 2};
// A window dragged to 1000 x 700: 932 x 699 from column 34.
constexpr SharpLayout kDragged{34, 0, 932, 699, 2};

// Every colour, every edge, single pixels and a one-pixel grid: a blur, a shift or a wrong colour shows.
void drawTestPicture() {
    for (int c = 0; c < 16; ++c) platform::Fillbox(c * 40, 0, c * 40 + 39, 239, c);
    for (int x = 0; x < 640; x += 2) platform::Putpixel(x, 300 + (x / 2) % 100, 15);
    for (int x = 0; x < 640; x += 2) platform::Drawline(x, 420, x, 479, 14);
    platform::Drawbox(0, 0, 639, 479, 14);
    platform::Putpixel(320, 240, 12);
}

class LaptopScreenTest : public WindowTest {
protected:
    LaptopScreenTest() {
        displayWidth_ = 1366;
        displayHeight_ = 768;
    }

    // F11, then what a desktop's window manager does for a window that asks for the full screen: the
    // virtual display has none, so the test moves and sizes the window itself.
    void goFullScreen() {
        display_->pointAt(window_, 10, 10);
        display_->key("F11");
        ASSERT_TRUE(pollUntil([&] { return backend_->fullScreen(); }));
        ASSERT_NO_FATAL_FAILURE(placeWindow(0, 0, 1366, 768));
    }
    void placeWindow(int x, int y, int width, int height) {
        display_->xdotool({"windowmove", window_, std::to_string(x), std::to_string(y)});
        display_->xdotool({"windowsize", window_, std::to_string(width), std::to_string(height)});
        ASSERT_TRUE(pollUntil([&] {
            const sdltest::WindowGeometry placed = display_->geometry(window_);
            return placed.width == width && placed.height == height;
        }));
    }
    [[nodiscard]] RgbImage shown() const { return display_->capture(window_); }

    // The picture in the window against the screen, by sharp scaling's rules, once the window shows
    // it (the redraw after a move or a resize comes when the machine gets to it).
    void expectSharpPicture(const SharpLayout& layout, const std::string& what) {
        machine_->presentNow();
        const RgbImage screen = expectedScreen();
        RgbImage window;
        sdltest::SharpCheck sharp, sampled;
        int lit = 0;
        pollUntil([&] {
            window = shown();
            sharp = sdltest::checkSharp(screen, window, layout);
            sampled = sdltest::compareSampled(screen, window, layout);
            lit = sdltest::litBarPixels(window, layout);
            return sharp.pixels == 0 && sampled.pixels == 0 && lit == 0;
        });
        EXPECT_EQ(sharp.pixels, 0) << what << ": " << sharp.first;
        EXPECT_EQ(sampled.pixels, 0) << what << ": " << sampled.first;
        EXPECT_EQ(lit, 0) << what;
        if (sharp.pixels + sampled.pixels + lit > 0) {
            const auto kept = std::filesystem::temp_directory_path() / "belemchek-sharp-window.ppm";
            sdltest::writePpm(window, kept);
            ADD_FAILURE() << "the window is kept in " << kept.string();
        }
    }

    void moveTo(int windowX, int windowY) {
        display_->xdotool({"mousemove", "--window", window_, std::to_string(windowX), std::to_string(windowY)});
    }
    // Moves the pointer to a window point and waits until the driver reports `expected` there.
    void expectPointLandsOn(int windowX, int windowY, std::pair<int, int> expected) {
        moveTo(windowX, windowY);
        pollUntil([&] { return reported() == expected; });
        EXPECT_EQ(reported(), expected) << "window point " << windowX << ", " << windowY;
    }
    [[nodiscard]] std::pair<int, int> reported() const { return {machine_->mouse.x(), machine_->mouse.y()}; }
};

TEST_F(LaptopScreenTest, FullScreenPictureFillsTheHeightSharply) {
    open();
    // 960 rows do not fit 768: the window opens at 1.
    EXPECT_EQ(display_->geometry(window_).width, 640);
    drawTestPicture();
    ASSERT_NO_FATAL_FAILURE(goFullScreen());
    const auto image = backend_->video().imageRect();
    EXPECT_EQ(image.h, 768) << "the picture fills the screen's height";
    EXPECT_EQ(image.x, kFullLaptop.x);
    EXPECT_EQ(image.w, kFullLaptop.width);
    expectSharpPicture(kFullLaptop, "full screen");
    // A fade step: only the palette changes, and the picture with it.
    platform::Setpalette(14, 20, 40, 60);
    platform::Setpalette(1, 63, 0, 0);
    expectSharpPicture(kFullLaptop, "after palette writes");
}

TEST_F(LaptopScreenTest, ADraggedWindowShowsThePictureSharplyAtItsNewSize) {
    open();
    drawTestPicture();
    ASSERT_NO_FATAL_FAILURE(placeWindow(100, 20, 1000, 700));
    expectSharpPicture(kDragged, "dragged to 1000 x 700");
    // A letter typed: only its rows are drawn again, into the picture as it stands.
    platform::Fillbox(300, 200, 307, 215, 12);
    expectSharpPicture(kDragged, "after a few rows changed");
}

TEST_F(LaptopScreenTest, WholeFactorsOnlyKeepTheirBarsInFullScreen) {
    open({.scaling = platform::sdl::Scaling::Integer});
    drawTestPicture();
    ASSERT_NO_FATAL_FAILURE(goFullScreen());
    machine_->presentNow();
    const RgbImage screen = expectedScreen();
    sdltest::ImageDifference d;
    int lit = 0;
    pollUntil([&] {
        const RgbImage window = shown();
        d = sdltest::compareScaled(screen, window.part(363, 144, 640, 480), 1);
        lit = sdltest::litBarPixels(window, {363, 144, 640, 480, 1});
        return d.pixels == 0 && lit == 0;
    });
    EXPECT_EQ(d.pixels, 0) << d.first;
    EXPECT_EQ(lit, 0);
}

TEST_F(LaptopScreenTest, MouseLandsOnThePixelItPointsAt) {
    open();
    ASSERT_NO_FATAL_FAILURE(goFullScreen());
    // Screen pixel 198 covers window columns 487.8 to 489.4: column 488 shows it, 489 shows 199 (the
    // main menu's items begin at 199). Row 219 is shown on window row 351.
    expectPointLandsOn(488, 351, {198, 219});
    expectPointLandsOn(489, 351, {199, 219});
    expectPointLandsOn(171, 0, {0, 0});
    expectPointLandsOn(1194, 767, {639, 479});
    // On the bars, the nearest edge.
    expectPointLandsOn(100, 400, {0, 250});
    expectPointLandsOn(1300, 5, {639, 3});

    // The pointer goes where the program puts its cursor, and moves on from there.
    platform::MouseRegisters regs;
    regs.ax = 4;
    regs.cx = 200;
    regs.dx = 400;
    platform::mouseCall(regs);
    // 171 + 200.5 x 1.6, 400.5 x 1.6
    EXPECT_TRUE(pollUntil([&] { return display_->pointer(window_) == std::make_pair(491, 640); }))
        << display_->pointer(window_).first << ", " << display_->pointer(window_).second;
    // The pointer's move comes back as an event, before a key pressed after it.
    display_->xdotool({"key", "F5"});
    EXPECT_TRUE(pollUntil([&] { return !machine_->keyboard.empty(); }));
    EXPECT_EQ(reported(), std::make_pair(200, 400));  // not undone by the pointer
    display_->xdotool({"mousemove_relative", "--", "10", "-20"});
    pollUntil([&] { return reported() != std::make_pair(200, 400); });
    EXPECT_EQ(reported(), std::make_pair(206, 387));  // window pixel (501, 620)
}

// A kiosk session or a bare X server: no window manager takes the window to full screen, so it stays
// as it opened, and shows the whole picture in full screen, after it, and whatever is drawn then.
// (SDL reports the screen's size for it from the request on, and kept doing so after the window left
// full screen; the window's surface is made that large, of which the window shows the top left part.)
TEST_F(LaptopScreenTest, WithoutAWindowManagerFullScreenKeepsTheWholePicture) {
    open();
    drawTestPicture();
    const sdltest::WindowGeometry opened = display_->geometry(window_);
    ASSERT_EQ(opened.width, 640);
    ASSERT_EQ(opened.height, 480);
    display_->pointAt(window_, 10, 10);
    auto toggle = [&](bool toFullScreen) {
        display_->key("F11");
        ASSERT_TRUE(pollUntil([&] { return backend_->fullScreen() == toFullScreen; }));
        machine_->poll(platform::PollKind::KeyboardEmpty);  // the window events the switch brought
    };
    // The picture where the window is, once the window shows it whole, black nowhere.
    auto expectWhole = [&](const std::string& when) {
        machine_->presentNow();
        const platform::sdl::PixelRect laid = backend_->video().imageRect();
        EXPECT_TRUE(laid == (platform::sdl::PixelRect{0, 0, 640, 480}))
            << when << ": laid out " << laid.w << " x " << laid.h << " at " << laid.x << ", " << laid.y;
        const RgbImage screen = expectedScreen();
        sdltest::WindowGeometry now;
        RgbImage window;
        sdltest::ImageDifference d;
        pollUntil([&] {
            now = display_->geometry(window_);
            if (now.x != opened.x || now.y != opened.y || now.width != 640 || now.height != 480) return false;
            window = shown();
            d = sdltest::compareScaled(screen, window, 1);
            return d.pixels == 0;
        });
        EXPECT_EQ(std::make_pair(now.x, now.y), std::make_pair(opened.x, opened.y)) << when;
        EXPECT_EQ(std::make_pair(now.width, now.height), std::make_pair(640, 480)) << when;
        EXPECT_EQ(d.pixels, 0) << when << ": " << d.first;
        if (d.pixels > 0) {
            const auto kept = std::filesystem::temp_directory_path() / "belemchek-no-window-manager.ppm";
            sdltest::writePpm(window, kept);
            ADD_FAILURE() << "the window is kept in " << kept.string();
        }
    };
    ASSERT_NO_FATAL_FAILURE(toggle(true));
    expectWhole("in full screen");
    ASSERT_NO_FATAL_FAILURE(toggle(false));
    expectWhole("back from full screen");
    ASSERT_NO_FATAL_FAILURE(toggle(true));
    platform::Fillbox(100, 100, 539, 379, 1);  // a new screen, drawn while full screen stands asked
    platform::Drawbox(100, 100, 539, 379, 14);
    expectWhole("drawn in full screen");
    ASSERT_NO_FATAL_FAILURE(toggle(false));
    platform::Fillbox(0, 0, 639, 479, 0);
    drawTestPicture();
    expectWhole("drawn after full screen");
}

TEST_F(LaptopScreenTest, MouseFollowsThePictureInADraggedWindow) {
    open();
    ASSERT_NO_FATAL_FAILURE(placeWindow(100, 20, 1000, 700));
    expectPointLandsOn(34 + 466, 350, {320, 240});
    expectPointLandsOn(34, 0, {0, 0});
    expectPointLandsOn(5, 695, {0, 477});
    expectPointLandsOn(999, 699, {639, 479});
}

}  // namespace
