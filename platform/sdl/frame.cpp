// Palette indices to colour, and the mouse cursor over them.
#include "platform/sdl/frame.h"

#include <algorithm>

namespace platform::sdl {

namespace {

// Higher levels are clamped to this before scaling, so the 8-bit result cannot pass 255.
constexpr unsigned kMaxDacLevel = 63;
constexpr std::uint8_t kAllPlanes = 0x0F;

}  // namespace

std::uint8_t dacLevelTo8Bit(std::uint8_t level) {
    // round(level x 255 / 63) in integers; 255 x level / 63 is never exactly a half.
    const unsigned l = std::min<unsigned>(level, kMaxDacLevel);
    // Adding 63 before dividing by 126 adds one half, so the division rounds to nearest: level 11
    // gives 5673 / 126 = 45, where plain 2805 / 63 would cut 44.52 to 44.
    return static_cast<std::uint8_t>((l * 255U * 2U + kMaxDacLevel) / (2U * kMaxDacLevel));
}

void layCursorOnRow(std::span<std::uint8_t, kScreenWidth> row, int y, const CursorSpot& cursor) {
    const CursorShape& shape = *cursor.shape;
    // With hotY 0 and the cursor at y 100, screen row 103 takes shape row 3.
    const int shapeRow = y - (cursor.y - shape.hotY);
    if (shapeRow < 0 || shapeRow >= 16) return;
    const auto r = static_cast<std::size_t>(shapeRow);
    const int left = cursor.x - shape.hotX;
    for (int column = 0; column < 16; ++column) {
        const int x = left + column;
        // Clipping goes column by column, so an arrow with its left edge at 635 still draws
        // columns 0 to 4.
        if (x < 0 || x >= kScreenWidth) continue;
        const auto bit = static_cast<std::uint16_t>(0x8000U >> column);
        const std::uint8_t keep = (shape.screenMask[r] & bit) != 0 ? kAllPlanes : 0;
        const std::uint8_t flip = (shape.cursorMask[r] & bit) != 0 ? kAllPlanes : 0;
        auto& pixel = row[static_cast<std::size_t>(x)];
        // Keep and flip both 0 give index 0, flip alone gives 15, keep alone leaves the pixel, and
        // both together invert it, so 5 becomes 10.
        pixel = static_cast<std::uint8_t>(((pixel & keep) ^ flip) & kAllPlanes);
    }
}

std::array<std::uint32_t, 16> argbColours(const Palette& palette) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = argb(palette[i]);
    return colours;
}

std::uint32_t argb(const Rgb6& colour) {
    return 0xFF000000U | (std::uint32_t{dacLevelTo8Bit(colour.r)} << 16) |
           (std::uint32_t{dacLevelTo8Bit(colour.g)} << 8) | std::uint32_t{dacLevelTo8Bit(colour.b)};
}

void composeFrame(const Framebuffer& pixels, const Palette& palette, const CursorSpot* cursor,
                  std::span<std::uint32_t, kFramePixels> out) {
    const std::array<std::uint32_t, 16> colours = argbColours(palette);
    // The whole screen at once: plain pointers, so that even an unoptimised build keeps up.
    const std::uint8_t* from = pixels.data();
    std::uint32_t* to = out.data();
    const std::uint32_t* lookup = colours.data();
    // The mask holds the index inside the 16-entry table whatever the byte contains.
    for (std::size_t i = 0; i < kFramePixels; ++i) to[i] = lookup[from[i] & kAllPlanes];
    if (cursor == nullptr) return;
    const int top = cursor->y - cursor->shape->hotY;
    // The bounds clip the arrow vertically: a top of 470 covers rows 470 to 479, a top of -5 rows
    // 0 to 10.
    for (int y = std::max(0, top); y < std::min(kScreenHeight, top + 16); ++y) {
        const auto at = static_cast<std::size_t>(y) * kScreenWidth;
        // The masks work on palette indices, which the colours in out no longer hold, so the row
        // is taken again from the framebuffer.
        std::array<std::uint8_t, kScreenWidth> row{};
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), kScreenWidth, row.begin());
        layCursorOnRow(row, y, *cursor);
        for (std::size_t x = 0; x < row.size(); ++x) out[at + x] = colours[row[x] & kAllPlanes];
    }
}

}  // namespace platform::sdl
