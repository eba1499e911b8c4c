// The picture drawn by the processor straight into the window's surface, for where a renderer would
// only draw in software itself (Mesa's llvmpipe, a machine with no graphics driver). Every pixel a
// renderer like that draws costs its shader a texture read and more; here an unchanged row costs
// nothing, a changed one its lookups and blends, and only the rows that changed go to the display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/picture_view.h"
#include "platform/sdl/scaling.h"

namespace platform::sdl {

class SurfaceView final : public PictureView {
public:
    // Throws DisplayError when the window has no surface to draw into.
    SurfaceView(SDL_Window* window, Scaling scaling);

    void blank() override;
    void show(const ShownImage& image, const ScreenRows& changed) override;
    void redraw(const ShownImage& image) override;
    void outputSize(int& width, int& height) const override;

private:
    SDL_Window* window_;
    Scaling scaling_;
    PictureScaler scaler_;
    PixelRect image_;
    int surfaceW_ = 0, surfaceH_ = 0;
    int shownW_ = 0, shownH_ = 0;  // the part of the surface the window shows
    bool whole_ = true;                   // the next show draws the whole surface, bars included
    std::vector<std::uint32_t> unpacked_;  // for a surface not of 32-bit RGB pixels
};

}  // namespace platform::sdl
