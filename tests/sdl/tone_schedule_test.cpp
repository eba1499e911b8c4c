// The speaker's timeline on the output's samples: exact lengths, seamless runs, kept pauses, and
// soft edges only where sound meets silence.
#include "platform/sdl/tone_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/speaker.h"

namespace {

using platform::Speaker;
using platform::Tone;
using platform::sdl::ToneSchedule;

constexpr int kRate = 48000;
constexpr std::int64_t kLead = 1200;
constexpr std::int64_t kBuffer = 480;  // what the output asks for at a time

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

    ToneSchedule schedule_{kRate, kLead, kBuffer};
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

TEST(ToneScheduleMapping, OutputUpToABufferAheadOfTheClockKeepsTheMapping) {
    // Handed out a buffer at a time, the output may be up to a buffer further on than the clock
    // without having drifted; one sample more and it runs fast: the mapping is set afresh.
    struct Case {
        std::int64_t ahead, start;
    };
    for (const Case c : {Case{0, 48000 + kLead}, Case{kBuffer, 48000 + kLead},
                         Case{kBuffer + 1, 48000 + kBuffer + 1 + kLead}}) {
        ToneSchedule schedule(kRate, kLead, kBuffer);
        Speaker speaker;
        schedule.add(speaker.start(0.0, 440, 4));
        std::vector<float> out(static_cast<std::size_t>(48000 + c.ahead));
        schedule.render(out);
        schedule.add(speaker.start(1.0, 660, 4));
        ASSERT_EQ(schedule.segments().size(), 1U);
        EXPECT_EQ(schedule.segments()[0].start, c.start) << c.ahead << " samples ahead";
    }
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

// The device as SDL drives it: a callback at every buffer period of the machine's clock, each
// asking for one whole buffer, with the callbacks at some phase of their own against the machine.
// A buffer and the lead beyond it, as the device sets.
constexpr std::int64_t kDeviceLead = kBuffer + static_cast<std::int64_t>(ToneSchedule::kLeadBeyondBuffer_s * kRate + 0.5);

class SimulatedDevice {
public:
    SimulatedDevice(ToneSchedule& schedule, double firstCallback_s)
        : schedule_(schedule), firstCallback_s_(firstCallback_s) {}
    // The machine's clock runs on to t_s: every callback due by then has been made.
    void runUntil(double t_s) {
        while (callbackTime_s(callbacks_) <= t_s) {
            const std::size_t from = output_.size();
            output_.resize(from + kBuffer);
            schedule_.render(std::span<float>(output_).subspan(from));
            ++callbacks_;
        }
    }
    [[nodiscard]] const std::vector<float>& output() const { return output_; }

private:
    [[nodiscard]] double callbackTime_s(std::int64_t n) const {
        return firstCallback_s_ + static_cast<double>(n * kBuffer) / kRate;
    }
    ToneSchedule& schedule_;
    double firstCallback_s_;
    std::int64_t callbacks_ = 0;
    std::vector<float> output_;
};

// Stretches of sound in rendered samples: the output is exactly 0 where no tone is, and not 0 for
// two samples running inside one (its edge ramps start above 0).
std::vector<std::pair<std::int64_t, std::int64_t>> soundStretches(const std::vector<float>& out) {
    std::vector<std::pair<std::int64_t, std::int64_t>> stretches;
    constexpr std::int64_t kParted = 8;  // zeros that part two stretches
    std::int64_t quietFor = kParted;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(out.size()); ++i) {
        if (out[static_cast<std::size_t>(i)] == 0.0F) {
            ++quietFor;
            continue;
        }
        if (quietFor >= kParted) stretches.emplace_back(i, i + 1);
        else stretches.back().second = i + 1;
        quietFor = 0;
    }
    return stretches;
}

TEST(ToneScheduleOnADevice, PausesKeepTheirLengthAtEveryPhaseOfTheCallbacks) {
    // Typing tones with pauses of many lengths between them, whole buffers and not; the
    // first tone sets the mapping, the rest follow it. Every phase of the callbacks against the
    // machine's clock, one sample apart, across a whole buffer period.
    const std::vector<double> pauses_s = {0.021, 0.0333, 0.05, 0.0777, 0.1, 0.1502, 0.2345, 0.3, 0.5};
    constexpr int kUnits = 8;  // 959 samples
    int wrong = 0;
    std::int64_t worst = 0;
    std::string firstWrong;
    for (std::int64_t phase = 0; phase < kBuffer; ++phase) {
        ToneSchedule schedule(kRate, kDeviceLead, kBuffer);
        SimulatedDevice device(schedule, static_cast<double>(phase) / kRate);
        Speaker speaker;
        std::vector<Tone> tones;
        double t_s = 0.0503;
        for (std::size_t i = 0; i <= pauses_s.size(); ++i) {
            device.runUntil(t_s);
            tones.push_back(speaker.start(t_s, i % 2 == 0 ? 110 : 165, kUnits));
            schedule.add(tones.back());
            ASSERT_GT(schedule.segments().back().start, schedule.rendered()) << "phase " << phase << ", tone " << i;
            if (i < pauses_s.size()) t_s = tones.back().end_s() + pauses_s[i];
        }
        device.runUntil(t_s + 0.2);  // the lead, played out
        const auto stretches = soundStretches(device.output());
        ASSERT_EQ(stretches.size(), tones.size()) << "phase " << phase;
        for (std::size_t i = 1; i < tones.size(); ++i) {
            const std::int64_t gap = stretches[i].first - stretches[i - 1].second;
            const std::int64_t expected = std::llround((tones[i].start_s - tones[i - 1].end_s()) * kRate);
            if (std::abs(gap - expected) <= 1) continue;  // the rounding of each end to a sample
            worst = std::max(worst, std::abs(gap - expected));
            if (wrong++ == 0) {
                firstWrong = "phase " + std::to_string(phase) + ": the pause before tone " + std::to_string(i) +
                             " lasts " + std::to_string(gap) + " samples, not " + std::to_string(expected);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pauses stretched or shrunk, of " << kBuffer * pauses_s.size() << ", by "
                        << worst << " samples at most; first: " << firstWrong;
}

TEST(ToneScheduleOnADevice, ToneJoinedLateAndHandedOverLaterStillRunsOnWithoutAGap) {
    // A sweep of short tones after a pause, each reaching the speaker as late as it still joins the
    // one before, and reaching the output up to a buffer's time later again, as when the machine
    // loses the processor in between: the sweep sounds as one stretch at every phase of the
    // callbacks, also where the mapping put its first tone up to a buffer inside the lead.
    constexpr double kHandedOverAfter_s = 0.0095;
    constexpr int kTones = 30;
    for (std::int64_t phase = 0; phase < kBuffer; phase += 3) {
        ToneSchedule schedule(kRate, kDeviceLead, kBuffer);
        SimulatedDevice device(schedule, static_cast<double>(phase) / kRate);
        Speaker speaker;
        device.runUntil(0.0503);
        schedule.add(speaker.start(0.0503, 440, 8));  // sets the mapping
        double t_s = speaker.busyUntil_s() + 0.1;
        for (int i = 0; i < kTones; ++i) {
            const Tone tone = speaker.start(t_s, 1000 - 20 * i, 4);
            device.runUntil(t_s + (i == 0 ? 0.0 : kHandedOverAfter_s));
            schedule.add(tone);
            t_s = tone.end_s() + Speaker::kJoinTolerance_s;
        }
        device.runUntil(t_s + 0.2);
        const auto stretches = soundStretches(device.output());
        ASSERT_EQ(stretches.size(), 2U) << "phase " << phase << ": the sweep came apart";
        EXPECT_NEAR(static_cast<double>(stretches[1].second - stretches[1].first), samplesOfUnits(4 * kTones), 2.0)
            << "phase " << phase;
    }
}

}  // namespace
