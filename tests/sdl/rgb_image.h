// Pictures the window tests compare: a window captured from the virtual display, and the simulated
// machine's indexed-PNG screenshots, both as 8-bit RGB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdltest {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel

    [[nodiscard]] std::uint32_t at(int x, int y) const;  // 0xRRGGBB
    [[nodiscard]] bool sameAs(const RgbImage& other) const { return width == other.width && height == other.height && rgb == other.rgb; }
    // The width x height part from (left, top), which must lie inside the image: the picture between
    // a window's bars.
    [[nodiscard]] RgbImage part(int left, int top, int partWidth, int partHeight) const;
};

// Writes the image as a binary PPM, for a person to look at when a comparison fails.
void writePpm(const RgbImage& image, const std::filesystem::path& path);

// Reads raw RGB bytes of a known size (as ImageMagick's `import ... rgb:FILE` writes them).
RgbImage readRawRgb(const std::filesystem::path& path, int width, int height);

// An indexed-colour PNG, such as the simulated machine's screenshots, through its palette.
RgbImage readIndexedPng(const std::filesystem::path& path);

// How a captured window differs from a screen image shown in it at a whole factor `scale` from its
// top-left corner: the screen pixels some of whose output pixels differ.
struct ImageDifference {
    int pixels = 0;  // screen pixels that differ
    int left = 0, top = 0, right = -1, bottom = -1;  // their bounding box, in screen pixels
    std::string first;  // the first one, described
    [[nodiscard]] bool fitsIn(int width, int height) const {
        return pixels == 0 || (right - left < width && bottom - top < height);
    }
};
struct ScreenRegion {
    int left = 0, top = 0, right = 639, bottom = 479;  // screen pixels, inclusive
    [[nodiscard]] bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
// Only the pixels in `region`; those in `ignored` (where the mouse cursor is drawn) are left out.
ImageDifference compareScaled(const RgbImage& screen, const RgbImage& window, int scale, ScreenRegion region = {},
                              ScreenRegion ignored = {-1, -1, -1, -1});

}  // namespace sdltest
