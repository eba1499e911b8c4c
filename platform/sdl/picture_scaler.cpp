// Widening screen rows and blending them into the picture's rows.
#include "platform/sdl/picture_scaler.h"

#include <algorithm>

namespace platform::sdl {

// Scaling runs in two passes around wide_, which holds screen rows already at the output's width:
// widen fills one such row through the palette and columns_, and render builds output rows from
// them through rows_. Call resize before the first render, since it makes both tap tables and
// sizes wide_. The first render after it makes every row; later ones leave unreached output rows
// alone, so the caller must mark every changed row and pass the same pixels again.
void PictureScaler::resize(int width, int height, Scaling scaling) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = sampleTaps(width_, kScreenWidth, scaling);
    rows_ = sampleTaps(height_, kScreenHeight, scaling);
    wide_.assign(static_cast<std::size_t>(width_) * kScreenHeight, 0);
    made_ = false;
}

void PictureScaler::widen(const ShownImage& image, int y) {
    const auto row = image.row(y);
    const auto& colours = image.colours();
    std::uint32_t* to = wide_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        const Tap& tap = columns_[x];
        const std::uint32_t first = colours[row[static_cast<std::size_t>(tap.first)] & 0x0F];
        if (tap.weight == 0) {
            to[x] = first;
        } else {
            const std::uint32_t second = colours[row[static_cast<std::size_t>(tap.second)] & 0x0F];
            // Equal colours would blend to the same red, green and blue, so the arithmetic is
            // skipped.
            to[x] = first == second ? first : blendArgb(first, second, static_cast<unsigned>(tap.weight));
        }
    }
}

RowSpan PictureScaler::render(const ShownImage& image, const ScreenRows& changed, std::uint32_t* out,
                              std::size_t pitch_pixels) {
    ScreenRows rows = changed;
    if (!made_) rows.set();
    made_ = true;
    if (width_ == 0 || height_ == 0) return {};
    for (int y = 0; y < kScreenHeight; ++y) {
        if (rows.test(static_cast<std::size_t>(y))) widen(image, y);
    }
    // Starts out empty, and stays so when no output row is reached.
    RowSpan span{height_, -1};
    const auto width = static_cast<std::size_t>(width_);
    for (int j = 0; j < height_; ++j) {
        const Tap& tap = rows_[static_cast<std::size_t>(j)];
        // Either source row can call for a remake. With 480 rows scaled to 768, output row 1
        // blends screen rows 0 and 1 at weight 96, so a change in screen row 1 alone remakes
        // output rows 1 to 3.
        if (!rows.test(static_cast<std::size_t>(tap.first)) && !rows.test(static_cast<std::size_t>(tap.second))) continue;
        const std::uint32_t* a = wide_.data() + static_cast<std::size_t>(tap.first) * width;
        std::uint32_t* to = out + static_cast<std::size_t>(j) * pitch_pixels;
        if (tap.weight == 0) {
            std::copy_n(a, width, to);
        } else {
            const std::uint32_t* b = wide_.data() + static_cast<std::size_t>(tap.second) * width;
            const auto weight = static_cast<unsigned>(tap.weight);
            for (std::size_t x = 0; x < width; ++x) to[x] = a[x] == b[x] ? a[x] : blendArgb(a[x], b[x], weight);
        }
        span.first = std::min(span.first, j);
        span.last = j;
    }
    return span;
}

}  // namespace platform::sdl
