// A test that runs the window backend inside the test program, on a virtual display of its own, with
// the machine installed so the program's operations can be called.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/child_process.h"
#include "tests/sdl/virtual_display.h"

namespace sdltest {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = std::make_unique<VirtualDisplay>(displayWidth_, displayHeight_);
        setenv("DISPLAY", display_->name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // SDL's silent audio device unless a test asks for another: the test machine has no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        current_.reset();
        machine_.reset();
        backend_.reset();
    }

    // Opens the window; the backend's options and the environment SDL reads can be set before.
    void open(platform::sdl::SdlOptions options = {}) {
        backend_ = std::make_unique<platform::sdl::SdlBackend>(options);
        machine_ = std::make_unique<platform::Machine>(*backend_);
        current_ = std::make_unique<platform::CurrentMachine>(*machine_);
        const auto found = display_->waitForWindow(getpid(), 10.0);
        ASSERT_TRUE(found.has_value()) << "no window on " << display_->name();
        window_ = *found;
    }

    // Polls as a waiting program does, for the given time or until `until` holds: the keyboard, then
    // the mouse, as the menu's and the question's loops read them.
    void pollFor(double seconds, const std::function<bool()>& until = nullptr) {
        const double deadline = monotonic_s() + seconds;
        while (monotonic_s() < deadline) {
            machine_->poll(platform::PollKind::KeyboardEmpty);
            machine_->poll(platform::PollKind::Mouse);
            if (until && until()) return;
        }
    }

    // The screen as the window should show it at factor 2: every pixel through the standard palette.
    [[nodiscard]] RgbImage expectedScreen() const {
        RgbImage image{platform::kScreenWidth, platform::kScreenHeight, {}};
        const auto& palette = machine_->screen.palette();
        auto level = [](std::uint8_t l) { return static_cast<std::uint8_t>((l * 510U + 63U) / 126U); };
        for (const std::uint8_t p : machine_->screen.pixels()) {
            const platform::Rgb6 c = palette[p & 0x0F];
            image.rgb.insert(image.rgb.end(), {level(c.r), level(c.g), level(c.b)});
        }
        return image;
    }

    int displayWidth_ = VirtualDisplay::kWidth, displayHeight_ = VirtualDisplay::kHeight;  // set before SetUp
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<platform::sdl::SdlBackend> backend_;
    std::unique_ptr<platform::Machine> machine_;
    std::unique_ptr<platform::CurrentMachine> current_;
    std::string window_;
};

}  // namespace sdltest
