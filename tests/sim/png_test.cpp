// Screenshots: the PNG is decoded here chunk by chunk and compared with the screen it was made from.
#include "platform/sim/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Screen;

using platform::sim::bigEndian32;
using platform::sim::Chunk;
using platform::sim::inflate;
using platform::sim::readChunks;

// The palette as the PNG should carry it: each 6-bit level scaled to 8 bits, to the nearest.
std::string expectedPlte(const platform::Palette& palette) {
    std::string out;
    for (const auto& c : palette) {
        // Rounding to the nearest matters: level 20 gives 80.95 and so 81, where plain truncation
        // would give 80. Level 63 maps to 255 exactly. The cast to char keeps the byte even where
        // char is signed and the value is above 127.
        for (const int level : {c.r, c.g, c.b}) out.push_back(static_cast<char>(std::lround(level * 255.0 / 63.0)));
    }
    return out;
}

// A screen whose pixels are all different from their neighbours and cover every colour.
Screen patternedScreen() {
    Screen screen;
    for (int y = 0; y < kScreenHeight; ++y) {
        // One step right adds 7, or 8 where x / 16 goes up, and one step down adds 3. None of
        // these is 0 modulo 16, so neighbours always differ: x = 15 in row 0 gives 9 and x = 16
        // gives 1. Swapped nibbles or a row shifted by one therefore show up as mismatches.
        for (int x = 0; x < kScreenWidth; ++x) screen.setPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 3 + x / 16) % 16));
    }
    return screen;
}

TEST(Png, HasTheChunksOfA640By480FourBitIndexedImage) {
    const Screen screen;
    const std::vector<Chunk> chunks = readChunks(platform::sim::encodeIndexedPng(screen));
    // The count is asserted rather than expected, because the lines below index the vector and
    // must not run on a shorter one.
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "PLTE");
    EXPECT_EQ(chunks[2].type, "IDAT");
    EXPECT_EQ(chunks[3].type, "IEND");
    EXPECT_TRUE(chunks[3].data.empty());

    const std::string& ihdr = chunks[0].data;
    // Two big-endian 32-bit sizes and five single bytes make 13. The check comes first so that the
    // reads at fixed offsets stay inside the string.
    ASSERT_EQ(ihdr.size(), 13u);
    EXPECT_EQ(bigEndian32(ihdr, 0), 640u);
    EXPECT_EQ(bigEndian32(ihdr, 4), 480u);
    EXPECT_EQ(ihdr[8], 4);   // bit depth
    EXPECT_EQ(ihdr[9], 3);   // colour type: indexed
    EXPECT_EQ(ihdr[10], 0);  // deflate
    EXPECT_EQ(ihdr[11], 0);  // filter method
    EXPECT_EQ(ihdr[12], 0);  // no interlace
}

TEST(Png, PaletteIsTheScreensCurrentOne) {
    Screen screen;
    EXPECT_EQ(readChunks(platform::sim::encodeIndexedPng(screen)).at(1).data, expectedPlte(platform::kStandardPalette));

    // Levels are given in the 6-bit range 0 to 63. Encoding the same screen again after these
    // calls shows that the palette is taken at the time of encoding.
    screen.setPalette(3, 10, 20, 30);
    screen.setPalette(15, 0, 1, 62);
    const std::string plte = readChunks(platform::sim::encodeIndexedPng(screen)).at(1).data;
    ASSERT_EQ(plte.size(), 48u);
    EXPECT_EQ(plte, expectedPlte(screen.palette()));
    // Entry n starts at byte 3n, so colour 3 is at 9 and colour 15 at 45. These bytes are written
    // out by hand, so the test doesn't rest on expectedPlte alone: 10, 20 and 30 become 40, 81 and
    // 121.
    EXPECT_EQ(plte.substr(9, 3), std::string({40, 81, 121}));
    // 251 doesn't fit a signed char, and a braced list refuses the narrowing, hence the cast.
    EXPECT_EQ(plte.substr(45, 3), std::string({0, 4, static_cast<char>(251)}));
    EXPECT_EQ(plte.substr(0, 3), std::string(3, '\0'));
}

