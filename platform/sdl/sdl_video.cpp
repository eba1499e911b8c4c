// The window, its renderer and the streaming texture that holds the image.
#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/sdl/frame.h"

namespace platform::sdl {

namespace {

constexpr char kTitle[] = "Белемчек";
// Room left below the desktop's usable height for the window's title bar, which SDL cannot measure
// before the window is on the screen.
constexpr int kTitleBarAllowance = 32;
constexpr double kDefaultRefresh_hz = 60.0;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

Video::Video() : frame_(kFramePixels, 0xFF000000U) {
    // Hidden until it has its size, so it does not flash up small first.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                               flags);
    if (window_ == nullptr) throw DisplayError(sdlError("cannot open a window"));
    // The renderer is made for the window at its final size: Direct3D under Wine kept showing white
    // in a window that had grown after its renderer was made, until the window was resized again.
    sizeWindowToDesktop();
    try {
        createRenderer();
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
    // Where an OpenGL renderer made the window anew (X11), the new one lost its place.
    centerOnDisplay();
    updateRefreshPeriod();
    SDL_ShowWindow(window_);
    // The program draws its own arrow while its driver shows one; the system's pointer would be a
    // second one, off by the scaling's rounding.
    SDL_ShowCursor(SDL_DISABLE);
    redraw();
}

Video::~Video() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void Video::createRenderer() {
    // Vsync where the driver honours it; the machine paces presents by its own clock as well.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) throw DisplayError(sdlError("cannot draw into the window"));
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (texture_ == nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        throw DisplayError(sdlError("cannot make the image texture"));
    }
    // Every screen pixel a sharp square: no smoothing when the texture is scaled.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

double Video::pixelsPerWindowUnit() const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetWindowSizeInPixels(window_, &outputW, &outputH);
    return windowW > 0 && outputW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
}

void Video::sizeWindowToDesktop() {
    // The largest whole factor that fits the desktop, counted in the display's real pixels (a HiDPI
    // desktop measures its windows in larger units).
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    const double density = pixelsPerWindowUnit();
    const int scale = std::max(1, wholeScale(static_cast<int>(usable.w * density),
                                             static_cast<int>((usable.h - kTitleBarAllowance) * density)));
    const int windowW = static_cast<int>(std::ceil(kScreenWidth * scale / density));
    const int windowH = static_cast<int>(std::ceil(kScreenHeight * scale / density));
    SDL_SetWindowSize(window_, windowW, windowH);
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::ceil(kScreenWidth / density)),
                             static_cast<int>(std::ceil(kScreenHeight / density)));
    centerOnDisplay();
}

void Video::centerOnDisplay() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void Video::updateRefreshPeriod() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    refreshPeriod_s_ = 1.0 / (known ? mode.refresh_rate : kDefaultRefresh_hz);
}

PixelRect Video::currentImageRect() const {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    return imageRect(outputW, outputH);
}

void Video::present(const Screen& screen, const MouseDriver& mouse) {
    const CursorSpot cursor{mouse.x(), mouse.y()};
    composeFrame(screen.pixels(), screen.palette(), mouse.cursorVisible() ? &cursor : nullptr,
                 std::span<std::uint32_t, kFramePixels>(frame_.data(), kFramePixels));
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
    redraw();
}

void Video::redraw() {
    const PixelRect image = currentImageRect();
    const SDL_Rect target{image.x, image.y, image.w, image.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void Video::rebuildRenderer() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    createRenderer();
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
    redraw();
}

void Video::toggleFullscreen() {
    // The desktop's own mode: no mode switch, the image letterboxed on the whole display.
    SDL_SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw();
}

ScreenPoint Video::screenPointAt(int windowX, int windowY) const {
    const double density = pixelsPerWindowUnit();
    return screenPoint(currentImageRect(), windowX * density, windowY * density);
}

void Video::movePointer(int x, int y) const {
    if (SDL_GetMouseFocus() != window_) return;  // never pull the pointer in from elsewhere
    const OutputPoint at = outputPoint(currentImageRect(), x, y);
    const double density = pixelsPerWindowUnit();
    SDL_WarpMouseInWindow(window_, static_cast<int>(at.x / density), static_cast<int>(at.y / density));
}

}  // namespace platform::sdl
