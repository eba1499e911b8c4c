// A test that runs the window backend inside the test program, on a virtual display of its own, with
// the machine installed so the program's operations can be called.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/run_delay.h"
#include "tests/sdl/virtual_display.h"
#include "tests/support/child_process.h"

namespace sdltest {

// Passes every call on to the real backend and keeps what a test counts: how often the machine
// pumped the events (each poll and each turn of a wait pumps once), the sounds it started, when it
// handed each over, and how long the machine and its output had waited for a processor by then.
class WatchingBackend final : public platform::Backend {
public:
    // displayServer: the X server the backend's window is on, whose waits count as the program's.
    explicit WatchingBackend(platform::Backend& inner, pid_t displayServer = 0)
        : inner_(inner), displayServer_(displayServer) {}
    double now_s() override { return inner_.now_s(); }
    double timeOfDay_s() override { return inner_.timeOfDay_s(); }
    void pump(platform::Keyboard& keyboard, platform::MouseDriver& mouse, platform::PollKind k) override {
        ++pumps;
        inner_.pump(keyboard, mouse, k);
    }
    void present(const platform::Screen& s, const platform::MouseDriver& d) override { inner_.present(s, d); }
    void pollIdle(bool quiet) override { inner_.pollIdle(quiet); }
    void idleUntil(double t_s) override { inner_.idleUntil(t_s); }
    [[nodiscard]] double refreshPeriod_s() const override { return inner_.refreshPeriod_s(); }
    void sound(const platform::Tone& tone) override {
        tones.push_back(tone);
        runDelays_s.push_back(runDelay_s(0, displayServer_));
        handedOver_s.push_back(inner_.now_s());
        inner_.sound(tone);
    }
    void printed(std::string_view line) override { inner_.printed(line); }

    std::uint64_t pumps = 0;
    std::vector<platform::Tone> tones;
    std::vector<double> handedOver_s;                // when each tone reached the backend, on its clock
    std::vector<std::optional<double>> runDelays_s;  // one for each tone, as sdltest::runDelay_s()

private:
    platform::Backend& inner_;
    pid_t displayServer_;
};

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
        const auto found = display_->waitForWindow(getpid(), kPatience_s);
        ASSERT_TRUE(found.has_value()) << "no window on " << display_->name();
        window_ = *found;
    }

    // Polls as a waiting program does, for the given time or until `until` holds: the keyboard, then
    // the mouse, as the menu's and the question's loops read them. Whether `until` came to hold.
    bool pollFor(double seconds, const std::function<bool()>& until = nullptr) {
        const double deadline = monotonic_s() + seconds;
        while (monotonic_s() < deadline) {
            machine_->poll(platform::PollKind::KeyboardEmpty);
            machine_->poll(platform::PollKind::Mouse);
            if (until && until()) return true;
        }
        return false;
    }
    // Polls until `until` holds, however long a busy machine takes to bring it about.
    bool pollUntil(const std::function<bool()>& until) { return pollFor(kPatience_s, until); }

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
