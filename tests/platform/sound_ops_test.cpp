// The speaker operations on the simulated backend: what reaches the tone log, where on the timeline,
// and when each operation gives control back to the program.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/support/sim_machine.h"

namespace platform {
namespace {

struct SoundOps : testing_support::SimMachineTest {
    [[nodiscard]] const std::vector<Tone>& tones() const { return backend.tones(); }

    // The log's tones must follow each other without a gap or an overlap.
    void expectBackToBack() const {
        for (std::size_t i = 1; i < tones().size(); ++i) {
            EXPECT_DOUBLE_EQ(tones()[i].start_s, tones()[i - 1].end_s()) << "tone " << i;
        }
    }
};

TEST_F(SoundOps, PlaytoneTakesTicksInWholeUnitsAndReturnsAtOnce) {
    Playtone(122, 0.1);
    ASSERT_EQ(tones().size(), 1u);
    EXPECT_EQ(tones()[0], (Tone{0.0, 122, 2, false}));
    EXPECT_EQ(backend.now_s(), 0.0);  // the tone sounds on while the program continues
    Playtone(1000, 0.2);
    EXPECT_EQ(tones()[1].duration_units, 4);
}

TEST_F(SoundOps, ConsecutiveTonesStartBackToBack) {
    // The typing tone: six times a tone and a silence of 0.1 tick each.
    for (int i = 0; i < 6; ++i) {
        Playtone(122, 0.1);
        Playtone(0, 0.1);
    }
    ASSERT_EQ(tones().size(), 12u);
    expectBackToBack();
    EXPECT_EQ(tones()[1].frequency_hz, 0);
    // Control came back when the last one had started: 11 sounds of 2 units lie behind it.
    EXPECT_DOUBLE_EQ(backend.now_s(), tones().back().start_s);
    EXPECT_NEAR(tones().back().end_s(), 24 * kUnitSeconds, 1e-12);
}

TEST_F(SoundOps, PlaytoneRoundsAndClampsTheFrequency) {
    struct Case {
        double frequency_hz;
        int logged_hz;
    };
    const Case cases[] = {
        {440.5, 440},   {441.5, 442},  {2000.4, 2000}, {-5, 0},
        {1e9, 32767},   {32767.5, 32767}, {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 32767},
    };
    for (const Case& c : cases) Playtone(c.frequency_hz, 1);
    ASSERT_EQ(tones().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(tones()[i].frequency_hz, cases[i].logged_hz) << "asked " << cases[i].frequency_hz;
    }
}

TEST_F(SoundOps, PlaytoneWithAbsurdDurationsStaysOnTheTimeline) {
    Playtone(440, -3);
    Playtone(440, std::nan(""));
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_EQ(tones()[0].duration_units, 0);
    EXPECT_EQ(tones()[1].duration_units, 0);
    EXPECT_EQ(backend.now_s(), 0.0);
}

TEST_F(SoundOps, ForegroundMelodyReturnsWhenItHasSounded) {
    Playmelody("mft120o0l6eeel2c");
    const std::vector<MusicSound> expected = {{82, 116}, {0, 16}, {82, 116}, {0, 16},
                                              {82, 116}, {0, 16}, {65, 350}, {0, 50}};
    ASSERT_EQ(tones().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tones()[i].frequency_hz, expected[i].frequency_hz) << i;
        EXPECT_EQ(tones()[i].duration_units, expected[i].duration_units) << i;
        EXPECT_FALSE(tones()[i].beep);
    }
    expectBackToBack();
    // 3 x (116 + 16) + (350 + 50) units from the start, and the program only now goes on.
    EXPECT_NEAR(tones().back().end_s(), 796 * kUnitSeconds, 1e-12);
    EXPECT_GE(backend.now_s(), tones().back().end_s());
    EXPECT_EQ(machine.music, (MusicState{120, 0, 2, true}));
}

TEST_F(SoundOps, TheFanfareFollowsOnFromTheFeedbackMelody) {
    Playmelody("mft200o2l5cl7el7g>l4c<l8g>l2c");
    const std::size_t feedbackSounds = tones().size();
    Playmelody("<c4e8g8");
    EXPECT_EQ(tones()[feedbackSounds].frequency_hz, 262);  // C2 at tempo 200: 105 units
    EXPECT_EQ(tones()[feedbackSounds].duration_units, 105);
    EXPECT_GE(backend.now_s(), tones().back().end_s());
    expectBackToBack();
}

TEST_F(SoundOps, BackgroundMelodyReturnsOnceItsLastSoundHasStarted) {
    Playmelody("mbl8cc");
    ASSERT_EQ(tones().size(), 4u);  // two notes, each with its silence
    expectBackToBack();
    EXPECT_DOUBLE_EQ(backend.now_s(), tones().back().start_s);
    EXPECT_LT(backend.now_s(), tones().back().end_s());
    EXPECT_FALSE(machine.music.foreground);
    // The background mode lasts into the next call, until "mf".
    Playmelody("c");
    EXPECT_LT(backend.now_s(), tones().back().end_s());
    Playmelody("mfc");
    EXPECT_GE(backend.now_s(), tones().back().end_s());
}

TEST_F(SoundOps, MelodyWithoutNotesChangesOnlyTheState) {
    Playmelody("mbt200o2l5");
    EXPECT_TRUE(tones().empty());
    EXPECT_EQ(backend.now_s(), 0.0);
    EXPECT_EQ(machine.music, (MusicState{200, 2, 5, false}));
}

TEST_F(SoundOps, BeepIsLoggedAsABeepAndWaitsForItsEnd) {
    Beep();
    ASSERT_EQ(tones().size(), 1u);
    EXPECT_EQ(tones()[0], (Tone{0.0, kBeepFrequencyHz, kBeepUnits, true}));
    EXPECT_GE(backend.now_s(), tones()[0].end_s());
}

TEST_F(SoundOps, BeepComesAfterTheSoundStillRunning) {
    Playtone(440, 18.2);  // about a second: 400 units
    Beep();
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_FALSE(tones()[0].beep);
    EXPECT_TRUE(tones()[1].beep);
    expectBackToBack();
    EXPECT_GE(backend.now_s(), tones()[1].end_s());
}

}  // namespace
}  // namespace platform
