// Sharp scaling's geometry: the picture as large as fits with its shape, each output pixel one screen
// pixel or a blend of two that meet there, the mouse on the pixel it points at, and the window's
// opening size from the desktop's usable area and the window's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/scaling.h"

namespace {

using platform::sdl::Borders;
using platform::sdl::imageRect;
using platform::sdl::openingScale;
using platform::sdl::outputPoint;
using platform::sdl::PixelRect;
using platform::sdl::prescaleFactor;
using platform::sdl::sampleTaps;
using platform::sdl::Scaling;
using platform::sdl::scalingNamed;
using platform::sdl::ScreenPoint;
using platform::sdl::screenPixelAt;
using platform::sdl::Tap;

TEST(SharpScaling, PictureTakesTheLargestFourToThreeSizeThatFits) {
    struct Case {
        int width, height;
        PixelRect sharp, integer;
    };
    const Case cases[] = {
        // The school screens: the height filled where whole factors leave a small box.
        {1366, 768, {171, 0, 1024, 768}, {363, 144, 640, 480}},
        {1600, 900, {200, 0, 1200, 900}, {480, 210, 640, 480}},
        {1920, 1080, {240, 0, 1440, 1080}, {320, 60, 1280, 960}},
        // A whole factor that fits exactly is that factor either way.
        {1280, 1024, {0, 32, 1280, 960}, {0, 32, 1280, 960}},
        {1280, 960, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
        // A window resized by hand; and one squeezed below 640 x 480.
        {1000, 700, {34, 0, 932, 699}, {180, 110, 640, 480}},
        {400, 100, {134, 0, 132, 99}, {133, 0, 133, 99}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imageRect(c.width, c.height, Scaling::Sharp), c.sharp) << c.width << " x " << c.height;
        EXPECT_EQ(imageRect(c.width, c.height, Scaling::Integer), c.integer) << c.width << " x " << c.height;
        // Exactly 4:3, so both axes scale alike.
        EXPECT_EQ(c.sharp.w * 3, c.sharp.h * 4);
    }
}

TEST(SharpScaling, NamesOfTheWaysOfScaling) {
    EXPECT_EQ(scalingNamed("sharp"), Scaling::Sharp);
    EXPECT_EQ(scalingNamed("integer"), Scaling::Integer);
    for (const char* other : {"", "Sharp", "nearest", "integer "}) EXPECT_EQ(scalingNamed(other), std::nullopt) << other;
}

TEST(SharpScaling, EnlargedByTheWholeFactorAboveBeforeSmoothing) {
    EXPECT_EQ(prescaleFactor(768, 480, Scaling::Sharp), 2);    // 1.6
    EXPECT_EQ(prescaleFactor(1080, 480, Scaling::Sharp), 3);   // 2.25
    EXPECT_EQ(prescaleFactor(481, 480, Scaling::Sharp), 2);
    EXPECT_EQ(prescaleFactor(240, 480, Scaling::Sharp), 1);    // smaller: smoothed straight down
    EXPECT_EQ(prescaleFactor(960, 480, Scaling::Sharp), 0);    // a whole factor: nearest neighbour alone
    EXPECT_EQ(prescaleFactor(768, 480, Scaling::Integer), 0);
}

TEST(SharpScaling, WholeFactorsTakeEveryOutputPixelFromOneScreenPixel) {
    for (const Scaling scaling : {Scaling::Sharp, Scaling::Integer}) {
        const std::vector<Tap> taps = sampleTaps(1920, 640, scaling);
        for (int j = 0; j < 1920; ++j) EXPECT_EQ(taps[static_cast<std::size_t>(j)], (Tap{j / 3, j / 3, 0})) << j;
    }
    // Whole factors only, at a size between them: nearest neighbour, the pixel under the centre.
    const std::vector<Tap> nearest = sampleTaps(1024, 640, Scaling::Integer);
    for (int j = 0; j < 1024; ++j) {
        const int under = static_cast<int>((j + 0.5) * 640 / 1024);
        EXPECT_EQ(nearest[static_cast<std::size_t>(j)], (Tap{under, under, 0})) << j;
    }
}

// At 1.6 (1366 x 768) and 2.25 (1920 x 1080): an output pixel blends only the two screen pixels whose
// edge lies within half a texel of the enlarged image from its centre; everywhere else it is the
// screen pixel under its centre, alone.
TEST(SharpScaling, BlendsOnlyWhereTwoScreenPixelsMeet) {
    for (const int out : {1024, 1440, 700, 481}) {
        const std::vector<Tap> taps = sampleTaps(out, 640, Scaling::Sharp);
        const double scale = out / 640.0;
        const int k = prescaleFactor(out, 640, Scaling::Sharp);
        const double halfZone = scale / (2.0 * k);  // half a texel of the enlarged image, in output pixels
        for (int j = 0; j < out; ++j) {
            const Tap& tap = taps[static_cast<std::size_t>(j)];
            const double centre = j + 0.5;
            const int under = static_cast<int>(centre / scale);
            if (tap.weight == 0) {
                EXPECT_EQ(tap.first, under) << out << ": output pixel " << j;
                EXPECT_EQ(tap.second, tap.first);
                continue;
            }
            EXPECT_EQ(tap.second, tap.first + 1) << out << ": output pixel " << j << " blends across a whole pixel";
            const double edge = (tap.first + 1) * scale;
            EXPECT_LE(std::abs(centre - edge), halfZone + 1e-9) << out << ": output pixel " << j;
            // Its weight grows with how far its centre is past the edge's blend zone start.
            const double expected = (centre - (edge - halfZone)) / (2 * halfZone);
            EXPECT_NEAR(tap.weight / 256.0, expected, 1.0 / 256) << out << ": output pixel " << j;
        }
    }
}

// Every screen pixel gets the same share of the picture, give or take the blend at its edges: no
// pixel twice as wide as its neighbour, as nearest neighbour alone would make them at 1.6.
TEST(SharpScaling, EveryScreenPixelIsEquallyWide) {
    for (const int out : {1024, 1200, 1440}) {
        const std::vector<Tap> taps = sampleTaps(out, 640, Scaling::Sharp);
        std::vector<double> width(640, 0.0);
        for (const Tap& tap : taps) {
            width[static_cast<std::size_t>(tap.first)] += 1.0 - tap.weight / 256.0;
            width[static_cast<std::size_t>(tap.second)] += tap.weight / 256.0;
        }
        const double scale = out / 640.0;
        for (int s = 0; s < 640; ++s) EXPECT_NEAR(width[static_cast<std::size_t>(s)], scale, 0.15) << out << ": pixel " << s;
    }
}

TEST(SharpScaling, EachSideMirrorsTheOther) {
    const std::vector<Tap> taps = sampleTaps(1024, 640, Scaling::Sharp);
    for (std::size_t j = 0; j < taps.size(); ++j) {
        const Tap& left = taps[j];
        const Tap& right = taps[taps.size() - 1 - j];
        EXPECT_EQ(left.first, 639 - right.second) << j;
        EXPECT_NEAR(left.weight, right.weight == 0 ? 0 : 256 - right.weight, 1) << j;
    }
}

TEST(SharpScaling, MousePointsAtTheScreenPixelMostOfTheOutputPixelShows) {
    const PixelRect image{171, 0, 1024, 768};  // 1.6 on 1366 x 768
    EXPECT_EQ(screenPixelAt(image, 171, 0), (ScreenPoint{0, 0}));
    EXPECT_EQ(screenPixelAt(image, 172, 1), (ScreenPoint{0, 0}));  // 1.5 / 1.6 is still pixel 0
    EXPECT_EQ(screenPixelAt(image, 173, 2), (ScreenPoint{1, 1}));
    EXPECT_EQ(screenPixelAt(image, 171 + 320, 384), (ScreenPoint{200, 240}));
    EXPECT_EQ(screenPixelAt(image, 1194, 767), (ScreenPoint{639, 479}));
    // On the bars the nearest edge.
    EXPECT_EQ(screenPixelAt(image, 0, 100), (ScreenPoint{0, 62}));
    EXPECT_EQ(screenPixelAt(image, 1365, 767), (ScreenPoint{639, 479}));
}

TEST(SharpScaling, PointerPlacedByTheProgramMapsBackToTheSamePixelAtAnySize) {
    for (const PixelRect image : {PixelRect{171, 0, 1024, 768}, PixelRect{240, 0, 1440, 1080}, PixelRect{34, 0, 932, 699},
                                  PixelRect{0, 0, 644, 483}}) {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const auto at = outputPoint(image, x, y);
                // The pointer goes to the whole output pixel the point lies in.
                const ScreenPoint back = screenPixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
                ASSERT_EQ(back, (ScreenPoint{x, y})) << image.w << " x " << image.h;
            }
        }
    }
}

TEST(SharpScaling, WindowOpensAtTheLargestWholeFactorThatFitsWithItsFrame) {
    struct Case {
        int usableW, usableH;
        Borders frame;
        int scale;
    };
    const Case cases[] = {
        {1280, 984, {24, 0, 0, 0}, 2},    // 1280 x 1024 above a 40-pixel taskbar, a 24-pixel title bar
        {1280, 984, {30, 1, 1, 1}, 1},    // a taller frame: 2 no longer fits
        {1280, 1024, {}, 2},              // no frame at all
        {1366, 728, {30, 1, 1, 1}, 1},    // the laptop: 960 rows never fit
        {1920, 1040, {30, 1, 1, 1}, 2},
        {3840, 2100, {30, 1, 1, 1}, 4},   // a 4K display
        {800, 500, {30, 1, 1, 1}, 1},     // too small a desktop: still one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openingScale(c.usableW, c.usableH, c.frame), c.scale) << c.usableW << " x " << c.usableH;
    }
}

}  // namespace
