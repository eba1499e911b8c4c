// How the shown image gets into the window: through SDL's renderer (the graphics card scales it) or
// drawn by the processor straight into the window's surface.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/sdl/shown_image.h"
#include "platform/sdl/os/window_size.h"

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
    // The size of what the view draws into as SDL reports it, in pixels (more than the window's units
    // on a HiDPI display).
    virtual void outputSize(int& width, int& height) const = 0;

    // The window's size as the window system has it, where it is known: SDL may report a larger one
    // (full screen asked for and not given). The next show or redraw lays the picture out anew.
    void setWindowSystemSize(std::optional<PixelSize> size) { windowSystemSize_ = size; }
    // What the picture is laid out in: the output, cut to the window's real size. What the window
    // shows of a larger output is the part at the window's top left corner.
    void laidOutSize(int& width, int& height) const {
        outputSize(width, height);
        if (!windowSystemSize_) return;
        width = std::min(width, windowSystemSize_->width);
        height = std::min(height, windowSystemSize_->height);
    }

private:
    std::optional<PixelSize> windowSystemSize_;
};

}  // namespace platform::sdl
