// The PC speaker's square wave, band-limited for a sampled output: a square wave holds every odd
// harmonic, and those above half the sample rate would fold back as false tones (worst for the
// high notes of the top octave). A note is summed from exactly its harmonics below the top of the
// band; only the lowest notes, with more harmonics than that is worth, use a square whose steps are
// smoothed by polynomial band-limited steps (PolyBLEP), which folds back little for them. The phase runs on from one tone to the next, so a change
// of pitch never cuts a cycle short and clicks.
#pragma once

namespace platform::sdl {

class SquareWave {
public:
    explicit SquareWave(int sampleRate_hz) : rate_hz_(sampleRate_hz) {}

    // The next sample of the wave at frequency_hz, about -1 to 1; frequencies that have no harmonic
    // below the top of the band (and 0) give silence without moving the phase.
    float next(int frequency_hz);

    [[nodiscard]] int sampleRate_hz() const { return rate_hz_; }
    [[nodiscard]] double phase() const { return phase_; }  // 0 <= phase < 1, the wave high in the first half

    // The highest frequency a harmonic may have: a little below half the rate, where the output's
    // own filters begin to cut.
    [[nodiscard]] double bandTop_hz() const { return kBandTop * rate_hz_; }

private:
    static constexpr double kBandTop = 0.45;
    // A note with more odd harmonics than this in the band (below about 170 Hz at 48 kHz) is made
    // with smoothed steps: what they fold back lies 55 dB and more below the note.
    static constexpr int kMostHarmonicsSummed = 64;

    [[nodiscard]] double smoothedSquare(double step) const;
    [[nodiscard]] double harmonicSum(double step) const;

    int rate_hz_;
    double phase_ = 0;
};

}  // namespace platform::sdl
