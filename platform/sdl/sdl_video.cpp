// The window, sized and placed on its desktop, and the picture drawn into its surface.
#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/sdl/frame.h"

namespace platform::sdl {

namespace {

constexpr char kTitle[] = "Белемчек";
constexpr double kDefaultRefresh_hz = 60.0;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

Video::Video(Scaling scaling) : scaling_(scaling) {
    // On X11 the window's surface is X11's own shared-memory image, which the server copies as it
    // is; in a browser SDL copies it into the canvas's image data. Left to itself SDL would draw the
    // surface through an OpenGL (WebGL) renderer, paying for that renderer (and, with a software
    // rasteriser, for its shaders) at every present. Windows gets its GDI bitmap without being
    // asked; elsewhere SDL knows no other way.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "x11" || driver == "emscripten") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Hidden until it has its size, so it does not flash up small first.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                               flags);
    if (window_ == nullptr) throw DisplayError(sdlError("cannot open a window"));
    try {
        // The window has its final size before its surface is made, which SDL would otherwise make at
        // 640 x 480 first and again at once. The frame is not known before the window is shown; if it
        // turns out too big for the desktop with it, fitFrame() makes the window smaller at the
        // window's first events.
        sizeWindowToDesktop({});
        view_.emplace(window_, scaling_);
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
    followWindowSystem();
    updateRefreshPeriod();
    SDL_ShowWindow(window_);
    // The program draws its own arrow while its driver shows one; the system's pointer would be a
    // second one, off by the scaling's rounding.
    SDL_ShowCursor(SDL_DISABLE);
    view_->blank();  // until the program presents its first picture
}

Video::~Video() {
    view_.reset();
    SDL_DestroyWindow(window_);
}

void Video::sizeWindowToDesktop(const Borders& frame) {
    // The largest whole factor that fits the desktop with the window's frame. The desktop, the
    // window and its surface are all counted in the window's units (on X11 and on Windows, which
    // the program tells it takes care of the display's scaling itself, the display's pixels).
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    openedScale_ = openingScale(usable.w, usable.h, frame);
    SDL_SetWindowSize(window_, kScreenWidth * openedScale_, kScreenHeight * openedScale_);
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    placeOnDesktop(frame);
    followWindowSystem();
}

void Video::placeOnDesktop(const Borders& frame) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Centred in the usable area with the frame, its title bar never above the area's top.
    const int x = usable.x + frame.left + std::max(0, (usable.w - frame.left - frame.right - windowW) / 2);
    const int y = usable.y + frame.top + std::max(0, (usable.h - frame.top - frame.bottom - windowH) / 2);
    SDL_SetWindowPosition(window_, x, y);
}

void Video::fitFrame() {
    if (frameFitted_ || fullScreen()) return;
    Borders frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;  // none, or not yet
    frameFitted_ = true;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    if (openingScale(usable.w, usable.h, frame) < openedScale_) sizeWindowToDesktop(frame);
}

void Video::updateRefreshPeriod() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    refreshPeriod_s_ = 1.0 / (known ? mode.refresh_rate : kDefaultRefresh_hz);
}

void Video::followWindowSystem() {
    if (view_) view_->setWindowSystemSize(windowSystemSize(window_));
}

PixelRect Video::imageRect() const {
    int shownW = 0, shownH = 0;
    view_->laidOutSize(shownW, shownH);
    return platform::sdl::imageRect(shownW, shownH, scaling_);
}

void Video::present(const Screen& screen, const MouseDriver& mouse) {
    const CursorSpot cursor{mouse.x(), mouse.y()};
    const ScreenRows changed = shown_.update(screen.pixels(), screen.palette(), mouse.cursorVisible() ? &cursor : nullptr);
    view_->show(shown_, changed);
    presented_ = true;
}

void Video::redraw() {
    // Before the program's first picture there is nothing to show again: the window's first events
    // (shown, uncovered, sized) come while the program still draws it.
    if (!presented_) {
        view_->blank();
        return;
    }
    view_->redraw(shown_);
}

void Video::toggleFullscreen() {
    if (fullScreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        // SDL took the window to be the screen's size the moment full screen was asked for, and goes
        // on doing so after it until the window system reports a new size; where nobody enlarged the
        // window (no window manager), none ever comes. The window gets its own size back, which is
        // the size a window manager restores as well.
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
    } else {
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        // The desktop's own mode: no mode switch, the image letterboxed on the whole display. Whether
        // the window gets the display is the window manager's to say: the picture follows the size
        // the window system reports (followWindowSystem), not the one SDL assumes.
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    followWindowSystem();
    redraw();
}

ScreenPoint Video::screenPointAt(int windowX, int windowY) const {
    // The middle of the window's pixel under the pointer.
    return screenPoint(imageRect(), windowX + 0.5, windowY + 0.5);
}

void Video::movePointer(int x, int y) const {
    if (SDL_GetMouseFocus() != window_) return;  // never pull the pointer in from elsewhere
    const OutputPoint at = outputPoint(imageRect(), x, y);
    SDL_WarpMouseInWindow(window_, static_cast<int>(at.x), static_cast<int>(at.y));
}

}  // namespace platform::sdl
