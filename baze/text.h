// Text output in graphics mode: texts drawn from the glyph table in the current text style, placed
// about a base point, optionally with a typing tone before each character. A text is code-page bytes,
// each byte one character.
#pragma once

#include <string_view>

namespace baze {

// Draws the text so that its base point lies at (x, y). A text of n characters is 8*size*n pixels
// wide and 16*size high for placement, whatever its glyphs. An invalid base point stops the program
// before anything is drawn, also for an empty text.
void Outtextxy(double x, double y, std::string_view text);

// As Outtextxy, but before character k (from 1) plays six times a tone of 2k^2 + 120 Hz for 0.1 tick
// and a silence of 0.1 tick, and draws the character once those sounds are on the speaker.
// Texts of at most 127 characters: a longer one would ask for tones above the speaker's range.
void Typetextxy(double x, double y, std::string_view text);

// Draws the glyph of the first character of `character` with the top-left corner of its cell at
// (x, y). Size 1 is always upright, one pixel per set bit; other sizes draw each set bit as a square,
// cross or ring of the current mode, slanted by the current slant.
void Outchar(double x, double y, std::string_view character);

}  // namespace baze
