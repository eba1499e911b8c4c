// The picture made on the processor from the shown image: which rows count as changed (pixels,
// palette entries, the arrow), and that making only those gives what making all would.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/sdl/frame.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/shown_image.h"
#include "tests/sdl/reference_frame.h"

namespace {

using platform::Framebuffer;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Palette;
using platform::sdl::argb;
using platform::sdl::blendArgb;
using platform::sdl::CursorSpot;
using platform::sdl::kFramePixels;
using platform::sdl::PictureScaler;
using platform::sdl::RowSpan;
using platform::sdl::Scaling;
using platform::sdl::ScreenRows;
using platform::sdl::ShownImage;
using sdltest::composeFrame;

std::vector<int> rowsOf(const ScreenRows& rows) {
    std::vector<int> list;
    for (int y = 0; y < kScreenHeight; ++y) {
        if (rows.test(static_cast<std::size_t>(y))) list.push_back(y);
    }
    return list;
}

class ShownImageTest : public ::testing::Test {
protected:
    ShownImageTest() : pixels_(std::make_unique<Framebuffer>()) {}
    std::uint8_t& pixel(int x, int y) { return (*pixels_)[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    ScreenRows update(const CursorSpot* cursor = nullptr) { return shown_.update(*pixels_, palette_, cursor); }

    std::unique_ptr<Framebuffer> pixels_;
    Palette palette_ = platform::kStandardPalette;
    ShownImage shown_;
};

TEST_F(ShownImageTest, OnlyRowsThatLookDifferentCountAsChanged) {
    pixel(5, 10) = 12;
    pixel(600, 300) = 12;
    pixel(7, 200) = 3;
    EXPECT_EQ(update().count(), 480U);  // the first picture, whole
    EXPECT_TRUE(update().none());       // nothing new

    pixel(9, 42) = 1;
    EXPECT_EQ(rowsOf(update()), (std::vector<int>{42}));
    // A palette write changes every row that holds the entry, and only those.
    palette_[12] = {63, 0, 0};
    EXPECT_EQ(rowsOf(update()), (std::vector<int>{10, 300}));
    // Writing an entry its own value again changes nothing on the screen.
    palette_[3] = platform::kStandardPalette[3];
    EXPECT_TRUE(update().none());
    // Entry 0 is everywhere.
    palette_[0] = {0, 0, 1};
    EXPECT_EQ(update().count(), 480U);

    shown_.forget();
    EXPECT_EQ(update().count(), 480U);
}

TEST_F(ShownImageTest, TheArrowChangesTheRowsItLeavesAndEnters) {
    pixels_->fill(7);  // grey: the arrow's black outline and white inside both show on it
    update();
    const CursorSpot at100{50, 100};
    EXPECT_EQ(rowsOf(update(&at100)).size(), 16U);
    EXPECT_TRUE(update(&at100).none());
    const CursorSpot at104{50, 104};
    // Rows 100 to 119: the arrow's old rows and its new ones (where its shape differs row to row).
    const std::vector<int> moved = rowsOf(update(&at104));
    EXPECT_EQ(moved.front(), 100);
    EXPECT_EQ(moved.back(), 119);
    EXPECT_EQ(rowsOf(update()).front(), 104);  // hidden again
}

TEST_F(ShownImageTest, LooksUpAsTheWholeFrameDoes) {
    std::mt19937 random(7);
    for (auto& p : *pixels_) p = static_cast<std::uint8_t>(random() % 16);
    palette_[6] = {1, 2, 3};
    const CursorSpot cursor{630, 470};  // partly off the screen
    update(&cursor);
    std::vector<std::uint32_t> frame(kFramePixels);
    composeFrame(*pixels_, palette_, &cursor, std::span<std::uint32_t, kFramePixels>(frame.data(), kFramePixels));
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto row = shown_.row(y);
        for (int x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(shown_.colours()[row[static_cast<std::size_t>(x)]], frame[static_cast<std::size_t>(y * kScreenWidth + x)])
                << x << ", " << y;
        }
    }
}

TEST(BlendArgb, WeightsAreSharesOfTheSecondColourRoundedToTheNearest) {
    EXPECT_EQ(blendArgb(0xFF000000U, 0xFFFFFFFFU, 0), 0xFF000000U);
    EXPECT_EQ(blendArgb(0xFF000000U, 0xFFFFFFFFU, 128), 0xFF808080U);
    EXPECT_EQ(blendArgb(0xFF000000U, 0xFFFF0000U, 64), 0xFF400000U);
    EXPECT_EQ(blendArgb(0xFF102030U, 0xFF102030U, 77), 0xFF102030U);  // a colour with itself stays itself
    EXPECT_EQ(blendArgb(0xFFFF00FFU, 0xFF00FF00U, 255), 0xFF01FE01U);
}

class PictureScalerTest : public ShownImageTest {
protected:
    struct Picture {
        int width, height;
        std::vector<std::uint32_t> pixels;
        [[nodiscard]] std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };
    // A scaler that has made the picture before and is given only the changed rows, against one that
    // makes it whole now.
    RowSpan renderChanges(PictureScaler& scaler, Picture& picture) {
        return scaler.render(shown_, update(), picture.pixels.data(), static_cast<std::size_t>(picture.width));
    }
    Picture renderedWhole(int width, int height, Scaling scaling) const {
        PictureScaler fresh;
        fresh.resize(width, height, scaling);
        Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
        fresh.render(shown_, ScreenRows().set(), picture.pixels.data(), static_cast<std::size_t>(width));
        return picture;
    }
};

TEST_F(PictureScalerTest, WholeFactorsMakeEveryScreenPixelASquareOfItsColour) {
    std::mt19937 random(3);
    for (auto& p : *pixels_) p = static_cast<std::uint8_t>(random() % 16);
    update();
    for (const Scaling scaling : {Scaling::Sharp, Scaling::Integer}) {
        const Picture picture = renderedWhole(1280, 960, scaling);
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 1280; ++x) {
                ASSERT_EQ(picture.at(x, y), argb(palette_[pixel(x / 2, y / 2)])) << x << ", " << y;
            }
        }
    }
}

