// A backend that passes every call on to another: the benches' watchers derive from it and take
// over only the calls they watch. window_scaling_bench.sh builds it into an older tree too, so it
// forwards only what every backend there has; the rest (waits outside the machine, reported lines)
// come to the forwarded idleUntil and printed through Backend's own defaults, as the window
// backend's do.
#pragma once

#include <string_view>

#include "platform/backend.h"

namespace bench {

class ForwardingBackend : public platform::Backend {
public:
    explicit ForwardingBackend(platform::Backend& inner) : inner_(inner) {}

    double now_s() override { return inner_.now_s(); }
    double timeOfDay_s() override { return inner_.timeOfDay_s(); }
    void pump(platform::Keyboard& keyboard, platform::MouseDriver& mouse, platform::PollKind kind) override {
        inner_.pump(keyboard, mouse, kind);
    }
    void present(const platform::Screen& screen, const platform::MouseDriver& mouse) override {
        inner_.present(screen, mouse);
    }
    void pollIdle(bool quiet) override { inner_.pollIdle(quiet); }
    void idleUntil(double t_s) override { inner_.idleUntil(t_s); }
    [[nodiscard]] double refreshPeriod_s() const override { return inner_.refreshPeriod_s(); }
    void sound(const platform::Tone& tone) override { inner_.sound(tone); }
    void printed(std::string_view line) override { inner_.printed(line); }

private:
    platform::Backend& inner_;
};

}  // namespace bench
