// The window and the simulated machine show a screen in the same colours: a scenario's shots stand
// for what a pupil sees only while the window's picture and the sim's PNG take one palette to the
// same 8-bit values, at every moment of a fade too.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/screen.h"
#include "platform/sdl/frame.h"
#include "platform/sim/png.h"
#include "platform/sim/png_reader.h"
#include "tests/sdl/reference_frame.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Palette;
using platform::Rgb6;

// The standard colours with every level scaled down, as a fade to black passes through them.
Palette faded(int step, int steps) {
    Palette palette = platform::kStandardPalette;
    for (Rgb6& c : palette) {
        c = {static_cast<std::uint8_t>(c.r * step / steps), static_cast<std::uint8_t>(c.g * step / steps),
             static_cast<std::uint8_t>(c.b * step / steps)};
    }
    return palette;
}

// Every level 0-63 somewhere in the palette: 48 channels hold levels 0-47, and the rest 48-63.
Palette everyLevel(int first) {
    Palette palette{};
    int level = first;
    for (Rgb6& c : palette) {
        for (std::uint8_t* channel : {&c.r, &c.g, &c.b}) *channel = static_cast<std::uint8_t>(level++ % 64);
    }
    return palette;
}

TEST(ColourAgreement, TheSimsPngShowsEveryPixelInTheWindowFramesColour) {
    struct Case {
        const char* what;
        Palette palette;
    };
    const std::vector<Case> cases = {
        {"the standard colours", platform::kStandardPalette},
        {"a fade halfway down", faded(3, 8)},
        {"a fade one step from black", faded(1, 16)},
        {"levels 0-47", everyLevel(0)},
        {"levels 48-63", everyLevel(48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Screen screen;
        for (int entry = 0; entry < 16; ++entry) {
            const Rgb6& level = c.palette[static_cast<std::size_t>(entry)];
            screen.setPalette(entry, level.r, level.g, level.b);
            screen.fillBox(entry * 40, 0, entry * 40 + 39, kScreenHeight - 1, entry);  // a stripe of each entry
        }
        ASSERT_EQ(screen.palette(), c.palette);

        auto frame = std::make_unique<std::array<std::uint32_t, platform::sdl::kFramePixels>>();
        sdltest::composeFrame(screen.pixels(), screen.palette(), nullptr, *frame);
        const platform::sim::IndexedImage shot = platform::sim::decodeIndexedPng(platform::sim::encodeIndexedPng(screen));
        ASSERT_EQ(shot.palette.size(), 16U * 3U);
        const auto colourInShot = [&](std::uint8_t entry) {
            const auto channel = [&](std::size_t i) {
                return std::uint32_t{static_cast<std::uint8_t>(shot.palette[std::size_t{entry} * 3 + i])};
            };
            return 0xFF000000U | channel(0) << 16 | channel(1) << 8 | channel(2);
        };
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const auto at = static_cast<std::size_t>(y * kScreenWidth + x);
                ASSERT_EQ(colourInShot(shot.pixels[at]), (*frame)[at]) << x << ", " << y << ", entry " << int{shot.pixels[at]};
            }
        }
    }
}

}  // namespace
