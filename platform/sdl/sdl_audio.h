// The speaker on an SDL audio device: the tone schedule, filled in by the device's callback.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/tone_schedule.h"
#include "platform/speaker.h"

namespace platform::sdl {

class Audio {
public:
    // The device, or nullptr (with the reason in *whyNot) when there is none: the program then runs
    // silent, on the same timing.
    static std::unique_ptr<Audio> open(std::string* whyNot);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void play(const Tone& tone);

    [[nodiscard]] int sampleRate_hz() const { return sampleRate_hz_; }

private:
    Audio() = default;
    static void SDLCALL fill(void* self, Uint8* stream, int length_bytes);

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_hz_ = 0;
    std::optional<ToneSchedule> schedule_;
};

}  // namespace platform::sdl
