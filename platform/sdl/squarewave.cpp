// A band-limited square wave with a continuous phase.
#include "platform/sdl/squarewave.h"

#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {

// The correction that turns a hard step at phase 0 into a band-limited one: a two-sample polynomial
// residual, t the phase and dt the phase step per sample.
double polyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

double SquareWave::smoothedSquare(double step) const {
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += polyBlep(phase_, step);                      // the rise at phase 0
    value -= polyBlep(std::fmod(phase_ + 0.5, 1.0), step);  // the fall at phase 1/2
    return value;
}

double SquareWave::harmonicSum(double step) const {
    // The square's series, 4/pi x sum of sin(k x) / k over odd k up to the band's top, with
    // x = 2 pi phase. Each odd harmonic follows from the two before it:
    // sin((k + 2) x) = 2 cos(2x) sin(k x) - sin((k - 2) x).
    const double x = 2.0 * std::numbers::pi * phase_;
    const double twoCos2x = 2.0 * std::cos(2.0 * x);
    const double limit = kBandTop / step;
    double previous = -std::sin(x);  // sin(-x)
    double current = std::sin(x);
    double value = 0.0;
    for (int k = 1; k <= limit; k += 2) {
        value += current / k;
        const double following = twoCos2x * current - previous;
        previous = current;
        current = following;
    }
    return value * 4.0 / std::numbers::pi;
}

float SquareWave::next(int frequency_hz) {
    if (frequency_hz <= 0 || frequency_hz > bandTop_hz()) return 0.0F;
    const double step = static_cast<double>(frequency_hz) / rate_hz_;
    const bool fewHarmonics = step * (2 * kMostHarmonicsSummed - 1) > kBandTop;
    const double value = fewHarmonics ? harmonicSum(step) : smoothedSquare(step);
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
}

}  // namespace platform::sdl
