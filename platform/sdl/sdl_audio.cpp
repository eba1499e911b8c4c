// Opening the audio device and feeding it from the tone schedule.
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace platform::sdl {

namespace {

constexpr int kSampleRate_hz = 48000;
// 10 ms a buffer: small enough that the sound keeps up with the picture, and a whole number of
// milliseconds, which SDL's file-writing test driver needs to keep time. The size is not left to the
// device: SDL fits it to the device's own, and letting the device change it upsets some of SDL 2's
// drivers.
constexpr int kBufferSamples = 480;

}  // namespace

std::unique_ptr<Audio> Audio::open(std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (whyNot != nullptr) *whyNot = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Audio> audio(new Audio());
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate_hz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &Audio::fill;
    wanted.userdata = audio.get();
    SDL_AudioSpec obtained{};
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio->device_ == 0) {
        if (whyNot != nullptr) *whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->sampleRate_hz_ = obtained.freq;
    const auto lead = static_cast<std::int64_t>(obtained.samples + std::lround(ToneSchedule::kLeadBeyondBuffer_s * obtained.freq));
    audio->schedule_.emplace(obtained.freq, lead, obtained.samples);
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

Audio::~Audio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Audio::play(const Tone& tone) {
    SDL_LockAudioDevice(device_);
    schedule_->add(tone);
    SDL_UnlockAudioDevice(device_);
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
