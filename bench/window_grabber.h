// The program's window on an X display as the key-latency bench sees it: keys pressed through the X
// server (XTest), as a keyboard would press them, and the window's rectangle of the screen grabbed
// through shared memory (MIT-SHM), as the viewer would see it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

class ProgramProcess;

class WindowGrabber {
public:
    explicit WindowGrabber(const std::string& display);
    ~WindowGrabber();
    WindowGrabber(const WindowGrabber&) = delete;
    WindowGrabber& operator=(const WindowGrabber&) = delete;

    // Waits for the program's viewable window, gives it the keyboard, parks the pointer in its top
    // left corner and sets up the grabs of its rectangle.
    void attach(const ProgramProcess& program);
    // The window's pixels as the screen shows them now.
    const std::vector<char>& grab();
    // The last grab as a PPM file, to see where a run went wrong.
    void save(const std::filesystem::path& path) const;
    void key(KeySym symbol, bool down);

private:
    Window windowOf(pid_t pid);
    void releaseImage();

    Display* display_ = nullptr;
    Window root_ = 0;
    Atom pidAtom_ = 0;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool attached_ = false;
    std::vector<char> pixels_;
};

}  // namespace bench
