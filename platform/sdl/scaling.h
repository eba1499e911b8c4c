// Where the 640 x 480 image stands in the window and how it is scaled there, and the way back, from a
// point in the window to the screen pixel under it.
//
// Two ways of scaling. Whole factors only: the largest factor that fits, centred between black bars,
// every screen pixel an equal square of output pixels. Sharp (the default): the largest 4:3 picture
// that fits, which on most screens is no whole multiple of 640 x 480 (1024 x 768 on a 1366 x 768
// laptop, a factor of 1.6). Nearest neighbour alone would make every other pixel wider than its
// neighbour and letters shimmer; smoothing alone would blur every pixel. So the image is first
// enlarged with nearest neighbour by the whole factor above (2 for 1.6), then smoothed down to its
// size: each output pixel takes one screen pixel's colour, or, where two screen pixels meet, a blend
// of those two alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::sdl {

enum class Scaling {
    Sharp,    // as large as fits, sharp pixels, blended only where two pixels meet
    Integer,  // whole factors only, black bars around
};

// "sharp" or "integer" (the values of BELEMCHEK_SCALING); nullopt for anything else.
std::optional<Scaling> scalingNamed(std::string_view name);

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest whole factor k with 640k x 480k inside width x height; 0 when not even 640 x 480 fits.
int wholeScale(int width, int height);

// The image's place at whole factors in an output of width x height pixels. An output smaller than
// 640 x 480 (a window squeezed by its desktop) gets the image shrunk to fit, keeping its shape.
PixelRect imageRect(int width, int height);

// The image's place for either way of scaling. Sharp: the largest rectangle of exactly 4:3 (4m x 3m
// pixels) inside width x height, centred; where a whole factor fits exactly it is that factor.
PixelRect imageRect(int width, int height, Scaling scaling);

// Where one output pixel (a column or a row of the image) takes its colour from: the screen pixel
// `first`, blended with `second` by weight/256 (weight 0 when the pixel is one screen pixel's alone).
struct Tap {
    int first = 0, second = 0;
    int weight = 0;  // 0 to 255, the share of `second` in 256ths
    friend bool operator==(const Tap&, const Tap&) = default;
};

// The whole factor the image is enlarged to with nearest neighbour before it is smoothed down to
// `outputLength` pixels (of `sourceLength`), at least 1; 0 when no smoothing is needed (a whole factor,
// or whole factors only).
int prescaleFactor(int outputLength, int sourceLength, Scaling scaling);

// The taps of every output pixel along one axis: nearest neighbour for whole factors (and for whole
// factors only), else the sharp scaling above, exactly as a bilinear sample at the output pixel's
// centre of the image enlarged by prescaleFactor() reads it.
std::vector<Tap> sampleTaps(int outputLength, int sourceLength, Scaling scaling);

// The screen pixel under output pixel (x, y) of an image shown at `image`; points on the bars are
// taken to the nearest edge pixel, so the mouse is never outside the screen.
struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
ScreenPoint screenPoint(const PixelRect& image, double x, double y);

// The screen pixel under output pixel (x, y): the one under its centre, which at any size is the
// screen pixel that covers most of it.
ScreenPoint screenPixelAt(const PixelRect& image, int x, int y);

// The output point at the middle of screen pixel (x, y): where the mouse pointer goes when the
// program moves the cursor.
struct OutputPoint {
    double x = 0, y = 0;
};
OutputPoint outputPoint(const PixelRect& image, int x, int y);

// The window's frame as the desktop draws it around the window's inside, in the desktop's units.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The whole factor the window opens at: the largest whose window, frame included, fits the desktop's
// usable area (usableWidth x usableHeight, in the units the window's surface is counted in); at
// least 1.
int openingScale(int usableWidth, int usableHeight, const Borders& borders);

}  // namespace platform::sdl
