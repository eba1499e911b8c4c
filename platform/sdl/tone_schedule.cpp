// Tones placed on the output's samples, and the samples made from them.
#include "platform/sdl/tone_schedule.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {

// Two tones are joined when the second starts exactly where the first ended on the speaker's
// timeline (the speaker puts it there); the allowance only absorbs the rounding of the sums.
constexpr double kJoinedWithin_s = 1e-7;

}  // namespace

ToneSchedule::ToneSchedule(int sampleRate_hz, std::int64_t lead_samples, std::int64_t buffer_samples)
    : wave_(sampleRate_hz), lead_(lead_samples), slack_(std::clamp<std::int64_t>(buffer_samples, 0, lead_samples)) {}

std::int64_t ToneSchedule::samplesOf(double seconds) const {
    return std::llround(seconds * wave_.sampleRate_hz());
}

std::int64_t ToneSchedule::chainEnd() const {
    // From the run's whole length, so that rounding each tone never adds up to a drift.
    return chainStart_ + samplesOf(static_cast<double>(chainUnits_) * kUnitSeconds);
}

void ToneSchedule::startChain(std::int64_t start) {
    chainStart_ = start;
    chainUnits_ = 0;
}

std::int64_t ToneSchedule::placeAfterPause(const Tone& tone) {
    const std::int64_t due = std::max(rendered_ + lead_, lastEnd_);
    if (mapped_) {
        const std::int64_t position = anchorSample_ + samplesOf(tone.start_s - anchor_s_);
        // A buffer's worth inside the lead: what has been rendered runs up to a buffer ahead of the
        // mapping's own pace (see the header), and that is no drift.
        const std::int64_t earliest = std::max(rendered_ + lead_ - slack_, lastEnd_);
        if (position >= earliest && position <= due + samplesOf(kMostAhead_s)) return position;
    }
    mapped_ = true;
    anchor_s_ = tone.start_s;
    anchorSample_ = due;
    return due;
}

void ToneSchedule::add(const Tone& tone) {
    if (tone.duration_units <= 0) return;
    const bool joined = haveChain_ && std::abs(tone.start_s - chainEnd_s_) < kJoinedWithin_s &&
                        lastEnd_ >= rendered_;  // not when the output has already played past its end
    if (!joined) startChain(placeAfterPause(tone));
    const std::int64_t start = joined ? lastEnd_ : chainStart_;
    chainUnits_ += tone.duration_units;
    const std::int64_t end = chainEnd();
    haveChain_ = true;
    chainEnd_s_ = tone.end_s();
    lastEnd_ = end;
    // A tone with no harmonic in the output's band cannot be heard; it keeps its place as a silence.
    const int frequency_hz = tone.frequency_hz <= wave_.bandTop_hz() ? tone.frequency_hz : 0;
    if (end > start) segments_.push_back({.start = start, .end = end, .frequency_hz = frequency_hz});
}

void ToneSchedule::render(std::span<float> out) {
    for (float& sample : out) sample = sampleAt(rendered_++);
}

void ToneSchedule::finishFront() {
    const Segment& s = segments_.front();
    const bool sounded = s.frequency_hz > 0 && s.begun;
    fullLevelUntil_ = sounded && !s.rampOut ? s.end : -1;
    segments_.pop_front();
}

float ToneSchedule::envelope(Segment& segment, std::int64_t position) {
    const std::int64_t length = segment.end - segment.start;
    const std::int64_t ramp = std::max<std::int64_t>(1, std::min(samplesOf(kRamp_s), length / 4));
    if (!segment.begun) {
        segment.begun = true;
        segment.rampIn = fullLevelUntil_ != segment.start;
    }
    if (!segment.rampOutDecided && position >= segment.end - ramp) {
        // Decided as late as possible: the next tone of a run is known by now (see the lead).
        segment.rampOutDecided = true;
        const bool continues = segments_.size() > 1 && segments_[1].start == segment.end &&
                               segments_[1].frequency_hz > 0;
        segment.rampOut = !continues;
    }
    auto rise = [ramp](std::int64_t samplesIn) {
        if (samplesIn >= ramp) return 1.0;
        return 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(samplesIn) + 0.5) / ramp);
    };
    double gain = 1.0;
    if (segment.rampIn) gain = std::min(gain, rise(position - segment.start));
    if (segment.rampOut) gain = std::min(gain, rise(segment.end - 1 - position));
    return static_cast<float>(gain);
}

float ToneSchedule::sampleAt(std::int64_t position) {
    while (!segments_.empty() && segments_.front().end <= position) finishFront();
    if (segments_.empty() || position < segments_.front().start) {
        if (fullLevelUntil_ < position) fullLevelUntil_ = -1;  // silence came between
        return 0.0F;
    }
    Segment& segment = segments_.front();
    if (segment.frequency_hz <= 0) {
        segment.begun = true;
        return 0.0F;
    }
    const float gain = envelope(segment, position);
    return kAmplitude * gain * wave_.next(segment.frequency_hz);
}

}  // namespace platform::sdl
