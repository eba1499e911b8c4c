// Drawing the picture into the window's surface.
#include "platform/sdl/surface_view.h"

#include <algorithm>
#include <string>

#include "platform/sdl/sdl_video.h"

namespace platform::sdl {

namespace {

// 0x00RRGGBB and 0xAARRGGBB take the scaler's pixels as they are.
bool takesArgb(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_RGB888 || surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

SurfaceView::SurfaceView(SDL_Window* window, Scaling scaling) : window_(window), scaling_(scaling) {
    if (SDL_GetWindowSurface(window_) == nullptr) {
        throw DisplayError(std::string("cannot draw into the window: ") + SDL_GetError());
    }
}

void SurfaceView::laidOutSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
    if (!windowSystemSize_) return;
    width = std::min(width, windowSystemSize_->width);
    height = std::min(height, windowSystemSize_->height);
}

void SurfaceView::blank() {
    // Nothing drawn: sending a black surface to the display costs about as much as the picture that
    // follows a few milliseconds later, with the bars black around it.
    whole_ = true;
}

void SurfaceView::redraw(const ShownImage& image) {
    // The surface may be a new one of another size (SDL makes it afresh after a resize).
    whole_ = true;
    show(image, ScreenRows().set());
}

void SurfaceView::show(const ShownImage& image, const ScreenRows& changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    // SDL makes the surface as large as it takes the window to be; the window may be smaller (its
    // top left corner shows), and the picture goes where the window shows it.
    int shownW = 0, shownH = 0;
    laidOutSize(shownW, shownH);
    shownW = std::min(shownW, surface->w);
    shownH = std::min(shownH, surface->h);
    if (whole_ || surface->w != surfaceW_ || surface->h != surfaceH_ || shownW != shownW_ || shownH != shownH_) {
        whole_ = true;
        surfaceW_ = surface->w;
        surfaceH_ = surface->h;
        shownW_ = shownW;
        shownH_ = shownH;
        image_ = imageRect(shownW, shownH, scaling_);
        if (image_.w != scaler_.width() || image_.h != scaler_.height()) scaler_.resize(image_.w, image_.h, scaling_);
    }
    const ScreenRows rows = whole_ ? ScreenRows().set() : changed;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    std::uint8_t* corner = pixels + static_cast<std::ptrdiff_t>(image_.y) * surface->pitch + image_.x * bytesPerPixel;
    RowSpan span;
    if (takesArgb(*surface)) {
        span = scaler_.render(image, rows, reinterpret_cast<std::uint32_t*>(corner),
                              static_cast<std::size_t>(surface->pitch) / sizeof(std::uint32_t));
    } else {
        unpacked_.resize(static_cast<std::size_t>(image_.w) * static_cast<std::size_t>(image_.h));
        span = scaler_.render(image, rows, unpacked_.data(), static_cast<std::size_t>(image_.w));
        if (!span.empty()) {
            SDL_ConvertPixels(image_.w, span.last - span.first + 1, SDL_PIXELFORMAT_ARGB8888,
                              unpacked_.data() + static_cast<std::size_t>(span.first) * static_cast<std::size_t>(image_.w),
                              image_.w * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
                              corner + static_cast<std::ptrdiff_t>(span.first) * surface->pitch, surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole_) {
        SDL_UpdateWindowSurface(window_);
        whole_ = false;
    } else if (!span.empty()) {
        const SDL_Rect band{image_.x, image_.y + span.first, image_.w, span.last - span.first + 1};
        SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
}

}  // namespace platform::sdl
