// Music strings: the program's melodies sound by sound, the state they leave, and strings that are
// not well formed.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/speaker.h"

namespace platform {
namespace {

// One note as the speaker plays it: its tone, then its silence (left out when 0). A rest is written
// {0, units, 0}: a single silence.
struct Played {
    int hz;
    // The sounding part is 7/8 of the note and the silence 1/8, both rounded down on their own, so
    // together they can fall one unit short: 68 units give 59 and 8.
    int sound_units;
    int silence_units;
};

// Expands the short notation into the flat list parseMusic returns, so {262, 84, 12} becomes {262,
// 84} followed by {0, 12}. The zero test matters because the parser emits no entry for a silence
// that rounds to nothing.
std::vector<MusicSound> sounds(std::initializer_list<Played> played) {
    std::vector<MusicSound> out;
    for (const Played& p : played) {
        out.push_back({p.hz, p.sound_units});
        if (p.silence_units > 0) out.push_back({0, p.silence_units});
    }
    return out;
}

// The copies keep their silences, so eight times {523, 26, 3} makes sixteen entries, tone and
// silence in turn.
std::vector<MusicSound> repeated(Played p, int times) {
    std::vector<MusicSound> out;
    for (int i = 0; i < times; ++i) {
        const std::vector<MusicSound> one = sounds({p});
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// For tests that look at the sounds alone: the state is a copy, so what the string changes in it
// is dropped and the next call starts afresh.
std::vector<MusicSound> parsed(std::string_view music, MusicState state = {}) {
    return parseMusic(music, state);
}

// Several tests share the two melodies, and the fanfare's expected values depend on the tempo,
// octave and default length they end with. A change to a trailing command here shifts those
// results too.
constexpr char kRightMelody[] = "mft200o2l5cl7el7g>l4c<l8g>l2c";
constexpr char kWrongMelody[] = "mft120o0l6eeel2c";

TEST(MusicStrings, StartStateIsTempo120Octave4QuarterNotesForeground) {
    // The members are tempo, octave, default length and foreground, in that order.
    EXPECT_EQ(MusicState{}, (MusicState{120, 4, 4, true}));
    // A quarter at 120: 200 units, 175 sounding and 25 silent, at C4.
    EXPECT_EQ(parsed("c"), sounds({{1047, 175, 25}}));
}

TEST(MusicStrings, RightAnswerMelody) {
    MusicState state;
    // Tempo 200: 1/5 = 96, 1/7 = 68, 1/4 = 120, 1/8 = 60, 1/2 = 240 units; each note 7/8 sounding.
    EXPECT_EQ(parseMusic(kRightMelody, state), sounds({
                                                   {262, 84, 12},   // c  1/5, octave 2
                                                   {330, 59, 8},    // e  1/7
                                                   {392, 59, 8},    // g  1/7
                                                   {523, 105, 15},  // >c 1/4, octave 3
                                                   {392, 52, 7},    // <g 1/8, octave 2
                                                   {523, 210, 30},  // >c 1/2, octave 3
                                               }));
    // The octave goes 2, 3, 2, 3 through the steps ">", "<", ">", and the default length is the
    // one set last, by "l2".
    EXPECT_EQ(state, (MusicState{200, 3, 2, true}));
}

TEST(MusicStrings, WrongAnswerMelody) {
    MusicState state;
    // Tempo 120: 1/6 = 133 units, 1/2 = 400.
    EXPECT_EQ(parseMusic(kWrongMelody, state), sounds({
                                                   {82, 116, 16},   // e 1/6, octave 0
                                                   {82, 116, 16},   // e
                                                   {82, 116, 16},   // e
                                                   {65, 350, 50},   // c 1/2
                                               }));
    // One "l6" serves all three e's, since a default length holds until the next "l" command; the
    // closing "l2" is what stays.
    EXPECT_EQ(state, (MusicState{120, 0, 2, true}));
}

// The fanfare sets nothing of its own and plays on from the state the last feedback melody left.
struct FanfareCase {
    // Becomes the suffix of the generated test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;  // of the feedback before
    const char* after;
    int tempo;
    // The octave after the fanfare's opening "<", and the one after the ">" that starts its second
    // string.
    int firstOctave, laterOctave;
    // The sounds expected from the fanfare's four strings, in playing order.
    std::vector<MusicSound> first, second, third, fourth;
};

// Lets GoogleTest print a failing parameter as readable text; it has to stay in the namespace of
// FanfareCase to be found.
std::ostream& operator<<(std::ostream& out, const FanfareCase& c) { return out << "after " << c.after; }

class MusicFanfare : public testing::TestWithParam<FanfareCase> {};

// One state runs through all five calls, so their order matters: each string starts from the
// octave the one before it left.
TEST_P(MusicFanfare, ContinuesFromTheFeedbackMelodysState) {
    const FanfareCase& c = GetParam();
    MusicState state;
    // The sounds are dropped here, as the melody is parsed just for the state it leaves.
    parseMusic(c.after, state);

    EXPECT_EQ(parseMusic("<c4e8g8", state), c.first);
    // The lengths written on the notes, as in "c4" and "e8", apply to those notes alone; the
    // default stays at the melody's 2.
    EXPECT_EQ(state, (MusicState{c.tempo, c.firstOctave, 2, true}));
    EXPECT_EQ(parseMusic(">c16c16c16c16c16c16c16c16", state), c.second);
    EXPECT_EQ(state.octave, c.laterOctave);
    EXPECT_EQ(parseMusic("d16d16d16d16d16d16d16d16", state), c.third);
    EXPECT_EQ(parseMusic("e4d4c8c16.c32c8p8", state), c.fourth);
    EXPECT_EQ(state, (MusicState{c.tempo, c.laterOctave, 2, true}));
}

// The same four strings give different values for each melody. A sixteenth is 30 units at tempo
// 200, split into 26 and 3, but 50 units at tempo 120, split into 43 and 6.
INSTANTIATE_TEST_SUITE_P(
    AfterEachFeedback, MusicFanfare,
    testing::Values(
        // Tempo 200: 1/4 = 120, 1/8 = 60, 1/16 = 30, 1/16. = 45, 1/32 = 15 units.
        FanfareCase{"RightAnswer", kRightMelody, 200, 2, 3,
                    sounds({{262, 105, 15}, {330, 52, 7}, {392, 52, 7}}),
                    repeated({523, 26, 3}, 8),
                    repeated({587, 26, 3}, 8),
                    sounds({{659, 105, 15},
                            {587, 105, 15},
                            {523, 52, 7},
                            {523, 39, 5},
                            {523, 13, 1},
                            {523, 52, 7},
                            {0, 60, 0}})},
        // Tempo 120: 1/4 = 200, 1/8 = 100, 1/16 = 50, 1/16. = 75, 1/32 = 25 units. "<" cannot go
        // below octave 0, so ">" then brings the rest to octave 1.
        FanfareCase{"WrongAnswer", kWrongMelody, 120, 0, 1,
                    sounds({{65, 175, 25}, {82, 87, 12}, {98, 87, 12}}),
                    repeated({131, 43, 6}, 8),
                    repeated({147, 43, 6}, 8),
                    sounds({{165, 175, 25},
                            {147, 175, 25},
                            {131, 87, 12},
                            {131, 65, 9},
                            {131, 21, 3},
                            {131, 87, 12},
                            {0, 100, 0}})}),
    [](const testing::TestParamInfo<FanfareCase>& param) { return std::string(param.param.name); });

TEST(MusicStrings, FanfareIsFasterAndTwoOctavesHigherAfterARightAnswer) {
    MusicState right, wrong;
    parseMusic(kRightMelody, right);
    parseMusic(kWrongMelody, wrong);
    // The "<" takes the right answer's octave from 3 to 2, while the wrong answer's is already 0
    // and stays there. The quarters then sound for 105 and 175 units.
    const std::vector<MusicSound> high = parseMusic("<c4", right);
    const std::vector<MusicSound> low = parseMusic("<c4", wrong);
    EXPECT_EQ(high.front().frequency_hz, 262);
    EXPECT_EQ(low.front().frequency_hz, 65);  // two octaves lower: C2 against C0
    EXPECT_LT(high.front().duration_units, low.front().duration_units);
}

TEST(MusicStrings, OctaveStepsStopAtTheEnds) {
    MusicState state;
    // Steps past an end are absorbed and not remembered: three "<" from octave 0 leave 0, so the
    // single ">" below reaches octave 1.
    EXPECT_EQ(parseMusic("o0<c<<c", state), sounds({{65, 175, 25}, {65, 175, 25}}));
    EXPECT_EQ(state.octave, 0);
    EXPECT_EQ(parseMusic(">c", state), sounds({{131, 175, 25}}));  // one step up from 0, not from -3
    EXPECT_EQ(parseMusic("o6>c>>c", state), sounds({{4186, 175, 25}, {4186, 175, 25}}));
    EXPECT_EQ(state.octave, 6);
    EXPECT_EQ(parseMusic("<c", state), sounds({{2093, 175, 25}}));
}

// Rests are used because they yield one entry with the whole length, whereas a note is split and
// may lose a unit. Each dot adds half of the previous addition, rounded down at every step: 5
// units with two dots give 5 + 2 + 1 = 8.
TEST(MusicStrings, LengthsAndDots) {
    struct Case {
        const char* music;
        int units;  // whole length at tempo 120, read from a rest
    };
    const Case cases[] = {
        {"p16", 50},  {"p16.", 75},   {"p32", 25},    {"p16..", 87},   // 50 + 25 + 12
        {"p4...", 375},                                                // 200 + 100 + 50 + 25
        {"p", 200},   {"l8p", 100},   {"l8p.", 150},  {"p3.", 399},    // 266 + 133
        {"t255p64", 5}, {"t255p64..", 8},                              // 5 + 2 + 1
        {"p16........................", 97},                           // 50+25+12+6+3+1, then 0s
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.music), (std::vector<MusicSound>{{0, c.units}})) << c.music;
    }
}

TEST(MusicStrings, NotesSoundSevenEighthsAndTheSilenceIsLeftOutWhenZero) {
    // 7/8 of 50 is 43.75 and 1/8 is 6.25, giving 43 and 6; taking the silence as the remainder
    // would give 7 instead.
    EXPECT_EQ(parsed("c16"), sounds({{1047, 43, 6}}));     // 50 units
    EXPECT_EQ(parsed("c16."), sounds({{1047, 65, 9}}));    // 75
    EXPECT_EQ(parsed("c32"), sounds({{1047, 21, 3}}));     // 25
    EXPECT_EQ(parsed("l8c."), sounds({{1047, 131, 18}}));  // 150, dotted default length
    // 5 units: 4 sounding, and 5 div 8 = 0, so no silence follows.
    EXPECT_EQ(parsed("t255c64"), (std::vector<MusicSound>{{1047, 4}}));
}

// Values are tried at each limit and just past it. A number out of range is not clamped: "t256"
// leaves tempo 120 rather than setting 255. A command without a number also changes nothing.
TEST(MusicStrings, StateCommandsOutOfRangeAreIgnored) {
    struct Case {
        const char* music;
        MusicState after;  // from the start state
    };
    const Case cases[] = {
        {"t32", {32, 4, 4, true}},  {"t255", {255, 4, 4, true}}, {"t31", {120, 4, 4, true}},
        {"t256", {120, 4, 4, true}}, {"t", {120, 4, 4, true}},   {"t0", {120, 4, 4, true}},
        {"o0", {120, 0, 4, true}},  {"o6", {120, 6, 4, true}},   {"o7", {120, 4, 4, true}},
        {"o", {120, 4, 4, true}},   {"l1", {120, 4, 1, true}},   {"l64", {120, 4, 64, true}},
        {"l0", {120, 4, 4, true}},  {"l65", {120, 4, 4, true}},  {"l", {120, 4, 4, true}},
        {"mb", {120, 4, 4, false}}, {"mbmf", {120, 4, 4, true}},
    };
    for (const Case& c : cases) {
        MusicState state;
        EXPECT_TRUE(parseMusic(c.music, state).empty()) << c.music;
        EXPECT_EQ(state, c.after) << c.music;
    }
}

TEST(MusicStrings, NoteLengthOutOfRangeFallsBackToTheDefault) {
    // The default is set to 8 first so that the fallback can be told from the start state's
    // quarter, which would be 200 units.
    EXPECT_EQ(parsed("l8c0"), sounds({{1047, 87, 12}}));  // 1/8 = 100 units
    EXPECT_EQ(parsed("l8c65"), sounds({{1047, 87, 12}}));
    EXPECT_EQ(parsed("l8p0"), (std::vector<MusicSound>{{0, 100}}));
}

TEST(MusicStrings, EitherCase) {
    MusicState lowerState, upperState;
    const std::vector<MusicSound> lower = parseMusic(kRightMelody, lowerState);
    EXPECT_EQ(parseMusic("MFT200O2L5CL7EL7G>L4C<L8G>L2C", upperState), lower);
    EXPECT_EQ(upperState, lowerState);
    MusicState mixed;
    EXPECT_EQ(parseMusic("mFt200O2l5Cl7eL7g>l4C<L8g>L2c", mixed), lower);
    MusicState background;
    // Foreground is true from the start, so only a switch to background shows that the capital
    // letters were read.
    parseMusic("MB", background);
    EXPECT_FALSE(background.foreground);
}

TEST(MusicStrings, SharpsAndFlatsMoveASemitone) {
    EXPECT_EQ(parsed("o2c#"), sounds({{277, 175, 25}}));
    EXPECT_EQ(parsed("o2c+"), sounds({{277, 175, 25}}));
    EXPECT_EQ(parsed("o2d-"), sounds({{277, 175, 25}}));
    EXPECT_EQ(parsed("o2a#8."), sounds({{466, 131, 18}}));  // the sign comes before length and dots
    // A sign can carry the note across an octave border, here from C3 down to B2; at the two ends
    // of the range the pitch stays where it is.
    EXPECT_EQ(parsed("o3c-"), sounds({{494, 175, 25}}));    // B2
    EXPECT_EQ(parsed("o3b#"), sounds({{1047, 175, 25}}));   // C4
    EXPECT_EQ(parsed("o0c-"), sounds({{65, 175, 25}}));     // nothing below C0
    EXPECT_EQ(parsed("o6b+"), sounds({{7902, 175, 25}}));   // nothing above B6
}

TEST(MusicStrings, BlanksAndUnknownCharactersAreSkipped) {
    MusicState state;
    // Blanks may even split a number: "t 2 0 0" is tempo 200. The string must therefore give the
    // same sounds as the melody without blanks.
    EXPECT_EQ(parseMusic(" m f t 2 0 0\to2 l5c  l7e l7g >l4c <l8g >l2c ", state), parsed(kRightMelody));
    EXPECT_EQ(state, (MusicState{200, 3, 2, true}));
    // Unknown letters, stray digits, dots and signs, and "m" with another letter ("ml", "mn") do
    // nothing; the notes around them play as usual.
    EXPECT_EQ(parsed("xz9.#-ml!c?mnc"), sounds({{1047, 175, 25}, {1047, 175, 25}}));
    EXPECT_TRUE(parsed("m").empty());
    EXPECT_TRUE(parsed("").empty());
}

TEST(MusicStrings, HugeNumbersAreOutOfRangeNotOverflows) {
    MusicState state;
    EXPECT_EQ(parseMusic("t99999999999999999999999999999999o88888888888888888888l77777777777777777", state),
              std::vector<MusicSound>{});
    EXPECT_EQ(state, MusicState{});
    // Wrapped to 32 bits this length would be 16 and give 43 and 6 units; the note takes the
    // default quarter instead, 175 and 25.
    EXPECT_EQ(parseMusic("c4294967312", state), sounds({{1047, 175, 25}}));  // 2^32 + 16: still not 1/16
    EXPECT_EQ(parseMusic("t4294967416", state), std::vector<MusicSound>{});  // 2^32 + 120
    EXPECT_EQ(state, MusicState{});
}

TEST(MusicStrings, GarbageKeepsStateAndSoundsInRange) {
    // The fixed seed makes each run produce the same strings, so a failure can be repeated.
    std::mt19937 random(20240917);
    for (int round = 0; round < 500; ++round) {
        std::string music;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) {
            // Half the time a music character, so that real commands meet garbage.
            const char* kMusic = "abcdefgpPtTlLoOmMfFbBnN<>#+-.0123456789 ";
            // The 40 must equal the number of characters in kMusic. The other branch covers all
            // byte values, including zero and those that are negative where char is signed.
            music += (random() % 2 == 0) ? kMusic[random() % 40] : static_cast<char>(random() % 256);
        }
        MusicState state;
        for (const MusicSound& s : parseMusic(music, state)) {
            ASSERT_GE(s.frequency_hz, 0) << music;
            // 7902 Hz is B6, the highest pitch a note can reach even with a sharp.
            ASSERT_LE(s.frequency_hz, 7902) << music;
            ASSERT_GE(s.duration_units, 1) << music;
            // A whole note at tempo 32 is 3000 units, and dots add 1/2, 1/4, 1/8 and so on, which
            // stays below doubling however many there are.
            ASSERT_LE(s.duration_units, 2 * 3000) << music;  // a dotted whole note at tempo 32
        }
        // These are the ranges the commands accept; since the start state lies inside them and
        // rejected values change nothing, no string may lead out.
        ASSERT_TRUE(state.tempo >= 32 && state.tempo <= 255) << music;
        ASSERT_TRUE(state.octave >= 0 && state.octave <= 6) << music;
        ASSERT_TRUE(state.length >= 1 && state.length <= 64) << music;
    }
}

}  // namespace
}  // namespace platform
