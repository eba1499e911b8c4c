// Where the window backend's tones go: the audio device while there is one; while there is none,
// nowhere, the program keeping the same timing in silence, and a device looked for again as a tone
// is due, so that headphones plugged in later are heard.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/sdl_audio.h"
#include "platform/speaker.h"

namespace platform::sdl {

class SoundOutput {
public:
    // How long after a look that found no device the next may come, on the program's clock: a look
    // starts SDL's audio and stops it again, which costs the ALSA driver up to a tenth of a second,
    // too much to pay for every typed letter of a machine without a sound card.
    static constexpr double kLookAgainAfter_s = 5.0;

    // sayNoSound: told why, the first time no device is found; a device lost or still missing later
    // is not said again.
    explicit SoundOutput(std::function<void(const std::string& why)> sayNoSound,
                         const AudioSystem& system = AudioSystem::sdl());

    // The first look for a device (now_s on the program's clock); nothing if it has been looked for.
    void start(double now_s);
    // Puts a tone on the device, looking for one first if there is none and the last look was long
    // enough ago.
    void play(const Tone& tone, double now_s);
    // The program waits: the device closes while all is quiet.
    void rest(double now_s);

    [[nodiscard]] bool hasDevice() const { return audio_ != nullptr; }
    [[nodiscard]] bool deviceOpen() const { return audio_ != nullptr && audio_->deviceOpen(); }

private:
    void look(double now_s);
    void noDevice(const std::string& why);

    std::function<void(const std::string&)> sayNoSound_;
    const AudioSystem& system_;
    std::unique_ptr<Audio> audio_;
    bool looked_ = false;
    bool said_ = false;
    double lastLook_s_ = 0;
};

}  // namespace platform::sdl
