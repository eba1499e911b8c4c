// Rounding of the program's real numbers: to the nearest whole number, halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Nearest whole value, exact halves to the even one (12.5 -> 12, 13.5 -> 14, -2.5 -> -2).
// Does not depend on the floating-point environment's rounding mode.
inline double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// A real rounded half-to-even and clamped into [lo, hi]; NaN gives lo. Screen code uses it so that
// absurd coordinates clip instead of overflowing an int.
inline std::int64_t roundClamped(double x, std::int64_t lo, std::int64_t hi) {
    if (std::isnan(x)) return lo;
    const double r = roundHalfEven(x);
    if (r <= static_cast<double>(lo)) return lo;
    if (r >= static_cast<double>(hi)) return hi;
    return static_cast<std::int64_t>(r);
}

// Coordinates far outside the screen are all equivalent for drawing; this range keeps the line and
// circle arithmetic well inside 64 bits.
inline constexpr std::int64_t kCoordinateLimit = 1 << 24;

inline std::int64_t toPixel(double x) { return roundClamped(x, -kCoordinateLimit, kCoordinateLimit); }

}  // namespace platform
