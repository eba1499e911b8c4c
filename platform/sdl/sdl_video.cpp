// The window, and the choice of how the picture gets into it.
#include "platform/sdl/sdl_video.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdl/frame.h"
#include "platform/sdl/renderer_view.h"
#include "platform/sdl/surface_view.h"

namespace platform::sdl {

namespace {

constexpr char kTitle[] = "Белемчек";
constexpr double kDefaultRefresh_hz = 60.0;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// Whether the renderer draws on the processor: SDL's own software renderer, or OpenGL done by one of
// Mesa's software rasterisers (what a machine without a graphics driver, a virtual machine or a
// virtual display gets). SDL counts those as accelerated.
bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const std::string_view name = info.name;
    if (name == "software") return true;
    if (name.rfind("opengl", 0) != 0) return false;
    // The renderer has just made its context the current one.
    using GetString = const GLubyte*(GLAPIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (text == nullptr) return false;
    const std::string_view gl = reinterpret_cast<const char*>(text);
    constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return gl.find(s) != gl.npos; });
}

}  // namespace

Video::Video(Scaling scaling) : scaling_(scaling) {
    // Hidden until it has its size, so it does not flash up small first.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                               flags);
    if (window_ == nullptr) throw DisplayError(sdlError("cannot open a window"));
    try {
        // The window has its final size before anything draws into it: Direct3D under Wine kept
        // showing white in a window that had grown after its renderer was made, until the window was
        // resized again, and the processor's surface is made at the size it keeps. The frame is not
        // known before the window is shown; if it turns out too big for the desktop with it,
        // fitFrame() makes the window smaller at the window's first events.
        sizeWindowToDesktop({});
        makeView();
        // Where an OpenGL renderer made the window anew (X11), the new one lost its place.
        placeOnDesktop({});
        makeSurfaceView();
    } catch (...) {
        view_.reset();
        settle();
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
    settle();
    SDL_DestroyWindow(window_);
}

void Video::settle() {
    if (unusedRenderer_ != nullptr) SDL_DestroyRenderer(unusedRenderer_);
    unusedRenderer_ = nullptr;
}

void Video::makeView() {
    const std::string_view system = SDL_GetCurrentVideoDriver();
    // Where the system takes a window's pixels as they are (X11's shared memory, Windows' GDI), the
    // processor draws them; elsewhere a window surface is itself drawn through a renderer.
    const bool surfaces = system == "x11" || system == "windows";
    // A renderer named in SDL_RENDER_DRIVER is used whatever it is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = asked != nullptr && *asked != '\0';
    // SDL's software renderer draws into the window's surface; on X11 that goes to the window as
    // X11's own shared-memory image, as the processor's picture does, not through OpenGL again,
    // whose rows count from the bottom of the window SDL believes in (see RendererView).
    if (system == "x11" && named && std::string_view(asked) == "software") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Vsync where the driver honours it; the machine paces presents by its own clock as well.
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && surfaces && !named && drawsInSoftware(renderer)) {
        // Put away once the first picture is up: destroying it takes a while.
        unusedRenderer_ = renderer;
        renderer = nullptr;
    }
    if (renderer == nullptr && surfaces && !named) {
        // X11's own shared-memory image, not a surface SDL would draw through a renderer again.
        if (system == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        drawnByProcessor_ = true;
        return;  // the surface is made once the window has its size (makeSurfaceView)
    }
    if (renderer == nullptr) {
        if (system == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) throw DisplayError(sdlError("cannot draw into the window"));
    view_ = std::make_unique<RendererView>(renderer, scaling_);
    drawnByProcessor_ = false;
}

void Video::makeSurfaceView() {
    if (view_) return;
    try {
        view_ = std::make_unique<SurfaceView>(window_, scaling_);
    } catch (const DisplayError&) {
        // No surface to draw into after all: the renderer, in software or not, draws.
        if (unusedRenderer_ == nullptr) throw;
        view_ = std::make_unique<RendererView>(std::exchange(unusedRenderer_, nullptr), scaling_);
        drawnByProcessor_ = false;
    }
}

double Video::pixelsPerWindowUnit() const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (view_) {
        view_->outputSize(outputW, outputH);
    } else {
        SDL_GetWindowSizeInPixels(window_, &outputW, &outputH);  // nothing draws into it yet
    }
    return windowW > 0 && outputW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
}

void Video::sizeWindowToDesktop(const Borders& frame) {
    // The largest whole factor that fits the desktop with the window's frame, counted in the display's
    // real pixels (a HiDPI desktop measures its windows in larger units).
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    const double density = pixelsPerWindowUnit();
    openedScale_ = openingScale(usable.w, usable.h, frame, density);
    const int windowW = static_cast<int>(std::ceil(kScreenWidth * openedScale_ / density));
    const int windowH = static_cast<int>(std::ceil(kScreenHeight * openedScale_ / density));
    SDL_SetWindowSize(window_, windowW, windowH);
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::ceil(kScreenWidth / density)),
                             static_cast<int>(std::ceil(kScreenHeight / density)));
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
    if (openingScale(usable.w, usable.h, frame, pixelsPerWindowUnit()) < openedScale_) sizeWindowToDesktop(frame);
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

void Video::rebuildRenderer() {
    view_.reset();
    settle();
    makeView();
    makeSurfaceView();
    followWindowSystem();
    view_->show(shown_, ScreenRows().set());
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
    // The middle of the window unit under the pointer, in output pixels.
    const double density = pixelsPerWindowUnit();
    return screenPoint(imageRect(), (windowX + 0.5) * density, (windowY + 0.5) * density);
}

void Video::movePointer(int x, int y) const {
    if (SDL_GetMouseFocus() != window_) return;  // never pull the pointer in from elsewhere
    const OutputPoint at = outputPoint(imageRect(), x, y);
    const double density = pixelsPerWindowUnit();
    SDL_WarpMouseInWindow(window_, static_cast<int>(at.x / density), static_cast<int>(at.y / density));
}

}  // namespace platform::sdl
