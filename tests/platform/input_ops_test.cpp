// The keyboard, clock and random operations on the simulated machine.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/support/sim_machine.h"

namespace platform {
namespace {

using namespace std::string_literals;
using keys::character::kEnhanced;
using Rig = testing_support::SimMachine;

TEST(Pollkey, KeysWithoutACharacterReadAsZeroAndTheScanCode) {
    struct Case {
        KeyPair key;
        std::string text;
    };
    // A key whose character is zero, or E0h with a scan code other than zero, reads as a zero byte
    // and the scan code: 48h shows as "H", 50h as "P". E0h with scan code zero is an ordinary
    // character. The s suffix keeps the leading zero byte in the expected text.
    const Case cases[] = {
        {keys::kUp, "\0H"s},
        {keys::kDown, "\0P"s},
        {{keys::scan::kUp, kEnhanced}, "\0H"s},  // grey up arrow of the enhanced keyboard
        {{0, kEnhanced}, "\xE0"s},              // the letter at E0h typed without a key of its own
        {keys::letterKey('a'), "a"s},
        {keys::kEnter, "\r"s},
        {keys::kEsc, "\x1B"s},
        {keys::kBackspace, "\b"s},
        {{0x13, kEnhanced}, "\0\x13"s},  // E0h with any scan code is an enhanced key
    };
    Rig rig;
    for (const auto& c : cases) {
        ASSERT_TRUE(biosStoreKey(c.key));
        EXPECT_EQ(Pollkey(), c.text) << int(c.key.scan) << "/" << int(c.key.character);
    }
    // Each key was taken out by its own poll, so nothing is left, and an empty buffer reads as an
    // empty text.
    EXPECT_EQ(Pollkey(), "");
}

TEST(Pollkey, AnEmptyBufferPollsTheMachineForKeysAndTimeMoves) {
    Rig rig;
    rig.backend.scheduleKey(0.05, keys::letterKey('a'));
    int polls = 0;
    std::string key;
    while ((key = Pollkey()).empty()) ++polls;
    EXPECT_EQ(key, "a");
    EXPECT_GE(rig.backend.now_s(), 0.05);
    // The key is due after 0.05 s and each empty poll moves the clock by 0.001 s, which gives
    // about 50 polls. The margin of 2 allows for rounding as the steps add up.
    EXPECT_NEAR(polls, 50, 2) << "one poll step of virtual time per empty read";
}

TEST(Waitkey, WaitsForAKeyAndLeavesItPending) {
    Rig rig;
    rig.backend.scheduleKey(2.0, keys::kSpace);
    Waitkey();
    EXPECT_GE(rig.backend.now_s(), 2.0);
    // Waitkey must not take the key: it is still counted here, and the poll below is what removes
    // it.
    EXPECT_EQ(rig.machine.keyboard.size(), 1U);
    EXPECT_EQ(Pollkey(), " ");
}

TEST(BiosReadKey, ReadStoreAndPollKeepTheKeyAndItsPlaceBehindWaitingKeys) {
    Rig rig;
    const KeyPair greyUp{keys::scan::kUp, kEnhanced};
    rig.backend.scheduleKey(0.5, greyUp);
    const KeyPair read = biosReadKey();  // waits for the key
    EXPECT_EQ(read, greyUp);
    EXPECT_GE(rig.backend.now_s(), 0.5);
    EXPECT_TRUE(rig.machine.keyboard.empty());
    // The key travels as a pair of scan code and character, so storing it again loses nothing.
    ASSERT_TRUE(biosStoreKey(read));
    EXPECT_EQ(Pollkey(), "\0H"s) << "the stored key reads as it came in";

    biosStoreKey(keys::letterKey('b'));
    biosStoreKey(keys::letterKey('c'));
    const KeyPair first = biosReadKey();
    EXPECT_EQ(first, keys::letterKey('b'));
    biosStoreKey(first);  // a stored key goes behind those already waiting
    EXPECT_EQ(Pollkey(), "c");
    EXPECT_EQ(Pollkey(), "b");

    // The buffer is empty at this point because the polls above took both keys. It holds 15 keys,
    // and the 16th is turned away.
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(biosStoreKey(keys::letterKey('a')));
    EXPECT_FALSE(biosStoreKey(keys::letterKey('b'))) << "function 05h fails on a full buffer";
}

TEST(Clockseconds, ReadsWholeHundredthsNeverAheadOfTheClock) {
    Rig rig({.startTimeOfDay_s = 3600.125, .pollStep_s = 0.001});
    EXPECT_EQ(Clockseconds(), 3600.12);  // one poll step: 3600.126
    // The 2000 readings cover about two seconds, so each hundredth is met at several points within
    // it.
    for (int i = 0; i < 2000; ++i) {
        const double t = Clockseconds();
        const double hundredths = t * 100;
        ASSERT_EQ(hundredths, std::round(hundredths)) << t;
        ASSERT_LE(t, rig.backend.timeOfDay_s() + 1e-8);  // within the allowance for binary fractions
        ASSERT_GT(t, rig.backend.timeOfDay_s() - 0.01);
    }
}

TEST(Clockseconds, TimesJustBelowAHundredthInBinaryStillCountAsIt) {
    // 0.29 has no exact double; its nearest one lies just below, and 0.29 * 100 is 28.999999999999996.
    Rig rig({.startTimeOfDay_s = 0.29, .pollStep_s = 0.0});
    // The clock stands still here. Simply cutting 28.999999999999996 to a whole number would read
    // 0.28, so the reading has to allow for the tiny shortfall.
    EXPECT_EQ(Clockseconds(), 0.29);
}

TEST(Clockseconds, WrapsToZeroAtMidnight) {
    Rig rig({.startTimeOfDay_s = 86399.9, .pollStep_s = 0.01});
    std::vector<double> readings;
    // Thirty steps of 0.01 s from 86399.9 cover 0.3 s, and midnight falls after about ten of them.
    for (int i = 0; i < 30; ++i) readings.push_back(Clockseconds());
    double highest = 0;
    std::size_t wrap = 0;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        highest = std::max(highest, readings[i - 1]);
        // A reading lower than the one before it marks midnight. The search starts at index 1, so
        // a wrap of 0 means that none was found.
        if (readings[i] < readings[i - 1]) wrap = i;
    }
    ASSERT_GT(wrap, 0U) << "the clock passed midnight";
    EXPECT_EQ(highest, 86399.99);
    EXPECT_LT(readings[wrap], 0.1);
    EXPECT_LT(*std::max_element(readings.begin(), readings.end()), 86400.0);
}

TEST(Clockseconds, TheLastInstantBeforeMidnightStaysBelow86400) {
    // This is the largest double below 86400. The allowance for binary fractions must not lift it
    // to 86400.00, a time of day that does not exist.
    Rig rig({.startTimeOfDay_s = std::nextafter(86400.0, 0.0), .pollStep_s = 0.0});
    EXPECT_EQ(Clockseconds(), 86399.99);
}

TEST(Randomvalue, FollowsTheMachinesGeneratorAndItsSeed) {
    Rig rig;
    Random reference;
    EXPECT_EQ(Randomvalue(), reference.next());
    Seedrandom(43200.5);
    reference.seed(43200.5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Randomvalue(), reference.next());
    // Equal states show that each call took exactly one step of the generator, with no hidden
    // extra draws.
    EXPECT_EQ(rig.machine.random.state(), reference.state());
}

}  // namespace
}  // namespace platform
