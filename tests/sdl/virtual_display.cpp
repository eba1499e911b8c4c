// Xvfb for one test, and the command-line tools that drive it.
#include "tests/sdl/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace sdltest {

namespace {

// The same bound holds for each tool run through tool(), so a tool that hangs ends the wait
// instead of stalling the test run.
constexpr double kToolTimeout_s = kPatience_s;

// Reads the display number Xvfb writes to the pipe once it accepts connections.
std::string readDisplayNumber(int fd, double timeout_s) {
    // The number may arrive in pieces, so bytes are gathered until the newline that ends it: "1"
    // and then "2\n" give "12", where stopping at the first read would give display 1.
    std::string text;
    const double deadline = monotonic_s() + timeout_s;
    while (text.find('\n') == std::string::npos) {
        // Worked out afresh on each turn, so that several short reads together still keep to the
        // one deadline.
        const double left_s = deadline - monotonic_s();
        if (left_s <= 0) throw std::runtime_error("Xvfb did not start in time");
        pollfd p{fd, POLLIN, 0};
        // The added millisecond rounds up: with 0.0004 s left the product is cut to 0, and poll
        // would return at once and spin. A timeout or an interrupted poll goes back to the
        // deadline check.
        if (poll(&p, 1, static_cast<int>(left_s * 1000) + 1) <= 0) continue;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read of 0 means that no process holds the write end any more, so Xvfb has gone. This
        // works because the constructor closes its own copy of that end first.
        if (n <= 0) throw std::runtime_error("Xvfb ended before it was ready (is the xvfb package installed?)");
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::filesystem::path helperPath(const std::string& name) {
    return std::filesystem::path(BELEMCHEK_SDL_TEST_HELPERS) / name;
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    if (const char* shared = std::getenv("BELEMCHEK_TEST_DISPLAY"); shared != nullptr && *shared != '\0') {
        // Set before screenSize() is called, because the tools find their display through name_.
        name_ = shared;
        // A test of the usual size takes a shared display at least as large; one of another size, only
        // a display of just that size.
        const auto [sharedW, sharedH] = screenSize();
        const bool usual = width == kWidth && height == kHeight;
        // For the usual 1280 x 1024 a shared display of 1920 x 1080 passes and one of 1280 x 800
        // does not; a test of 800 x 600 needs exactly 800 x 600.
        if (usual ? sharedW < width || sharedH < height : sharedW != width || sharedH != height) {
            throw std::runtime_error("the shared display " + name_ + " is " + std::to_string(sharedW) + " x " +
                                     std::to_string(sharedH) + ", this test's is " + std::to_string(width) +
                                     " x " + std::to_string(height));
        }
        // As a display of its own would start: the keyboard layout a test before may have changed.
        setKeyboardLayout("us");
        // server_ stays null here, which is how the destructor and serverPid() tell a shared
        // display from one started below.
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
    // Only the read end is closed on exec. The write end has to stay open in Xvfb, which is given
    // its descriptor number on the command line.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        // With -displayfd Xvfb picks a free display number itself, so tests running side by side
        // do not clash. With -noreset it keeps its state when the last client leaves, as happens
        // after each short-lived tool.
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                     "-nolisten", "tcp", "-noreset"},
            ProcessOptions{});
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    // This must come before the read below: while this process holds a write end, the death of
    // Xvfb would not show as end of file, and the wait would last until its deadline.
    close(fds[1]);
    try {
        name_ = ":" + readDisplayNumber(fds[0], kPatience_s);
    } catch (const std::exception& e) {
        close(fds[0]);
        // Xvfb's own messages are fetched while server_ still exists; when a constructor throws,
        // the destructor below does not run and the members are destroyed.
        throw std::runtime_error(std::string(e.what()) + "; Xvfb said: " + server_->errors());
    }
    close(fds[0]);
}

VirtualDisplay::~VirtualDisplay() {
    if (!server_) return;
    server_->signal(SIGTERM);
    server_->wait(5.0);
}

ProcessOptions VirtualDisplay::options(const std::filesystem::path& directory) const {
    ProcessOptions o;
    o.directory = directory;
    o.environment["DISPLAY"] = name_;
    // A program that prefers Wayland when it finds this variable would otherwise open its window
    // on the desktop session instead of on this display.
    o.unset = {"WAYLAND_DISPLAY"};
    return o;
}

CommandResult VirtualDisplay::tool(const std::vector<std::string>& argv) const {
    return runCommand(argv, options(), kToolTimeout_s);
}

void VirtualDisplay::xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const CommandResult r = tool(argv);
    if (r.status != 0) throw std::runtime_error("xdotool " + args.at(0) + " failed: " + r.errors);
}

std::optional<std::string> VirtualDisplay::waitForWindow(pid_t pid, double timeout_s) const {
    const double deadline = monotonic_s() + timeout_s;
    // The search runs at least once, even with a timeout of 0. A failed search counts as no window
    // yet, and if several windows match, the first one listed is taken.
    do {
        // Only a window that is mapped, that is on the screen, counts.
        const CommandResult r = tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
        std::istringstream lines(r.output);
        std::string window;
        if (r.status == 0 && std::getline(lines, window) && !window.empty()) return window;
        usleep(50'000);
    } while (monotonic_s() < deadline);
    return std::nullopt;
}

std::pair<int, int> VirtualDisplay::screenSize() const {
    const CommandResult r = tool({"xdotool", "getdisplaygeometry"});
    std::istringstream words(r.output);
    int width = 0, height = 0;
    if (r.status != 0 || !(words >> width >> height)) {
        throw std::runtime_error("xdotool cannot tell the size of display " + name_ + ": " + r.errors);
    }
    return {width, height};
}

std::string VirtualDisplay::windowName(const std::string& window) const {
    std::string name = tool({"xdotool", "getwindowname", window}).output;
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

WindowGeometry VirtualDisplay::geometry(const std::string& window) const {
    const CommandResult r = tool({"xdotool", "getwindowgeometry", "--shell", window});
    WindowGeometry g;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // For "WIDTH=640" eq is 5, so the number is read from position 6. Keys not named below are
        // passed over, and a field whose key never comes stays 0.
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

RgbImage VirtualDisplay::capture(const std::string& window) const {
    // Raw RGB data carries no header, so the size must be asked for separately, and the window has
    // to keep it until import has run.
    const WindowGeometry g = geometry(window);
    // The process number keeps test programs running at the same time from overwriting each
    // other's picture.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("belemchek-shot-" + std::to_string(getpid()) + ".rgb");
    const CommandResult r = tool({"import", "-window", window, "-depth", "8", "rgb:" + file.string()});
    if (r.status != 0) throw std::runtime_error("import failed: " + r.errors);
    RgbImage image = readRawRgb(file, g.width, g.height);
    std::filesystem::remove(file);
    return image;
}

std::pair<int, int> VirtualDisplay::pointer(const std::string& window) const {
    const CommandResult r = tool({"xdotool", "getmouselocation", "--shell"});
    int x = 0, y = 0;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
    }
    const WindowGeometry g = geometry(window);
    // The tool reports screen coordinates. A pointer at x 100 with the window at x 120 gives -20,
    // so a result outside the window is possible.
    return {x - g.x, y - g.y};
}

void VirtualDisplay::pointAt(const std::string& window, int x, int y) const {
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    // No window manager hands out the focus on a display started here, so it is set directly;
    // --sync waits until the window has it, so that keys sent next arrive there.
    xdotool({"windowfocus", "--sync", window});
}

void VirtualDisplay::closeWindow(const std::string& window) const {
    const CommandResult r = tool({helperPath("x11-close-window").string(), window});
    if (r.status != 0) throw std::runtime_error("closing the window failed: " + r.errors);
}

void VirtualDisplay::setKeyboardLayout(const std::string& layout, const std::string& variant) const {
    // The layout belongs to the display's server, so it outlasts the test on a shared display; the
    // constructor puts "us" back for the next one.
    std::vector<std::string> argv{"setxkbmap", "-layout", layout};
    if (!variant.empty()) argv.insert(argv.end(), {"-variant", variant});
    const CommandResult r = tool(argv);
    if (r.status != 0) throw std::runtime_error("setxkbmap failed: " + r.errors);
}

}  // namespace sdltest
