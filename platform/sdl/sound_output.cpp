// Looking for the audio device, at the first picture and again, now and then, as tones are due.
#include "platform/sdl/sound_output.h"

#include <utility>

namespace platform::sdl {

SoundOutput::SoundOutput(std::function<void(const std::string& why)> sayNoSound, const AudioSystem& system)
    : sayNoSound_(std::move(sayNoSound)), system_(system) {}

void SoundOutput::start(double now_s) {
    if (!looked_) look(now_s);
}

void SoundOutput::look(double now_s) {
    looked_ = true;
    lastLook_s_ = now_s;
    std::string whyNot;
    audio_ = Audio::open(&whyNot, system_);
    if (!audio_) noDevice(whyNot);
}

void SoundOutput::noDevice(const std::string& why) {
    if (said_) return;
    said_ = true;
    sayNoSound_(why);
}

void SoundOutput::play(const Tone& tone, double now_s) {
    if (!audio_ && (!looked_ || now_s >= lastLook_s_ + kLookAgainAfter_s)) look(now_s);
    if (!audio_) return;
    std::string whyNot;
    if (!audio_->play(tone, &whyNot)) {
        // The device went (a card or headphones taken away) and did not open again: SDL's audio
        // stops with it, and a device is looked for again from here.
        lastLook_s_ = now_s;
        audio_.reset();
        noDevice(whyNot);
    }
}

void SoundOutput::rest(double now_s) {
    if (audio_) audio_->rest(now_s);
}

}  // namespace platform::sdl
