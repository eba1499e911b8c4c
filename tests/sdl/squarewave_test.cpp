// The band-limited square wave: no false tones folded back from above half the rate, the right
// pitch, and a phase that runs on through changes of pitch.
#include "platform/sdl/squarewave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/sdl/spectrum.h"

namespace {

using platform::sdl::SquareWave;

std::vector<float> render(SquareWave& wave, int frequency_hz, std::size_t count) {
    std::vector<float> out(count);
    for (float& s : out) s = wave.next(frequency_hz);
    return out;
}

// The strongest component, relative to the fundamental in dB, that is neither the fundamental nor
// one of its odd harmonics below half the rate: what the sampling folded back.
double worstFoldedBack_dB(int rate_hz, int frequency_hz) {
    SquareWave wave(rate_hz);
    render(wave, frequency_hz, 1000);  // past the start
    constexpr std::size_t kN = 1 << 15;
    const std::vector<float> samples = render(wave, frequency_hz, kN);
    const std::vector<double> magnitude = sdltest::magnitudeSpectrum(samples);
    const double binWidth_hz = static_cast<double>(rate_hz) / kN;
    const double nearBins = 20 * binWidth_hz;  // the window's main lobe and skirts
    double fundamental = 0, worst = 0;
    for (std::size_t k = 1; k < magnitude.size(); ++k) {
        const double f = static_cast<double>(k) * binWidth_hz;
        bool harmonic = false;
        for (int h = 1; h * frequency_hz < rate_hz / 2; h += 2) {
            if (std::abs(f - h * frequency_hz) < nearBins) harmonic = true;
        }
        if (std::abs(f - frequency_hz) < nearBins) fundamental = std::max(fundamental, magnitude[k]);
        else if (!harmonic) worst = std::max(worst, magnitude[k]);
    }
    return 20 * std::log10(worst / fundamental);
}

TEST(SquareWave, HighNotesFoldNothingBackIntoTheAudibleBand) {
    // The top octave of the speaker's table, the notes of the program's melodies and sweeps, and the
    // lowest tone of its falling sweep; a plain sampled square folds back at -15 dB and worse.
    for (const int rate_hz : {44100, 48000}) {
        for (const int f : {40, 122, 262, 440, 1000, 1046, 2017, 2600, 4186, 5000, 5274, 6645, 7040, 7902}) {
            EXPECT_LT(worstFoldedBack_dB(rate_hz, f), -50.0) << f << " Hz at " << rate_hz << " Hz";
        }
    }
}

TEST(SquareWave, PitchIsExact) {
    for (const int f : {40, 440, 1000, 7902}) {
        SquareWave wave(48000);
        const std::vector<float> second = render(wave, f, 48000);
        int crossings = 0;
        for (std::size_t i = 1; i < second.size(); ++i) {
            if ((second[i - 1] < 0) != (second[i] < 0)) ++crossings;
        }
        EXPECT_NEAR(crossings, 2 * f, 1) << f << " Hz";
    }
}

TEST(SquareWave, PhaseRunsOnThroughAChangeOfPitch) {
    // A new tone starting at phase 0 would cut the cycle short: a sliver of a half-wave, heard as a click.
    SquareWave wave(48000);
    std::vector<float> out = render(wave, 440, 1000);  // 1000 samples end in mid-cycle (9.17 cycles)
    const double phaseAtChange = wave.phase();
    EXPECT_NEAR(phaseAtChange, std::fmod(1000 * 440.0 / 48000, 1.0), 1e-9);
    const std::vector<float> after = render(wave, 660, 1000);
    out.insert(out.end(), after.begin(), after.end());
    // Every half-wave lasts at least as long as the shorter pitch's half-period, less a sample.
    const double shortestHalf = 48000.0 / 660 / 2;
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        if ((out[i - 1] < 0) == (out[i] < 0)) continue;
        if (runStart > 0) {
            EXPECT_GE(static_cast<double>(i - runStart), shortestHalf - 1.5) << "at sample " << i;
        }
        runStart = i;
    }
}

TEST(SquareWave, SilenceAndUnhearableTonesLeaveThePhaseAlone) {
    SquareWave wave(48000);
    render(wave, 1000, 10);
    const double phase = wave.phase();
    EXPECT_EQ(wave.next(0), 0.0F);
    EXPECT_EQ(wave.next(30000), 0.0F);  // no harmonic below the top of the band
    EXPECT_EQ(wave.phase(), phase);
}

}  // namespace
