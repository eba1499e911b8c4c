// What a window captured at a size that is no whole multiple of 640 x 480 must show of a screen image
// (the machine's framebuffer through its palette, or the simulated machine's shot): sharp scaling's
// picture, checked pixel by pixel without restating how it is made.
#pragma once

#include <string>

#include "tests/sdl/rgb_image.h"

namespace sdltest {

// Where the picture stands in the captured window, and the whole factor above its scale that it was
// enlarged by before smoothing (2 for 1.6).
struct SharpLayout {
    int x = 0, y = 0, width = 0, height = 0;
    int prescale = 1;
    [[nodiscard]] double scale() const { return width / 640.0; }
    // The screen pixel under the centre of window pixel (wx, wy), the nearest edge one off the picture.
    [[nodiscard]] std::pair<int, int> screenPixelAt(int wx, int wy) const;
};

struct SharpCheck {
    int pixels = 0;      // window pixels (or, sampled, screen pixels) that break the rule
    std::string first;  // the first of them, described
};

// Every window pixel of the picture shows the screen pixel under its centre, exactly, unless its
// centre lies within half a texel of the enlarged image (a quarter of a screen pixel at 1.6) of an
// edge between screen pixels: there each channel lies between those of the pixels that meet. So a
// colour never spreads across a whole screen pixel, and a shift or a blur shows at once.
SharpCheck checkSharp(const RgbImage& screen, const RgbImage& window, const SharpLayout& layout,
                      ScreenRegion ignored = {-1, -1, -1, -1});

// The window sampled back at every screen pixel's centre: the screen pixel's colour, blended with its
// neighbours by no more than the edge blend can put there.
SharpCheck compareSampled(const RgbImage& screen, const RgbImage& window, const SharpLayout& layout,
                          ScreenRegion ignored = {-1, -1, -1, -1});

// Window pixels around the picture that are not black.
int litBarPixels(const RgbImage& window, const SharpLayout& layout);

}  // namespace sdltest
