// How the picture gets into the window, on every system: drawn by the processor straight into the
// window's surface, which SDL hands to the window system as it is (X11's shared-memory image, a GDI
// bitmap on Windows). A renderer would make the start later and the program larger for the whole run
// (its driver and the driver's threads), and where OpenGL is drawn in software (a virtual machine, a
// machine without a graphics driver) every pixel of every present would cost a shader on the
// processor. Here an unchanged row costs nothing, a changed one its lookups and blends, and only the
// rows that changed go to the display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/os/window_size.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/shown_image.h"

namespace platform::sdl {

class SurfaceView {
public:
    // Throws DisplayError when the window has no surface to draw into.
    SurfaceView(SDL_Window* window, Scaling scaling);

    // Shows black, before the program's first picture.
    void blank();
    // Shows the image; `changed` are the rows that differ from what the view showed last.
    void show(const ShownImage& image, const ScreenRows& changed);
    // Shows the image again, whole: the window was uncovered, resized or switched to full screen.
    void redraw(const ShownImage& image);

    // The window's size as the window system has it, where it is known: SDL may report a larger one
    // (full screen asked for and not given). The next show or redraw lays the picture out anew.
    void setWindowSystemSize(std::optional<PixelSize> size) { windowSystemSize_ = size; }
    // What the picture is laid out in: the window as SDL reports it (SDL makes the surface that
    // size, in the window's units), cut to the window's real size. What the window shows of a larger
    // surface is the part at its top left corner.
    void laidOutSize(int& width, int& height) const;

private:
    SDL_Window* window_;
    Scaling scaling_;
    std::optional<PixelSize> windowSystemSize_;
    PictureScaler scaler_;
    PixelRect image_;
    int surfaceW_ = 0, surfaceH_ = 0;
    int shownW_ = 0, shownH_ = 0;  // the part of the surface the window shows
    bool whole_ = true;                   // the next show draws the whole surface, bars included
    std::vector<std::uint32_t> unpacked_;  // for a surface not of 32-bit RGB pixels
};

}  // namespace platform::sdl
