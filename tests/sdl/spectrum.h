// A small spectrum analyser for the sound tests: the magnitude of each frequency in a stretch of samples.
#pragma once

#include <complex>
#include <numbers>
#include <span>
#include <vector>

namespace sdltest {

// Magnitudes of bins 0 .. n/2 of a Blackman-Harris windowed transform; n must be a power of two.
inline std::vector<double> magnitudeSpectrum(std::span<const float> samples) {
    const std::size_t n = samples.size();
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double p = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const double window = 0.35875 - 0.48829 * std::cos(p) + 0.14128 * std::cos(2 * p) - 0.01168 * std::cos(3 * p);
        a[i] = samples[i] * window;
    }
    for (std::size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
    std::vector<double> magnitudes(n / 2 + 1);
    for (std::size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] = std::abs(a[k]);
    return magnitudes;
}

}  // namespace sdltest
