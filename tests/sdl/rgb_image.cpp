// Reading captured windows and indexed PNGs, and comparing them.
#include "tests/sdl/rgb_image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/sim/png_reader.h"
#include "tests/support/temp_dir.h"

namespace sdltest {

// Rows are packed without padding, so in an image 640 wide pixel (2, 1) starts at byte (640 + 2) *
// 3 = 1926. Nothing checks the range: x and y must lie inside the image.
std::uint32_t RgbImage::at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

RgbImage RgbImage::part(int left, int top, int partWidth, int partHeight) const {
    RgbImage image{partWidth, partHeight, {}};
    image.rgb.reserve(static_cast<std::size_t>(partWidth) * static_cast<std::size_t>(partHeight) * 3);
    for (int y = top; y < top + partHeight; ++y) {
        // Widened before multiplying, so the offset is not computed in int. The row's end is found
        // from partWidth alone: a part too wide would run on into the next row.
        const auto row = rgb.begin() + (static_cast<std::ptrdiff_t>(y) * width + left) * 3;
        image.rgb.insert(image.rgb.end(), row, row + static_cast<std::ptrdiff_t>(partWidth) * 3);
    }
    return image;
}

void writePpm(const RgbImage& image, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
}

RgbImage readRawRgb(const std::filesystem::path& path, int width, int height) {
    const std::string bytes = testing_support::TempDir::readFile(path);
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // Raw bytes carry no header, so their count is the only check on the size asked for: 640 x 480
    // needs 921600. Swapped width and height would pass.
    if (bytes.size() != expected) {
        throw std::runtime_error(path.string() + ": " + std::to_string(bytes.size()) + " bytes, expected " +
                                 std::to_string(expected));
    }
    return {width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

RgbImage readIndexedPng(const std::filesystem::path& path) {
    const platform::sim::IndexedImage indexed = platform::sim::decodeIndexedPng(testing_support::TempDir::readFile(path));
    RgbImage image{indexed.width, indexed.height, {}};
    image.rgb.reserve(indexed.pixels.size() * 3);
    for (const std::uint8_t index : indexed.pixels) {
        // The palette holds three bytes an entry: index 5 takes bytes 15 to 17. An index starting
        // beyond the palette's end makes substr throw.
        const std::string_view colour = std::string_view(indexed.palette).substr(std::size_t{index} * 3, 3);
        image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
    }
    return image;
}

// scale must be at least 1, since with 0 no output pixel is compared and nothing differs. Window
// pixels beyond the scaled screen are not looked at.
ImageDifference compareScaled(const RgbImage& screen, const RgbImage& window, int scale, ScreenRegion region,
                              ScreenRegion ignored) {
    ImageDifference d;
    // The box starts inside out, so the first differing pixel sets all four sides. With no
    // difference it stays so, and pixels tells that it is empty.
    d.left = screen.width;
    d.top = screen.height;
    for (int y = std::max(0, region.top); y <= std::min(screen.height - 1, region.bottom); ++y) {
        for (int x = std::max(0, region.left); x <= std::min(screen.width - 1, region.right); ++x) {
            if (ignored.contains(x, y)) continue;
            const std::uint32_t expected = screen.at(x, y);
            bool differs = false;
            std::uint32_t got = expected;
            // At scale 2 screen pixel (3, 1) covers window columns 6 to 7 and rows 2 to 3. Both
            // loops stop at the first mismatch, which leaves its colour in got for the message.
            for (int dy = 0; dy < scale && !differs; ++dy) {
                for (int dx = 0; dx < scale && !differs; ++dx) {
                    const int wx = x * scale + dx, wy = y * scale + dy;
                    // at() leaves the top byte zero, so this value equals no colour: a window too
                    // small counts as a difference and is not read past its edge.
                    got = (wx < window.width && wy < window.height) ? window.at(wx, wy) : 0xFFFFFFFFU;
                    differs = got != expected;
                }
            }
            if (!differs) continue;
            if (d.pixels++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "screen pixel (%d, %d): expected #%06X, shown #%06X", x, y, expected, got);
                d.first = text;
            }
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
        }
    }
    return d;
}

}  // namespace sdltest
