// The glyph rasteriser: one character's glyph at the current size, mode and slant.
#include <cstdint>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "baze/text.h"
#include "baze/texterrors.h"
#include "platform/machine.h"

namespace baze {

namespace {

bool inked(std::uint16_t columnWord, int row) { return ((columnWord >> row) & 1U) != 0; }

// Size 1: one patterned vertical line per column. The line is drawn upward from the bottom row so
// that the pattern, which starts with its bit 15 at the first end point, puts bit j on row j.
// A column without ink is skipped; its line would leave every pixel as it is.
void drawUpright(double x, double y, const Glyph& glyph, double colour) {
    for (int i = 0; i < kGlyphColumns; ++i) {
        const std::uint16_t word = glyph[static_cast<std::size_t>(i)];
        if (word == 0) continue;
        platform::Drawline(x + i, y + (kGlyphRows - 1), x + i, y, colour, word);
    }
}

// One font pixel as a square of size + 1 screen pixels a side (shapes include their end points, so
// neighbouring squares overlap by one pixel).
void drawFontPixel(double x0, double y0, double size, std::int16_t mode, double colour) {
    const double x1 = x0 + size;
    const double y1 = y0 + size;
    switch (mode) {
        case kFilledSquares: platform::Fillbox(x0, y0, x1, y1, colour); break;
        case kHollowSquares: platform::Drawbox(x0, y0, x1, y1, colour); break;
        case kCrosses:
            platform::Drawline(x0, y0, x1, y1, colour);
            platform::Drawline(x1, y0, x0, y1, colour);
            break;
        case kRings: platform::Drawcircle(x0 + size / 2, y0 + size / 2, size / 2, colour); break;
        default: styleError();
    }
}

// Other sizes: each set bit becomes a shape; row j moves j x slant step to the left. The step grows
// with the size so that big letters lean about as much as small ones.
void drawScaled(double x, double y, const Glyph& glyph, const TextStyle& style) {
    const std::int64_t size = style.size;
    const std::int64_t slantStep = (size / 4 + 1) * style.slant;  // whole numbers, div toward zero
    for (int i = 0; i < kGlyphColumns; ++i) {
        const std::uint16_t word = glyph[static_cast<std::size_t>(i)];
        for (int j = 0; j < kGlyphRows; ++j) {
            if (!inked(word, j)) continue;
            const double x0 = x + static_cast<double>(i * size - j * slantStep);
            const double y0 = y + static_cast<double>(j * size);
            drawFontPixel(x0, y0, static_cast<double>(size), style.mode, style.colour);
        }
    }
}

}  // namespace

void Outchar(double x, double y, std::string_view character) {
    if (character.empty()) return;
    const Glyph& glyph = glyphOf(static_cast<unsigned char>(character.front()));
    const TextStyle& style = currentStyle();
    if (style.size == 1) {
        drawUpright(x, y, glyph, style.colour);
    } else {
        drawScaled(x, y, glyph, style);
    }
}

}  // namespace baze
