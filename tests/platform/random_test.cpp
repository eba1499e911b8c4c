// The random source: a fixed start, repeatable seeding and a uniform spread of values.
#include "platform/random.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<double> draw(Random& random, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(random.next());
    return values;
}

TEST(Random, EveryProgramStartGivesTheSameSequence) {
    Random first;
    Random second;
    EXPECT_EQ(first.state(), Random::kStartState);
    const auto a = draw(first, 100);
    EXPECT_EQ(a, draw(second, 100));
    EXPECT_NE(a[0], a[1]);
}

TEST(Random, MatchesTheSplitMix64ReferenceOutput) {
    // Seeding with 0.0 mixes the all-zero bit pattern, which SplitMix64 maps to 0; from state 0 the
    // generator's first output is the published 0xE220A8397B1DCDAF.
    Random random;
    random.seed(0.0);
    EXPECT_EQ(random.state(), 0U);
    EXPECT_EQ(random.next(), static_cast<double>(0xE220A8397B1DCDAFULL >> 11) * 0x1p-53);
}

TEST(Random, SeedingRepeatsAndDifferentSeedsDiffer) {
    Random random;
    random.seed(43200.25);
    const auto a = draw(random, 50);
    random.seed(43200.25);
    EXPECT_EQ(a, draw(random, 50));

    random.seed(43200.26);  // the next clock reading: an unrelated sequence
    const auto b = draw(random, 50);
    int equal = 0;
    for (std::size_t i = 0; i < a.size(); ++i) equal += a[i] == b[i] ? 1 : 0;
    EXPECT_EQ(equal, 0);

    Random fresh;
    random.seed(0.0);
    const auto zero = draw(random, 5);
    random.seed(-0.0);
    EXPECT_EQ(zero, draw(random, 5)) << "-0 and 0 are the same seed";
    EXPECT_NE(zero, draw(fresh, 5)) << "seeding leaves the start state";
}

TEST(Random, ValuesLieInTheHalfOpenUnitInterval) {
    Random random;
    for (const double seed : {0.0, 1.0, -1.0, 86399.99, 1e300}) {
        random.seed(seed);
        for (int i = 0; i < 10000; ++i) {
            const double v = random.next();
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
        }
    }
}

TEST(Random, ValuesSpreadEvenlyAlsoInPairs) {
    Random random;
    constexpr int kDraws = 100000;
    std::array<int, 10> buckets{};
    std::array<int, 25> pairCells{};  // (v[i], v[i+1]) on a 5 x 5 grid: catches a sequence that just counts up
    double previous = random.next();
    for (int i = 0; i < kDraws; ++i) {
        const double v = random.next();
        ++buckets[static_cast<std::size_t>(v * 10)];
        ++pairCells[static_cast<std::size_t>(previous * 5) * 5 + static_cast<std::size_t>(v * 5)];
        previous = v;
    }
    for (const int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 10 * 0.05);
    for (const int count : pairCells) EXPECT_NEAR(count, kDraws / 25, kDraws / 25 * 0.10);
}

}  // namespace
}  // namespace platform
