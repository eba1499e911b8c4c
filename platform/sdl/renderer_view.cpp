// The image as a texture on the graphics card, scaled there.
#include "platform/sdl/renderer_view.h"

#include <string>
#include <string_view>

#include "platform/sdl/frame.h"
#include "platform/sdl/sdl_video.h"

namespace platform::sdl {

namespace {

// Colours are looked up into frame_, sent to texture_ and scaled from there to the output. show
// does all three steps; redraw only draws what the texture already holds and ignores its argument,
// so a new image must go through show. When sharp scaling needs a step between, draw passes
// through a second texture that enlarged keeps until the factor changes. The view owns the
// renderer and both textures.
constexpr int kRowBytes = kScreenWidth * static_cast<int>(sizeof(std::uint32_t));

}  // namespace

RendererView::RendererView(SDL_Renderer* renderer, Scaling scaling)
    : renderer_(renderer), scaling_(scaling), frame_(kFramePixels, 0xFF000000U) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (texture_ == nullptr) {
        const std::string why = std::string("cannot make the image texture: ") + SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        throw DisplayError(why);
    }
    // The image is opaque: drawn over the black without blending, which costs a software renderer
    // a read of every pixel it draws.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_RendererInfo info{};
    countsFromBottom_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name).rfind("opengl", 0) == 0;
}

RendererView::~RendererView() {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    // Textures belong to their renderer, which frees them when it goes, so they must be destroyed
    // before it.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void RendererView::placeViewport(int shownW, int shownH) {
    int outputW = 0, outputH = 0;
    outputSize(outputW, outputH);
    if (shownW == outputW && shownH == outputH) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return;
    }
    // The window is smaller than SDL takes its output to be. OpenGL counts the rows of what it draws
    // into from the bottom, and SDL places the viewport from the bottom of the output it believes in:
    // the window's rows are the last rows of that output. A renderer that draws into the window's
    // surface (SDL's software one) has the window's rows first.
    const int top = countsFromBottom_ ? outputH - shownH : 0;
    const SDL_Rect shown{0, top, shownW, shownH};
    SDL_RenderSetViewport(renderer_, &shown);
}

void RendererView::outputSize(int& width, int& height) const { SDL_GetRendererOutputSize(renderer_, &width, &height); }

void RendererView::show(const ShownImage& image, const ScreenRows& changed) {
    // A new texture has no defined contents, so the first show sends every row, whatever the
    // caller marked.
    const ScreenRows rows = sent_ ? changed : ScreenRows().set();
    sent_ = true;
    int first = kScreenHeight, last = -1;
    const auto& colours = image.colours();
    for (int y = 0; y < kScreenHeight; ++y) {
        if (!rows.test(static_cast<std::size_t>(y))) continue;
        const auto from = image.row(y);
        std::uint32_t* to = frame_.data() + static_cast<std::size_t>(y) * kScreenWidth;
        for (std::size_t x = 0; x < from.size(); ++x) to[x] = colours[from[x]];
        first = std::min(first, y);
        last = y;
    }
    // With no changed row the texture is left alone, though the picture is still presented.
    // Changes in rows 10 and 20 alone send 11 rows from row 10; frame_ keeps earlier rows so that
    // those between are right.
    if (last >= first) {
        // One band from the first changed row to the last: the rows between are sent unchanged.
        const SDL_Rect band{0, first, kScreenWidth, last - first + 1};
        SDL_UpdateTexture(texture_, &band, frame_.data() + static_cast<std::size_t>(first) * kScreenWidth, kRowBytes);
    }
    draw();
}

void RendererView::blank() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

void RendererView::redraw(const ShownImage& /*image*/) { draw(); }

// One failure sets noTargets_ for the life of the view: no other factor is tried afterwards, and
// draw copies straight from texture_.
SDL_Texture* RendererView::enlarged(int factor) {
    if (noTargets_) return nullptr;
    if (enlarged_ != nullptr && enlargedFactor_ == factor) return enlarged_;
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE
                    ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        kScreenWidth * factor, kScreenHeight * factor)
                    : nullptr;
    enlargedFactor_ = factor;
    if (enlarged_ == nullptr) {
        noTargets_ = true;  // not asked again on every present
        return nullptr;
    }
    SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    return enlarged_;
}

void RendererView::draw() {
    int shownW = 0, shownH = 0;
    laidOutSize(shownW, shownH);
    const PixelRect image = imageRect(shownW, shownH, scaling_);
    const int factor = prescaleFactor(image.h, kScreenHeight, scaling_);
    SDL_Texture* source = texture_;
    // Without a texture to enlarge into, nearest neighbour alone: sharp, if unevenly wide.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (factor == 1) {
        mode = SDL_ScaleModeLinear;  // smaller than the image: smoothed straight down
    } else if (factor > 1) {
        if (SDL_Texture* big = enlarged(factor)) {
            SDL_SetRenderTarget(renderer_, big);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = big;
        }
    }
    if (source == texture_) SDL_SetTextureScaleMode(texture_, mode);
    placeViewport(shownW, shownH);
    const SDL_Rect target{image.x, image.y, image.w, image.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);  // the whole output, whatever the viewport
    SDL_RenderCopy(renderer_, source, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
