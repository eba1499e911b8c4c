// Tests of tools/shotcrop, which cuts the icon out of the title screen: every pixel of the rectangle
// becomes a square of FACTOR x FACTOR with the shot's palette, up to the shot's edges, and a command
// line or a file it cannot use is named and leaves no picture behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/sim/png.h"
#include "platform/sim/png_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::sim::IndexedImage;

// The tool's path goes first as argv[0], so callers list only the arguments proper.
testing_support::CommandResult runShotcrop(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{BELEMCHEK_SHOTCROP};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::runCommand(argv);
}

// A shot whose neighbouring pixels differ, in every colour, with a palette that is not the standard one.
IndexedImage patternedShot(const testing_support::TempDir& dir) {
    // Stepping right changes the colour by 3 or 4 and stepping down by 5, never by a multiple of
    // 16, so a crop that is off by one pixel shows. The x / 7 term also keeps a row from repeating
    // every 16 columns: without it, x and x + 16 would have the same colour.
    platform::Screen screen;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
        for (int x = 0; x < platform::kScreenWidth; ++x) {
            screen.setPixel(x, y, static_cast<std::uint8_t>((x * 3 + y * 5 + x / 7) % 16));
        }
    }
    // With one entry changed, a tool that wrote the standard palette instead of copying the shot's
    // would fail the palette comparison.
    screen.setPalette(1, 10, 20, 30);
    platform::sim::writePng(dir / "shot.png", screen);
    // The shot is returned as decoded from the file, so the expected and the actual picture have
    // both gone through the same reader.
    return platform::sim::decodeIndexedPng(dir.read("shot.png"));
}

TEST(Shotcrop, EveryPixelOfTheRectangleBecomesASquareOfTheFactor) {
    const testing_support::TempDir dir;
    const IndexedImage shot = patternedShot(dir);
    struct Case {
        int left, top, width, height, factor;
    };
    // The icon's own, one at the shot's far corner, the whole shot, and an odd size at an odd factor.
    for (const Case c : {Case{100, 120, 128, 128, 2}, Case{639, 479, 1, 1, 16}, Case{0, 0, 640, 480, 1},
                         Case{3, 7, 5, 9, 3}}) {
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + " at (" +
                                 std::to_string(c.left) + ", " + std::to_string(c.top) + ") times " +
                                 std::to_string(c.factor);
        const auto r = runShotcrop({(dir / "shot.png").string(), std::to_string(c.left), std::to_string(c.top),
                                    std::to_string(c.width), std::to_string(c.height), std::to_string(c.factor),
                                    (dir / "out.png").string()});
        ASSERT_EQ(r.status, 0) << what << ": " << r.errors;
        const IndexedImage out = platform::sim::decodeIndexedPng(dir.read("out.png"));
        // The size is asserted before the pixels are compared, because the loops below take their
        // bounds and row length from the output picture.
        ASSERT_EQ(out.width, c.width * c.factor) << what;
        ASSERT_EQ(out.height, c.height * c.factor) << what;
        EXPECT_EQ(out.palette, shot.palette) << what;
        // Both loops stop at five wrong pixels, so a crop that is wrong throughout does not flood
        // the log.
        int wrong = 0;
        for (int y = 0; y < out.height && wrong < 5; ++y) {
            for (int x = 0; x < out.width && wrong < 5; ++x) {
                const auto got = out.pixels[static_cast<std::size_t>(y * out.width + x)];
                // Integer division sends each run of FACTOR output pixels back to one source
                // pixel. For the case at (3, 7) with factor 3, output pixel (4, 8) comes from
                // column 3 + 1 and row 7 + 2, so shot pixel (4, 9).
                const auto want = shot.pixels[static_cast<std::size_t>((c.top + y / c.factor) * shot.width + c.left +
                                                                       x / c.factor)];
                if (got != want) {
                    ++wrong;
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << int{got} << ", not " << int{want};
                }
            }
        }
    }
}

TEST(Shotcrop, WhatItCannotUseIsNamedAndNoPictureIsWritten) {
    const testing_support::TempDir dir;
    (void)patternedShot(dir);
    // This file exists and can be read, so the refusal has to come from its contents.
    dir.write("text.png", "not a picture");
    // All cases share one output path, so a picture left behind by one of them would make the
    // later ones fail as well.
    const std::string shot = (dir / "shot.png").string(), out = (dir / "out.png").string();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    // Status 2 is for arguments wrong in themselves, status 1 for a rectangle or file that proves
    // unusable. The rectangles at 633 and 473 end one pixel too far, at 641 of 640 and 481 of 480.
    // A LEFT of 2147483647 is the largest 32-bit int, so adding the width to it in that type would
    // overflow; it must still be refused as running past the edge.
    const std::vector<Case> cases{
        {{shot, "0", "0", "8", "8", out}, 2, "seven arguments"},
        {{shot, "0", "x", "8", "8", "2", out}, 2, "TOP is not a whole number: x"},
        {{shot, "-1", "0", "8", "8", "2", out}, 2, "LEFT is not a whole number: -1"},
        {{shot, "0", "0", "8", "8", "2.5", out}, 2, "FACTOR is not a whole number"},
        {{shot, "0", "0", "0", "8", "2", out}, 2, "at least 1"},
        {{shot, "0", "0", "8", "8", "0", out}, 2, "FACTOR must be 1 to 16"},
        {{shot, "0", "0", "8", "8", "17", out}, 2, "FACTOR must be 1 to 16"},
        {{shot, "633", "0", "8", "8", "2", out}, 1, "runs past the 640 x 480 pixels of " + shot},
        {{shot, "0", "473", "8", "8", "2", out}, 1, "runs past the 640 x 480 pixels"},
        {{shot, "2147483647", "0", "8", "8", "2", out}, 1, "runs past"},
        {{(dir / "missing.png").string(), "0", "0", "8", "8", "2", out}, 1, "cannot read"},
        {{(dir / "text.png").string(), "0", "0", "8", "8", "2", out}, 1, "is not an indexed PNG: no PNG signature"},
        {{shot, "0", "0", "8", "8", "2", (dir / "no-folder" / "out.png").string()}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const auto r = runShotcrop(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.said;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the tool's name.
        EXPECT_EQ(r.errors.rfind("shotcrop: ", 0), 0u) << r.errors;
        EXPECT_NE(r.errors.find(c.said), std::string::npos) << "wanted \"" << c.said << "\" in: " << r.errors;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.said;
    }
}

}  // namespace
