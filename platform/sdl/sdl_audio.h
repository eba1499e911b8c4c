// The speaker on an SDL audio device: the tone schedule, filled in by the device's callback.
//
// SDL 2 keeps a device's thread waking for every buffer (10 ms here) even while it is paused, so a
// device left open costs a waiting program several times what the wait itself costs. The device is
// therefore closed once everything has sounded and a moment has passed quiet, and opened again for
// the next tone.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/tone_schedule.h"
#include "platform/speaker.h"

namespace platform::sdl {

// SDL's calls that start its audio, open a device on it and stop it again: where a machine without a
// sound card answers differently from one with. Tests put their own.
struct AudioSystem {
    bool (*start)(std::string* whyNot);  // SDL_InitSubSystem(SDL_INIT_AUDIO)
    void (*stop)();                      // SDL_QuitSubSystem(SDL_INIT_AUDIO)
    // SDL_OpenAudioDevice on the default device; 0, with the reason, when none opens.
    SDL_AudioDeviceID (*openDevice)(const SDL_AudioSpec& wanted, SDL_AudioSpec* obtained, std::string* whyNot);
    void (*closeDevice)(SDL_AudioDeviceID device);
    // Whether the system holds the open device's output back (os/audio_hold.h).
    bool (*heldBack)();

    static const AudioSystem& sdl();
};

class Audio {
public:
    // How long the device stays open after the last tone has sounded.
    static constexpr double kQuietBeforeClosing_s = 0.5;

    // SDL's audio and its device, tried once, quietly; nullptr (with the reason in *whyNot) when
    // there is no device, SDL's audio then stopped again: left started, its driver's device watcher
    // would wake ten times a second for the rest of the run.
    static std::unique_ptr<Audio> open(std::string* whyNot, const AudioSystem& system = AudioSystem::sdl());
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Puts a tone on the output, opening the device again if it was closed; false (with the reason)
    // when it can no longer be opened. While the system holds the output back, the tone is left
    // silent, and what was waiting on the output with it.
    bool play(const Tone& tone, std::string* whyNot);
    // The program waits (now_s on the tones' clock): closes the device when nothing is left to sound.
    void rest(double now_s);

    [[nodiscard]] bool deviceOpen() const { return device_ != 0; }
    [[nodiscard]] int sampleRate_hz() const { return sampleRate_hz_; }

private:
    explicit Audio(const AudioSystem& system) : system_(system) {}
    bool openDevice(std::string* whyNot);
    void closeDevice();
    static void SDLCALL fill(void* self, Uint8* stream, int length_bytes);

    const AudioSystem& system_;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_hz_ = 0;
    std::optional<ToneSchedule> schedule_;
    std::int64_t lead_samples_ = 0, buffer_samples_ = 0;  // the schedule's, for making it afresh
    // SDL's disk driver writes the output to a file, which it starts afresh at each opening; the
    // silences are part of that recording, so its device stays open.
    bool recording_ = false;
    double lastEnd_s_ = 0;  // where the last tone put on the output ends, on the tones' clock
};

}  // namespace platform::sdl
