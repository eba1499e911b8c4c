// The glyph table: one 8 x 16 bitmap per character code of the Tatar code page, filled from the font
// file font9.tmf by Loadfont. Glyphs are stored by columns so that a column word can serve directly
// as the 16-bit style pattern of a vertical line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace baze {

inline constexpr int kGlyphColumns = 8;
inline constexpr int kGlyphRows = 16;
inline constexpr int kGlyphCodes = 256;
// The font file holds codes 1-255, one record of 16 bytes each; code 0 has no record.
inline constexpr int kFontRecordBytes = 16;
inline constexpr int kFontFirstCode = 1;
inline constexpr int kFontLastCode = 255;

// Column word i is pixel column i of the cell (0 = leftmost); bit j of it is row j (bit 0 = top row).
using Glyph = std::array<std::uint16_t, kGlyphColumns>;

// The glyph of a character code; all zero (blank) for code 0 and before Loadfont.
[[nodiscard]] const Glyph& glyphOf(unsigned char code);

// Reads records 1-255 of the font file into the table, closes the file, then gives the text style
// its defaults. The file's length was checked at start-up; a file that cannot be read is the
// platform's fatal-error stop.
void Loadfont(std::string_view name);

// Back to the state a program run begins with: a blank table and the all-zero text style, whose base
// points are not valid. For a host that runs the program more than once in one process.
void resetTextState();

}  // namespace baze
