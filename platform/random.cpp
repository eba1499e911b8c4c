// SplitMix64 behind the program's random numbers.
#include "platform/random.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ULL;

// The output function of SplitMix64: two xor-shift-multiply rounds and a final xor-shift.
constexpr std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

double Random::next() {
    state_ += kGoldenGamma;
    // The top 53 bits fill a double's significand exactly, so the value is below 1 and evenly spaced.
    constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
    return static_cast<double>(mix(state_) >> 11) * kTwoToMinus53;
}

void Random::seed(double x) {
    if (x == 0.0) x = 0.0;  // -0.0 and 0.0 are the same value and must start the same sequence
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof x);
    std::memcpy(&bits, &x, sizeof bits);
    state_ = mix(bits);
}

}  // namespace platform
