// The screen model: a 640 x 480 framebuffer of palette indices 0-15 and a 16-entry palette of 6-bit
// levels, with the drawing primitives of the VGA 16-colour graphics mode. Shared by every backend;
// a backend only shows what is here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;  // 0-63 each, as the VGA DAC holds them
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};
using Palette = std::array<Rgb6, 16>;

// A DAC level as the 8-bit colour value a monitor shows, to the nearest: 0 -> 0, 21 -> 85,
// 42 -> 170, 63 -> 255; a level above 63 as 63. The window and the simulated machine's pictures
// both take their colours from here, so the two show the same.
constexpr std::uint8_t dacLevelTo8Bit(std::uint8_t level) {
    constexpr unsigned kMaxLevel = 63;
    // round(level x 255 / 63) in integers; 255 x level / 63 is never exactly a half, so no tie rule applies.
    const unsigned l = std::min<unsigned>(level, kMaxLevel);
    return static_cast<std::uint8_t>((l * 255U * 2U + kMaxLevel) / (2U * kMaxLevel));
}

// The 16 default colours of the mode.
inline constexpr Palette kStandardPalette = {{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

using Framebuffer = std::array<std::uint8_t, static_cast<std::size_t>(kScreenWidth) * kScreenHeight>;

// All coordinates, colours and the circle radius are reals rounded to the nearest whole number,
// halves to even. Shapes include their end points and corners. Anything outside the screen is
// clipped. A colour outside 0-15 keeps its low four bits, as the VGA planes do.
class Screen {
public:
    Screen();

    void graphicsMode();  // all pixels 0 and the standard palette
    void clear();         // all pixels 0

    void setPalette(double entry, double r, double g, double b);  // levels 0-63; entry outside 0-15 ignored
    void resetPalette();

    void putPixel(double x, double y, double colour);  // also sets the current point and colour
    // A solid line, or one whose pixels follow a 16-bit pattern: walking from the end with the smaller x
    // (the first end when both x are equal), pixel k takes bit 15 - (k mod 16); a clear bit leaves the pixel.
    void drawLine(double x1, double y1, double x2, double y2, double colour, std::uint16_t pattern = 0xFFFF);
    void drawBox(double x1, double y1, double x2, double y2, double colour);
    void fillBox(double x1, double y1, double x2, double y2, double colour);
    // Fills the 4-connected region around (x, y) of pixels that are not the border colour.
    void floodFill(double x, double y, double colour, double border);
    void drawCircle(double x, double y, double radius, double colour);
    // Turtle commands from the current point in the current colour: u d l r e f g h with an optional
    // count (default 1) draw that many pixels up, down, left, right, up-right, down-right, down-left,
    // up-left and end there; the prefix n returns to the start afterwards, b moves without drawing.
    void drawPath(std::string_view commands);

    [[nodiscard]] std::uint8_t pixel(int x, int y) const;  // 0 outside the screen
    [[nodiscard]] const Framebuffer& pixels() const { return pixels_; }
    [[nodiscard]] const Palette& palette() const { return palette_; }
    [[nodiscard]] int currentX() const { return currentX_; }
    [[nodiscard]] int currentY() const { return currentY_; }

    // Raw access for the built-in text output: sets one on-screen pixel, no rounding.
    void setPixel(int x, int y, std::uint8_t colour);
    // Moves the image up by `rows` pixel rows, filling the freed rows with colour 0 (text scrolling).
    void scrollUp(int rows);

    // Counters that grow with every write that may change what is seen; the machine presents an
    // image only when they moved, and the simulated machine tells a quiet program from a busy one.
    [[nodiscard]] std::uint64_t pixelWrites() const { return pixelWrites_; }
    [[nodiscard]] std::uint64_t paletteWrites() const { return paletteWrites_; }

private:
    Framebuffer pixels_{};
    Palette palette_ = kStandardPalette;
    int currentX_ = 0;
    int currentY_ = 0;
    std::uint8_t currentColour_ = 15;
    std::uint64_t pixelWrites_ = 0;
    std::uint64_t paletteWrites_ = 0;
};

}  // namespace platform
