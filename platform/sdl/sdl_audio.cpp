// Opening the audio device, feeding it from the tone schedule, and closing it while all is quiet.
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "platform/sdl/os/audio_hold.h"
#include "platform/sdl/os/driver_messages.h"

namespace platform::sdl {

namespace {

constexpr int kSampleRate_hz = 48000;
// 10 ms a buffer: small enough that the sound keeps up with the picture, and a whole number of
// milliseconds, which SDL's file-writing test driver needs to keep time. The size is not left to the
// device: SDL fits it to the device's own, and letting the device change it upsets some of SDL 2's
// drivers.
constexpr int kBufferSamples = 480;

bool startSdlAudio(std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    if (whyNot != nullptr) *whyNot = SDL_GetError();
    return false;
}

void stopSdlAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

SDL_AudioDeviceID openSdlDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec* obtained, std::string* whyNot) {
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0 && whyNot != nullptr) *whyNot = SDL_GetError();
    return device;
}

}  // namespace

const AudioSystem& AudioSystem::sdl() {
    static const AudioSystem kSdl{&startSdlAudio, &stopSdlAudio, &openSdlDevice, &SDL_CloseAudioDevice, &audioHeldBack};
    return kSdl;
}

std::unique_ptr<Audio> Audio::open(std::string* whyNot, const AudioSystem& system) {
    if (!system.start(whyNot)) return nullptr;
    const char* driver = SDL_GetCurrentAudioDriver();
    silenceDriverMessages(driver != nullptr ? driver : "");
    std::unique_ptr<Audio> audio(new Audio(system));
    audio->recording_ = driver != nullptr && std::string_view(driver) == "disk";
    // Without a device, SDL's audio is stopped as the Audio goes. With ALSA that waits up to a tenth
    // of a second for its device watcher: the first look comes while the title screen waits for a
    // key, and a later one as a tone starts, which the program then waits out anyway.
    if (!audio->openDevice(whyNot)) return nullptr;
    return audio;
}

bool Audio::openDevice(std::string* whyNot) {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate_hz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &Audio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = system_.openDevice(wanted, &obtained, whyNot);
    if (device_ == 0) return false;
    sampleRate_hz_ = obtained.freq;
    lead_samples_ = static_cast<std::int64_t>(obtained.samples + std::lround(ToneSchedule::kLeadBeyondBuffer_s * obtained.freq));
    buffer_samples_ = obtained.samples;
    schedule_.emplace(obtained.freq, lead_samples_, buffer_samples_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Audio::closeDevice() {
    system_.closeDevice(device_);  // waits for the device's thread: the callback is done with the schedule
    device_ = 0;
    schedule_.reset();
}

Audio::~Audio() {
    if (device_ != 0) closeDevice();
    system_.stop();
}

bool Audio::play(const Tone& tone, std::string* whyNot) {
    if (device_ == 0 && !openDevice(whyNot)) return false;
    const bool heldBack = system_.heldBack();
    SDL_LockAudioDevice(device_);
    if (!heldBack) {
        schedule_->add(tone);
    } else if (!schedule_->segments().empty()) {
        schedule_.emplace(sampleRate_hz_, lead_samples_, buffer_samples_);
    }
    SDL_UnlockAudioDevice(device_);
    lastEnd_s_ = std::max(lastEnd_s_, tone.end_s());
    return true;
}

void Audio::rest(double now_s) {
    if (device_ == 0 || recording_ || now_s < lastEnd_s_ + kQuietBeforeClosing_s) return;
    SDL_LockAudioDevice(device_);
    const bool sounded = schedule_->segments().empty();
    SDL_UnlockAudioDevice(device_);
    if (sounded) closeDevice();
}

void SDLCALL Audio::fill(void* self, Uint8* stream, int length_bytes) {
    // Called on the audio thread with the device locked.
    auto* audio = static_cast<Audio*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const auto count = static_cast<std::size_t>(length_bytes) / sizeof(float);
    if (!audio->schedule_) {
        std::fill(samples, samples + count, 0.0F);
        return;
    }
    audio->schedule_->render(std::span<float>(samples, count));
}

}  // namespace platform::sdl
