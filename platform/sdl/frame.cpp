// Palette indices to colour, and the mouse cursor over them.
#include "platform/sdl/frame.h"

namespace platform::sdl {

namespace {

constexpr std::uint8_t kAllPlanes = 0x0F;

}  // namespace

void layCursorOnRow(std::span<std::uint8_t, kScreenWidth> row, int y, const CursorSpot& cursor) {
    const CursorShape& shape = *cursor.shape;
    // With hotY 0 and the cursor at y 100, screen rows 100 to 115 give shape rows 0 to 15; other
    // rows stay untouched.
    const int shapeRow = y - (cursor.y - shape.hotY);
    if (shapeRow < 0 || shapeRow >= 16) return;
    const auto r = static_cast<std::size_t>(shapeRow);
    const int left = cursor.x - shape.hotX;
    for (int column = 0; column < 16; ++column) {
        const int x = left + column;
        // Clipping each pixel by itself keeps the visible part of a cursor that hangs over the
        // left or right edge.
        if (x < 0 || x >= kScreenWidth) continue;
        const auto bit = static_cast<std::uint16_t>(0x8000U >> column);
        // In the arrow's second row (0x1FFF, 0x4000), column 0 becomes index 0, column 1 becomes
        // 15, and column 3 keeps its pixel.
        const std::uint8_t keep = (shape.screenMask[r] & bit) != 0 ? kAllPlanes : 0;
        const std::uint8_t flip = (shape.cursorMask[r] & bit) != 0 ? kAllPlanes : 0;
        auto& pixel = row[static_cast<std::size_t>(x)];
        pixel = static_cast<std::uint8_t>(((pixel & keep) ^ flip) & kAllPlanes);
    }
}

// The result is a snapshot in palette order; after a palette change it has to be built again.
std::array<std::uint32_t, 16> argbColours(const Palette& palette) {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = argb(palette[i]);
    return colours;
}

std::uint32_t argb(const Rgb6& colour) {
    return 0xFF000000U | (std::uint32_t{dacLevelTo8Bit(colour.r)} << 16) |
           (std::uint32_t{dacLevelTo8Bit(colour.g)} << 8) | std::uint32_t{dacLevelTo8Bit(colour.b)};
}

}  // namespace platform::sdl
