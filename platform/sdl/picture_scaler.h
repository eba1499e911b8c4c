// The picture at its size in the window, made on the processor: the shown image through its palette,
// scaled along the taps of scaling.h (whole factors, or sharp), into 32-bit pixels 0xAARRGGBB (which
// a window surface of 0x00RRGGBB takes byte for byte).
//
// Each screen row is first widened to the picture's width and kept; an output row is then one widened
// row, or a blend of two. So when a few screen rows change only they are widened again, and only the
// output rows they reach are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/scaling.h"
#include "platform/sdl/shown_image.h"

namespace platform::sdl {

// Output rows first to last; empty when last < first.
struct RowSpan {
    int first = 0, last = -1;
    [[nodiscard]] bool empty() const { return last < first; }
};

class PictureScaler {
public:
    // The picture's size and way of scaling; everything is made afresh at the next render.
    void resize(int width, int height, Scaling scaling);
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // Makes the output rows that the changed screen rows reach, into `out` (height() rows of width()
    // pixels, `pitch_pixels` apart); returns the rows it made.
    RowSpan render(const ShownImage& image, const ScreenRows& changed, std::uint32_t* out, std::size_t pitch_pixels);

private:
    void widen(const ShownImage& image, int y);

    int width_ = 0, height_ = 0;
    std::vector<Tap> columns_, rows_;
    std::vector<std::uint32_t> wide_;  // every screen row at the output's width
    bool made_ = false;                // whether wide_ and the output hold the last image
};

// a blended with b by weight/256 of b, each channel rounded to the nearest.
inline std::uint32_t blendArgb(std::uint32_t a, std::uint32_t b, unsigned weight) {
    const unsigned keep = 256U - weight;
    const std::uint32_t redBlue = (((a & 0xFF00FFU) * keep + (b & 0xFF00FFU) * weight + 0x800080U) >> 8) & 0xFF00FFU;
    const std::uint32_t green = (((a & 0x00FF00U) * keep + (b & 0x00FF00U) * weight + 0x008000U) >> 8) & 0x00FF00U;
    return 0xFF000000U | redBlue | green;
}

}  // namespace platform::sdl
