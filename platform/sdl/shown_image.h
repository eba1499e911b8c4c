// The picture the monitor is to show, kept as palette indices with the mouse arrow laid over, beside
// the colours of its 16 entries; and, each time it is taken again, which rows now look different.
// A palette write changes no index, so a fade step changes only the rows that hold a faded entry, and
// a letter typed only its own rows: only those need their colours looked up and sent on again.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "platform/screen.h"
#include "platform/sdl/frame.h"

namespace platform::sdl {

using ScreenRows = std::bitset<kScreenHeight>;

class ShownImage {
public:
    // Takes the next picture: the screen's pixels and palette, and the cursor when the driver shows
    // it. Returns the rows that look different from the picture taken before (all of them the first
    // time and after forget()).
    ScreenRows update(const Framebuffer& pixels, const Palette& palette, const CursorSpot* cursor);
    // What was taken is no longer on the monitor (a new window surface): the next
    // update reports every row.
    void forget() { known_ = false; }

    // Row y's indices, cursor included.
    [[nodiscard]] std::span<const std::uint8_t, kScreenWidth> row(int y) const {
        return std::span<const std::uint8_t, kScreenWidth>(
            indices_.data() + static_cast<std::size_t>(y) * kScreenWidth, kScreenWidth);
    }
    [[nodiscard]] const std::array<std::uint32_t, 16>& colours() const { return colours_; }

private:
    Framebuffer indices_{};
    std::array<std::uint16_t, kScreenHeight> rowEntries_{};  // bit i: entry i occurs in the row
    std::array<std::uint32_t, 16> colours_{};
    bool known_ = false;
};

}  // namespace platform::sdl
