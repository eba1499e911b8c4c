// The pseudo-random source: a uniform sequence in [0, 1) that starts alike at every program start.
//
// The generator is SplitMix64 (Steele, Lea and Flood 2014): a 64-bit state advanced by the golden-ratio
// increment 0x9E3779B97F4A7C15 and mixed by two xor-shift-multiply rounds; the top 53 bits of each
// output make the double. The fixed start state is kStartState. Seeding with a real x sets the state
// from the 64 bits of x as a double, mixed once, so nearby clock values give unrelated sequences.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    static constexpr std::uint64_t kStartState = 0x42656C656D63686BULL;  // fixed: the same star field at every start

    double next();          // the next value, 0 <= v < 1
    void seed(double x);    // restart the sequence from x
    [[nodiscard]] std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_ = kStartState;
};

}  // namespace platform
