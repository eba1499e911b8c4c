// How the shown image gets into the window: through SDL's renderer (the graphics card scales it) or
// drawn by the processor straight into the window's surface.
#pragma once

#include "platform/sdl/shown_image.h"

namespace platform::sdl {

class PictureView {
public:
    virtual ~PictureView() = default;

    // Shows black, before the program's first picture.
    virtual void blank() = 0;
    // Shows the image; `changed` are the rows that differ from what the view showed last.
    virtual void show(const ShownImage& image, const ScreenRows& changed) = 0;
    // Shows the image again, whole: the window was uncovered, resized or switched to full screen.
    virtual void redraw(const ShownImage& image) = 0;
    // The size of what the view draws into, in pixels (more than the window's units on a HiDPI display).
    virtual void outputSize(int& width, int& height) const = 0;
};

}  // namespace platform::sdl
