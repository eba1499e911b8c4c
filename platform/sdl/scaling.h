// Where the 640 x 480 image stands in the window: scaled by the largest whole factor that fits and
// centred, with black bars around it, so that every screen pixel becomes an equal square of output
// pixels. Also the way back, from a point in the window to the screen pixel under it.
#pragma once

namespace platform::sdl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest whole factor k with 640k x 480k inside width x height; 0 when not even 640 x 480 fits.
int wholeScale(int width, int height);

// The image's place in an output of width x height pixels. An output smaller than 640 x 480 (a
// window squeezed by its desktop) gets the image shrunk to fit, keeping its shape.
PixelRect imageRect(int width, int height);

// The screen pixel under output pixel (x, y) of an image shown at `image`; points on the bars are
// taken to the nearest edge pixel, so the mouse is never outside the screen.
struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
ScreenPoint screenPoint(const PixelRect& image, double x, double y);

// The output point at the middle of screen pixel (x, y): where the mouse pointer goes when the
// program moves the cursor.
struct OutputPoint {
    double x = 0, y = 0;
};
OutputPoint outputPoint(const PixelRect& image, int x, int y);

}  // namespace platform::sdl
