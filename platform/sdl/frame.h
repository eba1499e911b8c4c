// The picture as the monitor gets it: every pixel's palette entry through the DAC's 6-bit levels
// into 8-bit colour, and the mouse driver's arrow laid over it. The arrow goes only into this copy,
// never into the program's framebuffer, as the driver keeps what lies under its cursor.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/screen.h"

namespace platform::sdl {

// A colour as 0xAARRGGBB, alpha opaque, its levels through dacLevelTo8Bit (platform/screen.h).
std::uint32_t argb(const Rgb6& colour);

// The graphics cursor of the mouse driver: 16 x 16, two masks a row, bit 15 the leftmost pixel. In the
// 16-colour mode a pixel under the cursor becomes (pixel AND s) XOR c, with s and c all ones (0Fh)
// where the screen mask and the cursor mask have their bit set and 0 elsewhere.
struct CursorShape {
    std::array<std::uint16_t, 16> screenMask;
    std::array<std::uint16_t, 16> cursorMask;
    int hotX = 0, hotY = 0;  // the pixel of the shape that sits at the mouse position
};

// The arrow the driver shows after a reset: white with a black outline, its tip at the position.
inline constexpr CursorShape kArrowCursor = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
     0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
     0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000},
    0, 0,
};

struct CursorSpot {
    int x = 0, y = 0;  // the mouse position in screen pixels
    const CursorShape* shape = &kArrowCursor;
};

inline constexpr std::size_t kFramePixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

// Lays the cursor over row y of the screen, given as its 640 palette indices: the pixels under the
// arrow take the indices the driver's masks make of them.
void layCursorOnRow(std::span<std::uint8_t, kScreenWidth> row, int y, const CursorSpot& cursor);

// The 16 palette entries as colours.
std::array<std::uint32_t, 16> argbColours(const Palette& palette);

}  // namespace platform::sdl
