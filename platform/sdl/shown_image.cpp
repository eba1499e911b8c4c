// Keeping the shown picture's indices and telling the rows that changed.
#include "platform/sdl/shown_image.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

// Compares the new picture with the kept one in two steps: first the 16 colours, giving a mask of
// changed entries, then each row's indices. A row with equal indices is still reported if its own
// entry mask meets the changed one.
ScreenRows ShownImage::update(const Framebuffer& pixels, const Palette& palette, const CursorSpot* cursor) {
    const std::array<std::uint32_t, 16> colours = argbColours(palette);
    std::uint16_t changedEntries = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Changed entries 1 and 3 give 0x000A.
        if (!known_ || colours[i] != colours_[i]) changedEntries = static_cast<std::uint16_t>(changedEntries | (1U << i));
    }
    colours_ = colours;

    ScreenRows changed;
    std::array<std::uint8_t, kScreenWidth> withCursor{};
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto at = static_cast<std::size_t>(y) * kScreenWidth;
        const std::uint8_t* next = pixels.data() + at;
        if (cursor != nullptr) {
            const int top = cursor->y - cursor->shape->hotY;
            if (y >= top && y < top + 16) {
                // The arrow goes onto a copy, leaving the program's pixels untouched. As kept rows
                // include the arrow, rows it has left differ too and get reported.
                std::copy_n(next, kScreenWidth, withCursor.begin());
                layCursorOnRow(withCursor, y, *cursor);
                next = withCursor.data();
            }
        }
        std::uint8_t* kept = indices_.data() + at;
        const auto row = static_cast<std::size_t>(y);
        if (!known_ || std::memcmp(next, kept, kScreenWidth) != 0) {
            std::uint16_t entries = 0;
            for (int x = 0; x < kScreenWidth; ++x) {
                // The mask keeps the shift below within 16 bits.
                kept[x] = static_cast<std::uint8_t>(next[x] & 0x0F);
                entries = static_cast<std::uint16_t>(entries | (1U << kept[x]));
            }
            rowEntries_[row] = entries;
            changed.set(row);
        } else if ((rowEntries_[row] & changedEntries) != 0) {
            changed.set(row);
        }
    }
    // Set last, because both loops read it.
    known_ = true;
    return changed;
}

}  // namespace platform::sdl
