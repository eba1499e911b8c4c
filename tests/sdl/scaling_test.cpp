// The image's whole-factor scaling with bars, and window points back to screen pixels.
#include "platform/sdl/scaling.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::imageRect;
using platform::sdl::outputPoint;
using platform::sdl::PixelRect;
using platform::sdl::ScreenPoint;
using platform::sdl::screenPoint;
using platform::sdl::wholeScale;

TEST(Scaling, LargestWholeFactorThatFits) {
    EXPECT_EQ(wholeScale(640, 480), 1);
    EXPECT_EQ(wholeScale(1279, 1024), 1);
    EXPECT_EQ(wholeScale(1280, 960), 2);
    EXPECT_EQ(wholeScale(1920, 1080), 2);  // 3 would need 1440 rows
    EXPECT_EQ(wholeScale(2560, 1440), 3);
    EXPECT_EQ(wholeScale(3840, 2160), 4);
    EXPECT_EQ(wholeScale(639, 480), 0);
}

TEST(Scaling, ImageIsCentredBetweenBlackBars) {
    // Full HD: 1280 x 960 in the middle, 320 columns left and right, 60 rows above and below.
    EXPECT_EQ(imageRect(1920, 1080), (PixelRect{320, 60, 1280, 960}));
    EXPECT_EQ(imageRect(1280, 960), (PixelRect{0, 0, 1280, 960}));
    // A window resized to an odd size keeps whole pixels; the odd pixel goes to the far side.
    EXPECT_EQ(imageRect(1001, 777), (PixelRect{180, 148, 640, 480}));
}

TEST(Scaling, TooSmallAnOutputShrinksTheImageKeepingItsShape) {
    EXPECT_EQ(imageRect(320, 480), (PixelRect{0, 120, 320, 240}));
    EXPECT_EQ(imageRect(400, 100), (PixelRect{133, 0, 133, 99}));
}

TEST(Scaling, WindowPointsMapToTheScreenPixelUnderThem) {
    const PixelRect image{320, 60, 1280, 960};  // factor 2
    EXPECT_EQ(screenPoint(image, 320, 60), (ScreenPoint{0, 0}));
    EXPECT_EQ(screenPoint(image, 321.9, 61.9), (ScreenPoint{0, 0}));
    EXPECT_EQ(screenPoint(image, 322, 62), (ScreenPoint{1, 1}));
    EXPECT_EQ(screenPoint(image, 320 + 2 * 200, 60 + 2 * 400), (ScreenPoint{200, 400}));
    EXPECT_EQ(screenPoint(image, 1599, 1019), (ScreenPoint{639, 479}));
    // On the bars the mouse stays at the nearest edge of the screen.
    EXPECT_EQ(screenPoint(image, 0, 0), (ScreenPoint{0, 0}));
    EXPECT_EQ(screenPoint(image, 1919, 1079), (ScreenPoint{639, 479}));
    EXPECT_EQ(screenPoint(image, 100, 500), (ScreenPoint{0, 220}));
}

TEST(Scaling, PointerPlacedByTheProgramMapsBackToTheSamePixel) {
    for (const PixelRect image : {PixelRect{320, 60, 1280, 960}, PixelRect{0, 0, 640, 480}, PixelRect{7, 3, 1920, 1440}}) {
        for (const ScreenPoint p : {ScreenPoint{0, 0}, ScreenPoint{200, 400}, ScreenPoint{639, 479}}) {
            const auto at = outputPoint(image, p.x, p.y);
            // The pointer lands on a whole output pixel; the one it lands on must still be p's.
            EXPECT_EQ(screenPoint(image, static_cast<int>(at.x), static_cast<int>(at.y)), p);
        }
    }
}

}  // namespace
