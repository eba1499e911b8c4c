// The picture through SDL's renderer, for a renderer the graphics card runs: the image goes to the
// card as a 640 x 480 texture, and the card scales it. Only the rows that changed are looked up and
// sent. Sharp scaling takes two steps on the card: nearest neighbour into a texture of the whole
// factor above, then a smoothed copy of that to the picture's size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/picture_view.h"
#include "platform/sdl/scaling.h"

namespace platform::sdl {

class RendererView final : public PictureView {
public:
    // Takes over the renderer; throws DisplayError when it cannot hold the image.
    RendererView(SDL_Renderer* renderer, Scaling scaling);
    ~RendererView() override;
    RendererView(const RendererView&) = delete;
    RendererView& operator=(const RendererView&) = delete;

    void blank() override;
    void show(const ShownImage& image, const ScreenRows& changed) override;
    void redraw(const ShownImage& image) override;
    void outputSize(int& width, int& height) const override;

private:
    void draw();
    // Where the picture's part of the output is: all of it, or the part the window really shows.
    void placeViewport(int shownW, int shownH);
    // The texture of the image enlarged by `factor`; nullptr when the renderer cannot draw into one.
    SDL_Texture* enlarged(int factor);

    SDL_Renderer* renderer_;
    Scaling scaling_;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;
    int enlargedFactor_ = 0;
    bool noTargets_ = false;
    bool countsFromBottom_ = false;  // OpenGL's renderers: the viewport is placed from the bottom
    bool sent_ = false;  // whether the texture holds the image the view was last given
    std::vector<std::uint32_t> frame_;
};

}  // namespace platform::sdl
