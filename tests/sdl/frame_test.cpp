// The picture the monitor gets: palette applied at this moment, and the driver's arrow over it.
#include "platform/sdl/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/sdl/reference_frame.h"

namespace {

using platform::Framebuffer;
using platform::kScreenWidth;
using platform::Palette;
using platform::Rgb6;
using platform::sdl::argb;
using platform::sdl::CursorSpot;
using platform::sdl::kFramePixels;
using sdltest::composeFrame;

class FrameTest : public ::testing::Test {
protected:
    FrameTest() : pixels_(std::make_unique<Framebuffer>()), out_(kFramePixels) {}

    void compose(const CursorSpot* cursor) {
        composeFrame(*pixels_, palette_, cursor, std::span<std::uint32_t, kFramePixels>(out_.data(), kFramePixels));
    }
    std::uint8_t& pixel(int x, int y) { return (*pixels_)[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    [[nodiscard]] std::uint32_t shown(int x, int y) const { return out_[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    [[nodiscard]] std::uint32_t colour(int entry) const { return argb(palette_[static_cast<std::size_t>(entry)]); }

    std::unique_ptr<Framebuffer> pixels_;
    Palette palette_ = platform::kStandardPalette;
    std::vector<std::uint32_t> out_;
};

TEST(DacLevels, AColourIsItsThreeLevelsInEightBits) {
    EXPECT_EQ(argb(Rgb6{42, 21, 0}), 0xFFAA5500U);  // the standard brown
    EXPECT_EQ(argb(Rgb6{1, 32, 64}), 0xFF0482FFU);  // 4.05, 129.52, and a level beyond the DAC's range
}

TEST_F(FrameTest, EveryPixelShowsItsPaletteEntry) {
    pixel(0, 0) = 0;
    pixel(1, 0) = 14;
    pixel(639, 479) = 9;
    compose(nullptr);
    EXPECT_EQ(shown(0, 0), 0xFF000000U);
    EXPECT_EQ(shown(1, 0), 0xFFFFFF55U);      // yellow (63, 63, 21)
    EXPECT_EQ(shown(639, 479), 0xFF5555FFU);  // light blue (21, 21, 63)
}

TEST_F(FrameTest, APaletteWriteChangesThePixelsAlreadyDrawn) {
    pixel(10, 10) = 6;
    compose(nullptr);
    EXPECT_EQ(shown(10, 10), 0xFFAA5500U);
    palette_[6] = Rgb6{0, 0, 63};  // the question prompt's cycling entry
    compose(nullptr);
    EXPECT_EQ(shown(10, 10), 0xFF0000FFU);
}

TEST_F(FrameTest, ArrowIsDrawnOverTheImageWithItsTipAtTheMousePosition) {
    for (int y = 390; y < 430; ++y) {
        for (int x = 190; x < 230; ++x) pixel(x, y) = 1;  // a blue area
    }
    const CursorSpot cursor{200, 400};
    compose(&cursor);
    EXPECT_EQ(shown(200, 400), colour(0));  // the outline at the tip
    EXPECT_EQ(shown(201, 401), colour(15));  // the white inside
    EXPECT_EQ(shown(201, 402), colour(15));
    EXPECT_EQ(shown(203, 402), colour(0));  // the outline on the right of row 2
    EXPECT_EQ(shown(202, 400), colour(1));  // beside the tip: the screen shows through
    EXPECT_EQ(shown(199, 400), colour(1));
    EXPECT_EQ(shown(200, 416), colour(1));  // below the 16 rows
    EXPECT_EQ(pixel(201, 401), 1);           // the framebuffer keeps what lies under the arrow
}

TEST_F(FrameTest, ArrowTakesThePaletteAsTheDriverWritesColourNumbers) {
    // Mid-fade the arrow fades too: it is drawn in entries 0 and 15, not in fixed colours.
    palette_[15] = Rgb6{20, 20, 20};
    const CursorSpot cursor{100, 100};
    compose(&cursor);
    EXPECT_EQ(shown(101, 101), argb(Rgb6{20, 20, 20}));
}

TEST_F(FrameTest, ArrowIsClippedAtTheScreenEdges) {
    pixels_->fill(1);
    const CursorSpot cursor{638, 478};
    compose(&cursor);
    EXPECT_EQ(shown(638, 478), colour(0));
    EXPECT_EQ(shown(639, 479), colour(15));
    // Nothing of the arrow's right part wrapped round to the start of a row or the top.
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(shown(x, 479), colour(1)) << x;
        EXPECT_EQ(shown(x, 0), colour(1)) << x;
    }
}

}  // namespace
