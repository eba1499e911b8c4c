// Finding the program's window by its _NET_WM_PID, pressing keys with XTest and grabbing its pixels
// with XShmGetImage (a grab of 1280 x 960 takes about a millisecond on Xvfb).
#include "bench/window_grabber.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "bench/program_process.h"

namespace bench {

namespace {
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }
}  // namespace

WindowGrabber::WindowGrabber(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) fail("cannot open display " + display);
    int event = 0, error = 0, major = 0, minor = 0;
    // Both extensions are checked here, so a server without them fails at once and not at the
    // first key or grab.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) fail("the X server has no XTest");
    if (!XShmQueryExtension(display_)) fail("the X server has no MIT-SHM");
    root_ = DefaultRootWindow(display_);
    // False creates the atom if no client has used it yet, so the display may be opened before the
    // program starts.
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
}

WindowGrabber::~WindowGrabber() {
    // Has to come before XCloseDisplay, since detaching the segment still needs the connection.
    releaseImage();
    XCloseDisplay(display_);
}

void WindowGrabber::attach(const ProgramProcess& program) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Window window = 0;
    while (window == 0) {
        // Checked on each round, so a program that dies early is reported with its own output
        // instead of after the full 20 s.
        if (!program.running()) fail("the program ended before its window appeared: " + program.output());
        if (std::chrono::steady_clock::now() > deadline) fail("the program's window did not appear within 20 s");
        window = windowOf(program.pid());
        if (window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    Window child = 0;
    // Turns the window's corner (0, 0) into root coordinates, which grab() needs because it reads
    // from the root window. The rectangle is taken once: a later move or resize is not followed
    // until attach() runs again.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x_, &y_, &child);
    width_ = attributes.width;
    height_ = attributes.height;
    // Nothing in the program reacts to the pointer there.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x_ + 8, y_ + 8, 0);
    // Key events from XTest go to the window with the focus, and there is no window manager to
    // assign it. The X server refuses the focus to a window that is not viewable, which windowOf()
    // has already checked.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);

    // An earlier attach() may have left an image; it must go before shm_ is filled in again.
    releaseImage();
    const int screen = DefaultScreen(display_);
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), static_cast<unsigned>(DefaultDepth(display_, screen)),
                             ZPixmap, nullptr, &shm_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (image_ == nullptr) fail("XShmCreateImage failed");
    // Sized by bytes_per_line, which includes any row padding: 640 x 480 at 32 bits per pixel
    // takes 2560 x 480 = 1,228,800 bytes.
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height_, IPC_CREAT | 0600);
    if (shm_.shmid < 0) fail("shmget failed");
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display_, &shm_);
    // XShmAttach only queues a request; the sync lets the server attach before the segment is
    // marked for removal.
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides have detached
    attached_ = true;
}

const std::vector<char>& WindowGrabber::grab() {
    // The root window's pixels, not the window's: what the screen shows, after the X server has
    // put the program's present on it.
    if (!XShmGetImage(display_, root_, image_, x_, y_, AllPlanes)) fail("XShmGetImage failed");
    const auto size = static_cast<std::size_t>(image_->bytes_per_line) * height_;
    // Copies the shared memory, which the next grab overwrites. The returned reference is to
    // pixels_, so a caller comparing two grabs must copy the first.
    pixels_.assign(image_->data, image_->data + size);
    return pixels_;
}

// Reads the shared image, not pixels_, and quietly does nothing before attach() or if the file
// cannot be opened.
void WindowGrabber::save(const std::filesystem::path& path) const {
    if (!attached_) return;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6 %d %d 255\n", width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const unsigned long p = XGetPixel(image_, x, y);
            // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x123456
            // becomes 0x12, 0x34, 0x56.
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
    }
    std::fclose(f);
}

// Sends one press or one release, so a full keystroke takes two calls. The keycode names a key,
// not a character, and no Shift is added for a capital.
void WindowGrabber::key(KeySym symbol, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (code == 0) fail("no key for keysym " + std::to_string(symbol));
    XTestFakeKeyEvent(display_, code, down ? True : False, 0);
    XSync(display_, False);
}

// Without a window manager the program's window is a child of the root window.
Window WindowGrabber::windowOf(pid_t pid) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window result = 0;
    // 0 means no window yet, on which attach() tries again.
    if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && result == 0; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // A window without the property still yields Success, but with null data, hence the second
        // test.
        if (XGetWindowProperty(display_, children[i], pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) != Success ||
            data == nullptr) {
            continue;
        }
        // Xlib hands over 32-bit properties as an array of longs, even where a long has 64 bits.
        const bool ours = items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
        XWindowAttributes attributes{};
        // Passes over windows of the same process that are unmapped or narrower than 640 pixels.
        if (ours && XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width >= 640) {
            result = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return result;
}

// Does nothing without an image, so attach() and the destructor can both call it. The segment was
// already marked for removal, so it is freed when the server and this process have both let go.
void WindowGrabber::releaseImage() {
    if (!attached_) return;
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
    attached_ = false;
}

}  // namespace bench
