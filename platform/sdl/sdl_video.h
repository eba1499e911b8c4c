// The window and what is shown in it: the 640 x 480 image, palette applied, the mouse arrow over it,
// scaled sharp to the largest size that fits or by whole factors between black bars; full screen on
// request.
#pragma once

#include <SDL.h>

#include <optional>
#include <stdexcept>

#include "platform/mousedriver.h"
#include "platform/screen.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/shown_image.h"
#include "platform/sdl/surface_view.h"

namespace platform::sdl {

// No window can be opened (no display, or the display refuses one).
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Video {
public:
    explicit Video(Scaling scaling = Scaling::Sharp);  // throws DisplayError
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Shows the screen with its current palette, and the cursor while the driver shows it.
    void present(const Screen& screen, const MouseDriver& mouse);
    // Shows the last image again (the window was uncovered, resized or switched to full screen).
    void redraw();
    // Asks for full screen, or for the window back. The picture is always laid out for the size the
    // window really has, full screen given or not.
    void toggleFullscreen();
    [[nodiscard]] bool fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
    // A desktop may put its frame round the window only once it is on the screen: when the frame is
    // first known, a window that does not fit the desktop with it is made a whole factor smaller.
    // Called on the window's events.
    void fitFrame();
    // Takes the window's real size from the window system, for the next picture: SDL's may be wrong
    // (see window_size.h). Called on the window's events and wherever the window's size is set.
    void followWindowSystem();

    [[nodiscard]] std::uint32_t windowId() const { return SDL_GetWindowID(window_); }
    // The screen pixel under a point of the window, in the window's own coordinates (as events give them).
    [[nodiscard]] ScreenPoint screenPointAt(int windowX, int windowY) const;
    // Puts the system's pointer on screen pixel (x, y) when it is over the window, so the next motion
    // goes on from there.
    void movePointer(int x, int y) const;
    [[nodiscard]] double refreshPeriod_s() const { return refreshPeriod_s_; }
    void updateRefreshPeriod();  // the window may have moved to another display

    [[nodiscard]] Scaling scaling() const { return scaling_; }
    // Where the image stands, in the window's units (which are the surface's pixels).
    [[nodiscard]] PixelRect imageRect() const;

private:
    void sizeWindowToDesktop(const Borders& frame);
    void placeOnDesktop(const Borders& frame);

    SDL_Window* window_ = nullptr;
    Scaling scaling_;
    std::optional<SurfaceView> view_;  // made once the window has its size
    ShownImage shown_;
    bool presented_ = false;  // whether the program has presented a picture
    double refreshPeriod_s_ = 1.0 / 60.0;
    int openedScale_ = 0;
    int windowedW_ = kScreenWidth, windowedH_ = kScreenHeight;  // the window's size before full screen
    bool frameFitted_ = false;
};

}  // namespace platform::sdl
