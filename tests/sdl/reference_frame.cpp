// The whole frame at once, from the palette's colours and the cursor's rows.
#include "tests/sdl/reference_frame.h"

#include <algorithm>
#include <array>

namespace sdltest {

// Colours the frame in two passes: the whole screen through sixteen converted palette colours,
// then, if a cursor is given, the rows under it once more with the arrow laid on a copy.
void composeFrame(const platform::Framebuffer& pixels, const platform::Palette& palette,
                  const platform::sdl::CursorSpot* cursor, std::span<std::uint32_t, platform::sdl::kFramePixels> out) {
    using platform::kScreenHeight;
    using platform::kScreenWidth;
    const std::array<std::uint32_t, 16> colours = platform::sdl::argbColours(palette);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = colours[pixels[i] & 0x0F];
    if (cursor == nullptr) return;
    const int top = cursor->y - cursor->shape->hotY;
    // The bounds cut off rows outside the screen: with top at -3 only rows 0 to 12 are redone,
    // with top at 475 only 475 to 479.
    for (int y = std::max(0, top); y < std::min(kScreenHeight, top + 16); ++y) {
        const auto at = static_cast<std::size_t>(y) * kScreenWidth;
        std::array<std::uint8_t, kScreenWidth> row{};
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), kScreenWidth, row.begin());
        platform::sdl::layCursorOnRow(row, y, *cursor);
        for (std::size_t x = 0; x < row.size(); ++x) out[at + x] = colours[row[x] & 0x0F];
    }
}

}  // namespace sdltest
