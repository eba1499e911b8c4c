// The real machine: a window, the keyboard and mouse, the audio device and the wall clock, through
// SDL2. Every wait of the program idles here on the event queue, so a waiting program uses almost
// no processor time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/sdl/os/event_wait.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sound_output.h"

namespace platform::sdl {

struct SdlOptions {
    // Off only for measurements: every poll and wait then spins instead of idling, as a program
    // that never waits on its events would.
    bool idle = true;
    Scaling scaling = Scaling::Sharp;
};

// SDL itself, started first and stopped last.
class SdlLibrary {
public:
    SdlLibrary();  // throws DisplayError
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

class SdlBackend final : public Backend {
public:
    // A quiet poll sleeps until input unless the program read the clock this recently: it is then
    // timing a pause by busy-waiting, and the poll sleeps only in short steps.
    static constexpr double kTimingWatch_s = 0.100;

    explicit SdlBackend(SdlOptions options = {});  // throws DisplayError

    double now_s() override;
    double timeOfDay_s() override;
    void pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind) override;
    void present(const Screen& screen, const MouseDriver& mouse) override;
    void pollIdle(bool quiet) override;
    void idleUntil(double t_s) override;
    [[nodiscard]] double refreshPeriod_s() const override { return video_.refreshPeriod_s(); }
    void sound(const Tone& tone) override;
    void printed(std::string_view codepageLine) override;

    // Whether the window was closed or the process told to end.
    [[nodiscard]] bool quitRequested() const { return events_.quitRequested(); }
    // Keeps the last image up until a key, a click or the close button.
    void holdUntilDismissed() { events_.waitForDismissal(); }
    // Whether there is a sound device; asks for it now if the first picture has not yet done so.
    [[nodiscard]] bool hasSound();
    // Whether the sound device is open at this moment (it is closed while all is quiet).
    [[nodiscard]] bool soundDeviceOpen() const { return sound_.deviceOpen(); }
    [[nodiscard]] bool fullScreen() const { return video_.fullScreen(); }
    [[nodiscard]] std::uint64_t presents() const { return presents_; }
    [[nodiscard]] const Video& video() const { return video_; }

private:
    // Idles on the event queue for up to `wait_s`: returns at once when input arrives.
    void idleFor(double wait_s, Awaiting awaiting);
    // What waits until the first picture has stood a moment while the program waits for input (the
    // title screen), so that the window is not left black meanwhile: the sound device, tried once
    // (or before the first sound, if that comes earlier).
    void settle();
    static void sayNoSound(const std::string& why);

    SdlOptions options_;
    SdlLibrary library_;
    Video video_;
    SoundOutput sound_;
    bool settled_ = false;
    bool pollsForInput_ = false;  // the last poll was for input, not the clock
    EventPump events_;
    std::uint64_t counterStart_ = 0;
    double counterPeriod_s_ = 0;
    double lastPresent_s_ = 0;
    double lastClockRead_s_ = -1.0;  // when the program last read the clock (or waited on it)
    std::uint64_t presents_ = 0;
};

}  // namespace platform::sdl
