// The speaker's timeline on the output's samples: exact lengths, seamless runs, kept pauses, and
// soft edges only where sound meets silence.
#include "platform/sdl/tone_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/speaker.h"

namespace {

using platform::Speaker;
using platform::Tone;
using platform::sdl::ToneSchedule;

constexpr int kRate = 48000;
constexpr std::int64_t kLead = 1200;

std::int64_t samplesOfUnits(std::int64_t units) {
    return std::llround(static_cast<double>(units) * kRate * platform::kUnitSeconds);
}

class ToneScheduleTest : public ::testing::Test {
protected:
    // The output asks for samples in buffers, as a device does.
    std::vector<float> play(std::int64_t count) {
        std::vector<float> out(static_cast<std::size_t>(count));
        schedule_.render(out);
        return out;
    }
    // A melody as the machine makes it: each tone starts when the one before has ended.
    void addJoined(int frequency_hz, int units) {
        schedule_.add(speaker_.start(speaker_.busyUntil_s(), frequency_hz, units));
    }
    void addAt(double t_s, int frequency_hz, int units) { schedule_.add(speaker_.start(t_s, frequency_hz, units)); }

    ToneSchedule schedule_{kRate, kLead};
    Speaker speaker_;
};

TEST_F(ToneScheduleTest, FirstToneStartsOneLeadAfterWhatHasBeenPlayed) {
    play(480);
    addAt(0.0, 440, 10);
    ASSERT_EQ(schedule_.segments().size(), 1U);
    EXPECT_EQ(schedule_.segments()[0].start, 480 + kLead);
    EXPECT_EQ(schedule_.segments()[0].end - schedule_.segments()[0].start, samplesOfUnits(10));
}

TEST_F(ToneScheduleTest, JoinedTonesFollowSampleForSampleWithoutDrift) {
    // A sweep of 1000 tones of one unit (119.88 samples each at 48 kHz).
    for (int i = 0; i < 1000; ++i) addJoined(1000 - (i % 50) * 10, 1);
    const auto& segments = schedule_.segments();
    ASSERT_EQ(segments.size(), 1000U);
    for (std::size_t i = 1; i < segments.size(); ++i) {
        ASSERT_EQ(segments[i].start, segments[i - 1].end) << i;
        const auto length = segments[i].end - segments[i].start;
        ASSERT_TRUE(length == 119 || length == 120) << i << ": " << length;
    }
    EXPECT_EQ(segments.back().end - segments.front().start, samplesOfUnits(1000));  // 119880
}

TEST_F(ToneScheduleTest, PauseBetweenTonesKeepsItsLength) {
    addAt(0.0, 440, 40);
    const std::int64_t first = schedule_.segments().front().start;
    play(24000);  // half a second goes by on the output as on the clock
    addAt(0.5, 660, 40);
    EXPECT_EQ(schedule_.segments().back().start - first, 24000);
}

TEST_F(ToneScheduleTest, ToneIsNeverPutIntoSamplesAlreadyPlayed) {
    // The output has run a second ahead of the machine's clock: the tone starts as soon as it can.
    addAt(0.0, 440, 4);
    play(96000);
    addAt(1.0, 660, 4);
    ASSERT_EQ(schedule_.segments().size(), 1U);
    EXPECT_EQ(schedule_.segments()[0].start, 96000 + kLead);
    // A run whose previous tone the output has already played past is restarted the same way.
    play(48000);
    addJoined(880, 4);
    ASSERT_EQ(schedule_.segments().size(), 1U);
    EXPECT_EQ(schedule_.segments()[0].start, 144000 + kLead);
}

TEST_F(ToneScheduleTest, OutputFallingBehindTheClockDoesNotDelayTonesForEver) {
    addAt(0.0, 440, 4);
    play(4800);  // only 0.1 s played while the machine's clock went on by 2 s
    addAt(2.0, 660, 4);
    EXPECT_EQ(schedule_.segments().back().start, 4800 + kLead);  // not 2 s on
}

TEST_F(ToneScheduleTest, SilenceUntilTheFirstToneThenSound) {
    addAt(0.0, 440, 40);  // 4795 samples from kLead on
    const std::vector<float> out = play(kLead + samplesOfUnits(40) + 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + kLead, [](float s) { return s == 0.0F; }));
    const auto loudest = std::max_element(out.begin() + kLead, out.end(),
                                          [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 0.9F * ToneSchedule::kAmplitude);
    EXPECT_TRUE(std::all_of(out.end() - 100, out.end(), [](float s) { return s == 0.0F; }));
    EXPECT_TRUE(schedule_.segments().empty());  // played out and forgotten
}

double loudest(const std::vector<float>& out, std::int64_t from, std::int64_t to) {
    double m = 0;
    for (auto i = from; i < to; ++i) m = std::max(m, std::abs(static_cast<double>(out[static_cast<std::size_t>(i)])));
    return m;
}

TEST_F(ToneScheduleTest, EdgesAreSoftOnlyWhereSoundMeetsSilence) {
    // A note, a second note joined to it, a silence, a third note: ramps at the silence's two sides
    // and at the very start and end, none between the two joined notes.
    addJoined(1000, 20);
    addJoined(1500, 20);
    addJoined(0, 8);
    addJoined(1000, 20);
    std::vector<std::int64_t> starts, ends;
    for (const auto& s : schedule_.segments()) {
        starts.push_back(s.start);
        ends.push_back(s.end);
    }
    const std::vector<float> out = play(ends.back() + 10);
    const double full = ToneSchedule::kAmplitude;
    EXPECT_LT(loudest(out, starts[0], starts[0] + 3), 0.05 * full);  // fades in
    EXPECT_GT(loudest(out, ends[0] - 3, starts[1] + 3), 0.7 * full);  // runs on into the second note
    EXPECT_LT(loudest(out, ends[1] - 3, ends[1]), 0.05 * full);       // fades out before the silence
    EXPECT_EQ(loudest(out, starts[2], ends[2]), 0.0);                 // the silence itself
    EXPECT_LT(loudest(out, starts[3], starts[3] + 3), 0.05 * full);  // fades in after it
    EXPECT_LT(loudest(out, ends[3] - 3, ends[3]), 0.05 * full);      // and out at the end
    // A ramp lasts a millisecond: the note is at full level soon after.
    EXPECT_GT(loudest(out, starts[3] + 48, starts[3] + 96), 0.7 * full);
}

TEST_F(ToneScheduleTest, ToneAboveTheBandIsASilenceInItsPlace) {
    addJoined(30000, 8);
    addJoined(440, 8);
    const auto& segments = schedule_.segments();
    ASSERT_EQ(segments.size(), 2U);
    EXPECT_EQ(segments[0].frequency_hz, 0);
    EXPECT_EQ(segments[1].start, segments[0].end);
}

TEST_F(ToneScheduleTest, ToneWithoutLengthAddsNothing) {
    addJoined(440, 0);
    EXPECT_TRUE(schedule_.segments().empty());
}

}  // namespace
