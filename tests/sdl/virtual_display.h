// A virtual X display of its own for one test (Xvfb, 1280 x 1024 unless asked otherwise, 24-bit
// colour, no window manager), or, when $BELEMCHEK_TEST_DISPLAY names one, that display, shared by
// tests that run one at a time (Windows programs under Wine, whose desktop stays on the display it
// was started on); and the tools that act on it as a user would: xdotool for keys, the mouse and
// finding windows,
// ImageMagick's import for what a window shows, setxkbmap for the keyboard layout, and a window
// manager's close request.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/sdl/rgb_image.h"
#include "tests/support/child_process.h"

namespace sdltest {

// The window tests start and wait for their programs as every test does.
using testing_support::ChildProcess;
using testing_support::kPatience_s;
using testing_support::CommandResult;
using testing_support::monotonic_s;
using testing_support::ProcessOptions;
using testing_support::runCommand;

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class VirtualDisplay {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    // Throws std::runtime_error when Xvfb cannot be started, or when the shared display does not
    // have the size.
    explicit VirtualDisplay(int width = kWidth, int height = kHeight);
    ~VirtualDisplay();  // stops the display's server when it started one
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }  // ":N"
    // The display's server, 0 for a shared display, whose server is not this test's to watch.
    [[nodiscard]] pid_t serverPid() const { return server_ ? server_->pid() : 0; }
    // Options for a program on this display, in `directory`.
    [[nodiscard]] ProcessOptions options(const std::filesystem::path& directory = ".") const;

    // The top-level window of a process, once it has one; nullopt after timeout_s.
    [[nodiscard]] std::optional<std::string> waitForWindow(pid_t pid, double timeout_s) const;
    [[nodiscard]] std::pair<int, int> screenSize() const;  // width, height
    [[nodiscard]] std::string windowName(const std::string& window) const;
    [[nodiscard]] WindowGeometry geometry(const std::string& window) const;
    [[nodiscard]] RgbImage capture(const std::string& window) const;
    // Where the pointer is, in the window's coordinates.
    [[nodiscard]] std::pair<int, int> pointer(const std::string& window) const;

    // xdotool with these arguments; throws when it fails.
    void xdotool(const std::vector<std::string>& args) const;
    void key(const std::string& keys) const { xdotool({"key", "--delay", "30", keys}); }
    // Moves the pointer to a point of the window and gives the window the keyboard.
    void pointAt(const std::string& window, int x, int y) const;
    // What a window manager sends when the window's close button is pressed.
    void closeWindow(const std::string& window) const;
    void setKeyboardLayout(const std::string& layout, const std::string& variant = "") const;

private:
    CommandResult tool(const std::vector<std::string>& argv) const;

    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

// Where the test helpers were built (the window-closing tool).
std::filesystem::path helperPath(const std::string& name);

}  // namespace sdltest
