// The text style: the one piece of state that every text operation shares (colour, base point, size,
// mode, slant), and the three setters that change it. The setters check nothing; a bad value is
// reported when text is drawn.
#pragma once

#include <cstdint>
#include <string_view>

namespace baze {

// How a set font pixel is drawn at sizes other than 1.
enum Mode : std::int16_t { kFilledSquares = 0, kHollowSquares = 1, kCrosses = 2, kRings = 3 };

struct TextStyle {
    std::int16_t colour = 0;  // palette index of all ink
    char horizontal = '\0';   // 'L' left edge, 'C' centre, 'R' right edge, in either case
    char vertical = '\0';     // 'U' top, 'C' middle, 'D' bottom, in either case
    std::int16_t size = 0;    // the 8 x 16 cell becomes 8*size x 16*size pixels
    std::int16_t mode = 0;    // a Mode; other values stop the program when a set pixel is drawn
    std::int16_t slant = 0;   // each glyph row moves left by row x slant step; positive leans right
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

inline constexpr TextStyle kDefaultStyle{7, 'L', 'U', 1, kFilledSquares, 0};

[[nodiscard]] const TextStyle& currentStyle();
void setDefaultStyle();  // what Loadfont leaves
void clearStyle();       // all zero, as before Loadfont: neither base point is valid

// Reals are rounded to the nearest whole number, halves to even.
void Setcolor(double colour);
void Settextstyle(double size, double mode, double slant);
// Each base point is the first character of its argument, or a space when the argument is empty.
void Setbasepoint(std::string_view horizontal, std::string_view vertical);

}  // namespace baze
