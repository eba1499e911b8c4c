// The speaker's timeline on the audio output: tones placed at sample positions and turned into
// samples as the output asks for them.
//
// A tone that starts where the tone before it ended (the speaker joins them, a melody or a sweep)
// starts on the very sample where that one ended, and a run of joined tones has its ends computed
// from its whole count of units, so every tone lasts exactly its units and a run never drifts. A
// tone after a pause is placed from the machine clock through a fixed mapping, so pauses keep their
// length too. The mapping is set where a tone is due, `lead` samples past what has been handed out,
// and set afresh only when it would put a tone too far ahead of that (the output's own clock runs
// slow), more than a buffer short of it (runs fast), or into the tone before.
//
// Why a buffer short: the output asks for a whole buffer at a time, so the count handed out moves
// in steps of a buffer and at any moment lies anywhere up to a buffer beyond the output's steady
// pace. Between the moment a mapping was set and a later tone, that count may have moved on by a
// buffer more than the time between them, with neither clock drifting. Held to the full lead, such
// a tone would be mapped afresh, up to a buffer late, and its pause stretched by that much. A tone a
// buffer short of the lead is no nearer the output than any tone of the mapping comes to be just
// after a buffer is asked for; it still lies the lead's part beyond a buffer ahead of what has been
// handed out, never in samples already played.
//
// The output runs ahead of the machine by `lead` samples (more than a buffer of the output and the
// speaker's join allowance), so that the next tone of a run is known before the output reaches the
// end of the one before it. Short ramps soften the edges
// where sound meets silence; between two joined tones the wave runs on without one.
//
// Not thread-safe: the audio output calls render() and the machine add() under one lock.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "platform/sdl/squarewave.h"
#include "platform/speaker.h"

namespace platform::sdl {

class ToneSchedule {
public:
    // How far past the sample where it is due a tone after a pause may be placed before the
    // mapping is set afresh: beyond this the output clock has drifted from the machine's.
    static constexpr double kMostAhead_s = 0.1;
    // The length of an edge ramp; a short tone gets a quarter of its length at each edge at most.
    static constexpr double kRamp_s = 0.001;
    static constexpr float kAmplitude = 0.25F;
    // The lead an output should keep beyond the buffer it is filling: as long as the speaker waits
    // for a late tone to join it to the one before, and a little more. The output then asks for its
    // next buffer no sooner than the machine has handed such a tone over, even when the machine
    // loses the processor for up to a buffer's time as it does, and a melody does not come apart
    // while the machine is still in time to continue it. With a buffer of 10 ms, 35 ms in all:
    // short of what a pupil would hear as a sound coming after its picture.
    static constexpr double kLeadBeyondBuffer_s = Speaker::kJoinTolerance_s + 0.005;

    // buffer_samples: how many the output asks for at a time.
    ToneSchedule(int sampleRate_hz, std::int64_t lead_samples, std::int64_t buffer_samples);

    // Puts a tone of the speaker's timeline onto the output's.
    void add(const Tone& tone);
    // The next samples, from -1 to 1; silence where no tone is.
    void render(std::span<float> out);

    struct Segment {
        std::int64_t start = 0, end = 0;  // samples [start, end)
        int frequency_hz = 0;             // 0 for a silence
        bool rampIn = false, rampOut = false, rampOutDecided = false;
        bool begun = false;
    };
    [[nodiscard]] std::int64_t rendered() const { return rendered_; }  // samples handed out so far
    [[nodiscard]] const std::deque<Segment>& segments() const { return segments_; }  // not yet played out
    [[nodiscard]] int sampleRate_hz() const { return wave_.sampleRate_hz(); }

private:
    [[nodiscard]] std::int64_t samplesOf(double seconds) const;
    [[nodiscard]] std::int64_t chainEnd() const;
    void startChain(std::int64_t start);
    [[nodiscard]] std::int64_t placeAfterPause(const Tone& tone);
    float sampleAt(std::int64_t position);
    [[nodiscard]] float envelope(Segment& segment, std::int64_t position);
    void finishFront();

    SquareWave wave_;
    std::int64_t lead_;
    std::int64_t slack_;  // how far short of the lead a mapped tone may lie: a buffer, at most the lead
    std::int64_t rendered_ = 0;
    std::deque<Segment> segments_;

    // The run of joined tones the last tone belongs to.
    bool haveChain_ = false;
    double chainEnd_s_ = 0;           // where the last tone ends on the machine's clock
    std::int64_t chainStart_ = 0;     // the run's first sample
    std::int64_t chainUnits_ = 0;     // its length so far
    std::int64_t lastEnd_ = 0;        // the last sample placed, + 1

    // Machine seconds to samples for tones after a pause.
    bool mapped_ = false;
    double anchor_s_ = 0;
    std::int64_t anchorSample_ = 0;

    // The sample up to which the previous tone sounded at full level (no ramp out), so that a tone
    // starting right there needs no ramp in.
    std::int64_t fullLevelUntil_ = -1;
};

}  // namespace platform::sdl
