// The clock pauses: elapsed time in hundredths across midnight, and waits that end on time whatever
// the time of day, also when midnight passes during them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/machine.h"
#include "quiz/pause.h"
#include "tests/support/sim_machine.h"

namespace quiz {
namespace {

struct ElapsedCase {
    double stamp_s, now_s, elapsed_s;
};

TEST(ClockElapsed, CountsWholeHundredthsAndAddsADayAfterMidnight) {
    const ElapsedCase cases[] = {
        {100.00, 101.35, 1.35},   // the feedback pause, exactly
        {100.00, 100.15, 0.15},   // the pass minimum
        {28800.29, 28800.44, 0.15},
        {5.00, 5.00, 0.0},
        {86399.99, 0.00, 0.01},   // the last hundredth before midnight to midnight
        {86399.50, 0.85, 1.35},   // midnight in the middle of a feedback pause
        {86399.00, 86399.99, 0.99},
    };
    for (const ElapsedCase& c : cases) {
        EXPECT_DOUBLE_EQ(clockElapsed(c.stamp_s, c.now_s), c.elapsed_s) << c.stamp_s << " -> " << c.now_s;
    }
}

// The sim clock's time of day at the start; waitSince must end between 1.34 s (the stamp is the
// start rounded down to its hundredth) and a few polls after 1.35 s, midnight or not.
class WaitsinceTest : public ::testing::TestWithParam<double> {};

TEST_P(WaitsinceTest, EndsAfterThePauseAlsoAcrossMidnight) {
    testing_support::SimMachine sim({.startTimeOfDay_s = GetParam(), .limit_s = 10.0});
    platform::sim::SimBackend& backend = sim.backend;
    const double start_s = backend.now_s();
    const double stamp = platform::Clockseconds();
    waitSince(stamp, 1.35);
    const double waited_s = backend.now_s() - start_s;
    EXPECT_GE(waited_s, 1.34);
    EXPECT_LE(waited_s, 1.36);
    EXPECT_GE(clockElapsed(stamp, platform::Clockseconds()), 1.35);
}

INSTANTIATE_TEST_SUITE_P(TimesOfDay, WaitsinceTest,
                         ::testing::Values(8 * 3600.0,  // 08:00:00
                                           86399.0,     // 23:59:59: midnight after one second
                                           86399.99,    // midnight at once
                                           86398.65),  // midnight exactly when the pause ends
                         [](const ::testing::TestParamInfo<double>& start) {
                             // The time of day to the hundredth, as "At23h59m59s99".
                             const long long hundredths = std::llround(start.param * 100);
                             char name[32];
                             std::snprintf(name, sizeof name, "At%02lldh%02lldm%02llds%02lld", hundredths / 360000,
                                           hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
                             return std::string(name);
                         });

TEST(WaitSince, ZeroPauseReturnsAtOnce) {
    testing_support::SimMachine sim({.limit_s = 1.0});
    platform::sim::SimBackend& backend = sim.backend;
    const double start_s = backend.now_s();
    waitSince(platform::Clockseconds(), 0.0);
    EXPECT_LT(backend.now_s() - start_s, 0.01);
}

}  // namespace
}  // namespace quiz