TEST(Png, ScanlinesHoldTheFramebufferTwoPixelsToAByte) {
    const Screen screen = patternedScreen();
    const std::vector<Chunk> chunks = readChunks(platform::sim::encodeIndexedPng(screen));
    ASSERT_EQ(chunks.size(), 4u);
    // Each row is one filter byte followed by 320 bytes of pixels, 321 in all, so the whole image
    // inflates to 321 * 480 = 154080 bytes.
    constexpr std::size_t kRow = 1 + kScreenWidth / 2;
    const std::string raw = inflate(chunks[2].data, kRow * kScreenHeight);
    ASSERT_EQ(raw.size(), kRow * kScreenHeight);
    int mismatches = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kRow;
        ASSERT_EQ(raw[row], 0) << "filter type of row " << y;
        for (int x = 0; x < kScreenWidth; ++x) {
            const auto byte = static_cast<unsigned char>(raw[row + 1 + static_cast<std::size_t>(x / 2)]);
            // The left pixel of a pair sits in the high four bits. Pixels 4 and 5 share the third
            // data byte of their row: 4 is its upper half and 5 its lower half.
            const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            // The counter goes up only on a mismatch, because && stops at the first false operand.
            // Only the first five are reported one by one, so a wholly wrong image doesn't flood
            // the log, while the total is still checked at the end.
            if (index != screen.pixel(x, y) && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << index << " instead of "
                              << int{screen.pixel(x, y)};
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Png, TheSameScreenGivesTheSameBytesAndAChangeShows) {
    const Screen a = patternedScreen();
    const Screen b = patternedScreen();
    const std::string png = platform::sim::encodeIndexedPng(a);
    EXPECT_EQ(png, platform::sim::encodeIndexedPng(b));
    Screen c = patternedScreen();
    // The very last pixel is changed, so an encoder that dropped the end of the framebuffer would
    // fail here. Adding 1 modulo 16 gives a different colour that is still within the palette.
    c.setPixel(639, 479, static_cast<std::uint8_t>((c.pixel(639, 479) + 1) % 16));
    EXPECT_NE(png, platform::sim::encodeIndexedPng(c));
}

TEST(Png, WritePngWritesTheEncodedBytes) {
    const testing_support::TempDir dir;
    const Screen screen = patternedScreen();
    platform::sim::writePng(dir / "shot.png", screen);
    EXPECT_EQ(dir.read("shot.png"), platform::sim::encodeIndexedPng(screen));

    dir.write("old.png", std::string(200'000, 'x'));  // an older, longer file is replaced, not overwritten in part
    platform::sim::writePng(dir / "old.png", screen);
    EXPECT_EQ(dir.read("old.png"), platform::sim::encodeIndexedPng(screen));
}

TEST(Png, WritePngIntoAMissingFolderThrowsNamingTheFile) {
    const testing_support::TempDir dir;
    const auto path = dir / "no-such-folder" / "shot.png";
    try {
        platform::sim::writePng(path, Screen{});
        // FAIL leaves the test function by a return and not by an exception, so the handler below
        // doesn't take it for the expected error.
        FAIL() << "no error for " << path;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

// ---- images of any size (the icon cropped out of a shot) ----

platform::sim::IndexedImage patternedImage(int width, int height, std::size_t colours) {
    // The image is valid as built: three palette bytes per colour, width * height pixels, and each
    // index below colours. colours must not be 0, as it is the divisor for the pixels.
    platform::sim::IndexedImage image{.width = width, .height = height, .palette = {}, .pixels = {}};
    for (std::size_t i = 0; i < colours; ++i) {
        // The first byte alone makes the entries distinct for up to 256 colours. The third wraps
        // at 256: colour 40 gives 280, stored as 24.
        image.palette += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i * 7)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(static_cast<std::size_t>(x * 5 + y * 3) % colours));
        }
    }
    return image;
}

TEST(Png, AnyIndexedImageReadsBackAsItWasAtTheDepthItsPaletteNeeds) {
    struct Case {
        int width, height;
        std::size_t colours;
        int depth;
    };
    // Odd widths leave half a byte at the end of a 4-bit row; 17 colours no longer fit 4 bits.
    for (const Case c : {Case{256, 256, 16, 4}, Case{3, 2, 16, 4}, Case{1, 1, 1, 4}, Case{5, 3, 17, 8},
                         Case{7, 4, 256, 8}}) {
        const platform::sim::IndexedImage image = patternedImage(c.width, c.height, c.colours);
        const std::string png = platform::sim::encodeIndexedPng(image);
        // Byte 8 of the first chunk is the bit depth. It follows the size of the palette and not
        // the indexes in use: the 7 x 4 image has 256 colours but no index above 39.
        EXPECT_EQ(readChunks(png).at(0).data[8], c.depth) << c.width << " x " << c.height << ", " << c.colours;
        EXPECT_EQ(platform::sim::decodeIndexedPng(png), image) << c.width << " x " << c.height << ", " << c.colours;
    }
}

TEST(Png, AnImageThatCannotBeWrittenIsRefused) {
    platform::sim::IndexedImage pastPalette = patternedImage(4, 4, 16);
    // Only 15 entries remain, numbered 0 to 14, while the pixel at x = 3, y = 0 has index 15.
    pastPalette.palette.resize(15 * 3);
    platform::sim::IndexedImage unfilled = patternedImage(4, 4, 16);
    // A 4 x 4 image needs 16 pixels and now has 15.
    unfilled.pixels.pop_back();
    platform::sim::IndexedImage noPalette = patternedImage(4, 4, 16);
    noPalette.palette.clear();
    const platform::sim::IndexedImage empty{.width = 0, .height = 0, .palette = "\0\0\0", .pixels = {}};
    for (const auto& image : {pastPalette, unfilled, noPalette, empty}) {
        EXPECT_THROW((void)platform::sim::encodeIndexedPng(image), std::invalid_argument);
    }
}

}  // namespace
