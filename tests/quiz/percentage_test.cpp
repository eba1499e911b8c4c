// The error percentage, the right percentage and the mark: the program's own examples on any host,
// every error count of every number of questions up to 300 against the x87 extended format where
// the host's long double is that format, and the exact result wherever rounding cannot matter.
#include "quiz/percentage.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace quiz {
namespace {

constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64;

struct Example {
    int errors, n;
    int errorPercentage, rightPercentage, mark;
};

TEST(Percentage, TheProgramsExamples) {
    const std::vector<Example> examples = {
        {0, 8, 0, 100, 5},     {8, 8, 100, 0, 2},     {0, 1, 0, 100, 5},    {1, 1, 100, 0, 2},
        {1, 10, 10, 90, 4},    {2, 10, 20, 80, 3},    {3, 10, 30, 70, 2},   {1, 5, 20, 80, 3},
        {1, 4, 25, 75, 3},     {1, 3, 33, 67, 2},     {2, 3, 67, 33, 2},
        // exact halves go to the even neighbour, on both sides
        {1, 8, 12, 88, 4},     {3, 8, 38, 62, 2},     {1, 40, 2, 98, 5},    {3, 40, 8, 92, 5},
        // halves that the quotient cannot hold fall the way the rounded quotient says
        {59, 200, 29, 71, 3},  {23, 40, 58, 42, 2},
        // the largest number of questions a bank can ask
        {1, 32767, 0, 100, 5}, {32767, 32767, 100, 0, 2},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(::testing::Message() << e.errors << " of " << e.n);
        EXPECT_EQ(errorPercentage(e.errors, e.n), e.errorPercentage);
        EXPECT_EQ(rightPercentage(e.errors, e.n), e.rightPercentage);
        EXPECT_EQ(markFor(errorPercentage(e.errors, e.n)), e.mark);
    }
}

// The right percentage subtracts the rounded error percentage. Subtracting the extended one instead
// would give 70 for 59 errors of 200: 100 - 29.4999999999999999983 rounds to exactly 70.5 at 64 bits,
// and that half goes to the even 70. Up to 300 questions this is the only count where the two differ.
TEST(Percentage, TheRightPercentageIsWhatTheErrorPercentageLeaves) {
    EXPECT_EQ(errorPercentage(59, 200), 29);
    EXPECT_EQ(rightPercentage(59, 200), 71);
    if (kLongDoubleIsX87) {
        volatile long double p = static_cast<long double>(59) / 200 * 100;
        EXPECT_EQ(std::nearbyint(100 - static_cast<long double>(p)), 70.0L) << "the hardware's own difference";
    }
}

TEST(Percentage, MarkBoundaries) {
    const std::vector<std::pair<int, int>> marks = {{0, 5}, {9, 5}, {10, 4}, {19, 4}, {20, 3},
                                                    {29, 3}, {30, 2}, {99, 2}, {100, 2}};
    for (const auto& [percentage, mark] : marks) EXPECT_EQ(markFor(percentage), mark) << percentage;
}

TEST(Percentage, CountsOutsideTheTestAreRefused) {
    EXPECT_THROW(errorPercentage(0, 0), std::invalid_argument);
    EXPECT_THROW(errorPercentage(-1, 5), std::invalid_argument);
    EXPECT_THROW(rightPercentage(6, 5), std::invalid_argument);
}

// Wherever the exact share 100 e / n is not a half, the rounded extended steps land on the exact
// nearest whole number. An exact half whose quotient e / n is a binary fraction the extended format
// holds goes to the even neighbour; any other half may fall either way.
TEST(Percentage, MatchesTheExactShareWhereverRoundingCannotDecide) {
    for (int n = 1; n <= 300; ++n) {
        for (int e = 0; e <= n; ++e) {
            SCOPED_TRACE(::testing::Message() << e << " of " << n);
            const int whole = 100 * e / n;
            const int rest = 100 * e % n;
            const int error = errorPercentage(e, n);
            if (2 * rest != n) {
                EXPECT_EQ(error, whole + (2 * rest > n ? 1 : 0));
                continue;
            }
            const int reduced = n / std::gcd(e, n);
            const bool binaryQuotient = (reduced & (reduced - 1)) == 0;
            if (binaryQuotient) {
                EXPECT_EQ(error, whole % 2 == 0 ? whole : whole + 1);
            } else {
                EXPECT_TRUE(error == whole || error == whole + 1);
            }
            EXPECT_EQ(rightPercentage(e, n), 100 - error) << "the two shares add up to 100";
        }
    }
}

// ---- against the hardware format, where the host has it ----

// The program's own steps in the host's extended format: the quotient and the product, each rounded
// by the hardware, then the whole number, halves to even (the default rounding mode).
int onTheHost(int errors, int n) {
    volatile long double quotient = static_cast<long double>(errors) / n;
    volatile long double percentage = quotient * 100;
    return static_cast<int>(std::nearbyint(static_cast<long double>(percentage)));
}

void expectAsOnTheHost(int errors, int n) { ASSERT_EQ(errorPercentage(errors, n), onTheHost(errors, n)) << errors << " of " << n; }

TEST(PercentageOnX87, EveryErrorCountOfEveryTestUpTo300Questions) {
    if (!kLongDoubleIsX87) GTEST_SKIP() << "this host's long double is not the x87 extended format";
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    int halvesThatFellDown = 0;
    for (int n = 1; n <= 300; ++n) {
        for (int e = 0; e <= n; ++e) {
            expectAsOnTheHost(e, n);
            // the cases where the exact answer is a half and the hardware rounded below it
            if (2 * (100 * e % n) == n && errorPercentage(e, n) == 100 * e / n && (100 * e / n) % 2 == 1) {
                ++halvesThatFellDown;
            }
        }
    }
    EXPECT_GT(halvesThatFellDown, 0) << "59 of 200 is one: an odd whole part kept below the half";
}

TEST(PercentageOnX87, LargeTests) {
    if (!kLongDoubleIsX87) GTEST_SKIP() << "this host's long double is not the x87 extended format";
    for (int e = 0; e <= 32767; ++e) expectAsOnTheHost(e, 32767);
    // Far beyond any bank: the exact arithmetic holds up to the largest int.
    std::uint32_t x = 12345;
    for (int i = 0; i < 100000; ++i) {
        x = x * 1664525U + 1013904223U;
        const int n = static_cast<int>(x % 0x7FFFFFFFU) + 1;
        x = x * 1664525U + 1013904223U;
        const int e = static_cast<int>(x % (static_cast<std::uint32_t>(n) + 1U));
        expectAsOnTheHost(e, n);
    }
    expectAsOnTheHost(1, 0x7FFFFFFF);
    expectAsOnTheHost(0x7FFFFFFE, 0x7FFFFFFF);
}

}  // namespace
}  // namespace quiz