TEST_F(PictureScalerTest, SharpPictureHasOnlyScreenColoursAwayFromEdges) {
    // Two colours in a checkerboard of 4 x 4 squares: at 1.6 every output pixel is one of the two,
    // or a blend of them at a square's edge; a uniform area has no seams.
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) pixel(x, y) = ((x / 4 + y / 4) % 2 == 0) ? 15 : 1;
    }
    update();
    const Picture picture = renderedWhole(1024, 768, Scaling::Sharp);
    const std::uint32_t white = argb(palette_[15]), blue = argb(palette_[1]);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const double sx = (x + 0.5) / 1.6, sy = (y + 0.5) / 1.6;
            // More than half an enlarged texel (a quarter of a screen pixel) from any square's edge.
            const double ex = std::abs(sx / 4 - std::round(sx / 4)) * 4, ey = std::abs(sy / 4 - std::round(sy / 4)) * 4;
            if (ex <= 0.26 || ey <= 0.26) continue;
            const std::uint32_t expected = ((static_cast<int>(sx) / 4 + static_cast<int>(sy) / 4) % 2 == 0) ? white : blue;
            ASSERT_EQ(picture.at(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(PictureScalerTest, MakingOnlyTheChangedRowsGivesTheWholePicture) {
    std::mt19937 random(11);
    for (auto& p : *pixels_) p = static_cast<std::uint8_t>(random() % 16);
    int round = 0;
    for (const auto& [width, height, scaling] :
         {std::tuple{1024, 768, Scaling::Sharp}, std::tuple{1440, 1080, Scaling::Sharp}, std::tuple{1280, 960, Scaling::Integer},
          std::tuple{320, 240, Scaling::Sharp}}) {
        shown_.forget();
        PictureScaler scaler;
        scaler.resize(width, height, scaling);
        Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
        RowSpan span = renderChanges(scaler, picture);
        EXPECT_EQ(span.first, 0);
        EXPECT_EQ(span.last, height - 1);
        EXPECT_TRUE(renderChanges(scaler, picture).empty());  // nothing changed, nothing made

        ++round;
        // A letter typed: a few rows.
        for (int y = 200; y < 216; ++y) pixel(300 + round, y) = static_cast<std::uint8_t>(round);
        span = renderChanges(scaler, picture);
        EXPECT_FALSE(span.empty());
        EXPECT_LT(span.last - span.first, height / 10) << width;
        EXPECT_EQ(picture.pixels, renderedWhole(width, height, scaling).pixels) << width << ": after a letter";

        // A fade step: an entry's colour, wherever it is.
        palette_[14] = {static_cast<std::uint8_t>(10 * round), 30, 5};
        renderChanges(scaler, picture);
        EXPECT_EQ(picture.pixels, renderedWhole(width, height, scaling).pixels) << width << ": after a palette write";

        // The arrow over the picture and away again.
        const CursorSpot cursor{100, 470};
        scaler.render(shown_, shown_.update(*pixels_, palette_, &cursor), picture.pixels.data(), static_cast<std::size_t>(width));
        renderChanges(scaler, picture);
        EXPECT_EQ(picture.pixels, renderedWhole(width, height, scaling).pixels) << width << ": after the arrow";
    }
}

}  // namespace
