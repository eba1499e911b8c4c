// The speaker's units, its timeline, the note table and note lengths.
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(SpeakerDurationUnits, TicksBecomeWholeUnitsHalvesToEven) {
    struct Case {
        double ticks;
        int units;
    };
    const Case cases[] = {
        {0.1, 2},   // the typing tone: 2.2 units
        {0.2, 4},   // the sweeps: 4.4 units
        {1.0, 22},  //
        {0.25, 6},  // 5.5 -> 6, the even neighbour
        {0.75, 16}, // 16.5 -> 16, the even neighbour
        {0.0, 0},   //
        {0.01, 0},  // 0.22 units: too short to sound
    };
    for (const Case& c : cases) EXPECT_EQ(durationUnits(c.ticks), c.units) << "ticks " << c.ticks;
}

TEST(SpeakerDurationUnits, AbsurdDurationsClampInsteadOfOverflowing) {
    EXPECT_EQ(durationUnits(-1.0), 0);
    EXPECT_EQ(durationUnits(-1e300), 0);
    EXPECT_EQ(durationUnits(std::nan("")), 0);
    EXPECT_EQ(durationUnits(-std::numeric_limits<double>::infinity()), 0);
    // Far beyond any int of units: all give the same longest duration, positive and finite.
    const int longest = durationUnits(std::numeric_limits<double>::infinity());
    EXPECT_GT(longest, 22 * 3600);
    EXPECT_EQ(durationUnits(1e300), longest);
    EXPECT_EQ(durationUnits(1e12), longest);
}

TEST(SpeakerTimeline, FirstToneStartsNowAndMovesBusyUntilToItsEnd) {
    Speaker speaker;
    const Tone tone = speaker.start(1.0, 440, 22);
    EXPECT_EQ(tone, (Tone{1.0, 440, 22, false}));
    EXPECT_DOUBLE_EQ(tone.end_s(), 1.0 + kTickSeconds);
    EXPECT_EQ(speaker.busyUntil_s(), tone.end_s());
}

TEST(SpeakerTimeline, ToneJustBehindThePreviousEndJoinsIt) {
    Speaker speaker;
    const Tone first = speaker.start(1.0, 440, 2);
    // The wait for the first tone's end returned a little late: the second still starts at that end.
    const Tone second = speaker.start(first.end_s() + 0.019, 0, 2);
    EXPECT_EQ(second.start_s, first.end_s());
    const Tone third = speaker.start(second.end_s(), 880, 4);
    EXPECT_EQ(third.start_s, second.end_s());
    EXPECT_EQ(speaker.busyUntil_s(), third.end_s());
}

TEST(SpeakerTimeline, LateToneStartsAtNowLeavingAGap) {
    Speaker speaker;
    const Tone first = speaker.start(1.0, 440, 2);
    const double late_s = first.end_s() + 0.021;
    const Tone second = speaker.start(late_s, 440, 2);
    EXPECT_EQ(second.start_s, late_s);
    EXPECT_EQ(speaker.busyUntil_s(), second.end_s());
}

TEST(SpeakerTimeline, NeverStartsBeforeThePreviousToneHasEnded) {
    Speaker speaker;
    const Tone first = speaker.start(1.0, 440, 100);
    const Tone early = speaker.start(1.001, 800, 100, /*beep=*/true);
    EXPECT_EQ(early.start_s, first.end_s());
    EXPECT_TRUE(early.beep);
    EXPECT_EQ(speaker.busyUntil_s(), early.end_s());
}

TEST(SpeakerTimeline, SilentAndEmptyTonesTakeTheirPlace) {
    Speaker speaker;
    const Tone empty = speaker.start(2.0, 440, 0);
    EXPECT_EQ(empty.start_s, 2.0);
    EXPECT_EQ(speaker.busyUntil_s(), 2.0);
    const Tone negative = speaker.start(2.0, 440, -5);
    EXPECT_EQ(negative.duration_units, 0);
    EXPECT_EQ(speaker.busyUntil_s(), 2.0);
}

TEST(SpeakerPitch, WholeNoteTable) {
    // Octave 6 as the speaker's table gives it; each lower octave the octave-6 value halved,
    // rounded to the nearest whole Hz with halves up.
    constexpr std::array<std::array<int, 12>, 7> kTable = {{
        {65, 69, 73, 78, 82, 87, 93, 98, 104, 110, 117, 123},
        {131, 139, 147, 156, 165, 175, 185, 196, 208, 220, 233, 247},
        {262, 277, 294, 311, 330, 349, 370, 392, 415, 440, 466, 494},
        {523, 554, 587, 622, 659, 699, 740, 784, 831, 880, 932, 988},
        {1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 1976},
        {2093, 2218, 2350, 2489, 2637, 2794, 2960, 3136, 3323, 3520, 3730, 3951},
        {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902},
    }};
    for (int octave = 0; octave <= 6; ++octave) {
        for (int semitone = 0; semitone < 12; ++semitone) {
            EXPECT_EQ(pitchHz(octave, semitone), kTable[octave][semitone])
                << "octave " << octave << " semitone " << semitone;
        }
    }
}

TEST(SpeakerPitch, LowerOctavesComeFromTheTopOctaveAndRoundHalvesUp) {
    EXPECT_EQ(pitchHz(2, 9), 440);   // A: 7040 / 16 exactly
    EXPECT_EQ(pitchHz(2, 0), 262);   // C: 261.625
    EXPECT_EQ(pitchHz(4, 0), 1047);  // C: 1046.5, a half, up (not to the even 1046)
    EXPECT_EQ(pitchHz(4, 4), 1319);  // E: 1318.5, up (not 1318)
    EXPECT_EQ(pitchHz(4, 3), 1245);  // D#: 1244.5, up (not 1244)
    // Halving the octave above instead would give 524 for C3 (1047 / 2 rounded up); the top
    // octave's 4186 / 8 = 523.25 gives 523.
    EXPECT_EQ(pitchHz(3, 0), 523);
}

TEST(SpeakerPitch, SemitonesBeyondTheOctaveReachTheNeighbourAndStopAtTheEnds) {
    // A flat on C or a sharp on B, as music strings can ask for.
    EXPECT_EQ(pitchHz(3, -1), 494);   // B2
    EXPECT_EQ(pitchHz(3, 12), 1047);  // C4
    EXPECT_EQ(pitchHz(0, -1), 65);    // nothing below C0: C0 kept
    EXPECT_EQ(pitchHz(6, 12), 7902);  // nothing above B6: B6 kept
    EXPECT_EQ(pitchHz(-100, 0), 65);
    EXPECT_EQ(pitchHz(100, 0), 4186);
}

TEST(SpeakerLength, WholeNotesDividedByTempoAndLength) {
    struct Case {
        int tempo, n, units;
    };
    const Case cases[] = {
        {120, 4, 200}, {120, 16, 50}, {120, 32, 25}, {120, 6, 133}, {120, 2, 400},
        {200, 5, 96},  {200, 7, 68},  {200, 4, 120}, {32, 1, 3000},  {255, 64, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lengthUnits(c.tempo, c.n), c.units) << "tempo " << c.tempo << " 1/" << c.n;
    }
    EXPECT_EQ(lengthUnits(0, 4), 0);
    EXPECT_EQ(lengthUnits(120, 0), 0);
}

}  // namespace
}  // namespace platform
