// The display's built-in 8 x 16 character set, used by Printline for messages in text. Generated
// from the same source font as font9.tmf by tools/fontconv (see data/FONTS.md); do not edit the
// generated textfont_data.cpp by hand.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// One glyph per code of the Tatar code page: 16 rows from the top, bit 7 of each row byte the
// leftmost pixel, as VGA character generators store them.
using TextGlyph = std::array<std::uint8_t, 16>;
extern const std::array<TextGlyph, 256> kTextFont;

}  // namespace platform
