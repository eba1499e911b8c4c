// The speaker through an audio device, captured with SDL's disk audio driver: the melodies and
// sweeps sound at their pitches, each tone exactly as long as its units, runs of tones without
// gaps; without a device the program keeps the same timing in silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/sdl/tone_schedule.h"
#include "tests/sdl/sound_capture.h"
#include "tests/sdl/window_fixture.h"

namespace {

using platform::Tone;
using sdltest::ExpectedRun;
using sdltest::monotonic_s;
using sdltest::SoundRun;
using sdltest::WindowTest;

constexpr int kRate = sdltest::kCaptureRate_hz;

class SoundTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        capture_ = std::filesystem::temp_directory_path() / ("belemchek-sound-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        WindowTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(capture_, ignored);
    }
    // Runs `program` on a machine whose sounds are recorded, then closes the device once the
    // capture holds them all, so the capture is whole. Keeps how long the machine and the output
    // waited for a processor meanwhile, when each tone started and in all.
    std::vector<Tone> playAndCapture(const std::function<void()>& program) {
        open();
        EXPECT_TRUE(backend_->hasSound());
        const OutputPace from = outputPace();
        sdltest::WatchingBackend recording(*backend_, display_->serverPid());
        const auto before = sdltest::runDelay_s(0, display_->serverPid());
        {
            platform::Machine machine(recording);
            platform::CurrentMachine current(machine);
            program();
        }
        EXPECT_TRUE(awaitCapture(recording.tones)) << "the capture did not come to hold the timeline";
        const auto after = sdltest::runDelay_s(0, display_->serverPid());
        heldBack_s_ = before && after ? *after - *before : 0.0;
        const OutputPace to = outputPace();
        outputLag_s_ = (to.at_s - from.at_s) - static_cast<double>(to.samples - from.samples) / kRate;
        WindowTest::TearDown();  // the device is closed and the file complete
        runDelays_s_ = recording.runDelays_s;
        excusedBefore_ = lateHandovers(recording, after);
        return recording.tones;
    }

    // Which tones the output may have had to start afresh, after a gap, though the speaker joined
    // them to the one before: those the machine handed over, counting the moment it may have lost
    // the processor while it did, later after their start than the output's lead beyond its buffer.
    // Up to then the output has not yet played to the end of the tone before; on an idle machine a
    // tone comes within a millisecond or so and none is excused.
    static std::vector<bool> lateHandovers(const sdltest::WatchingBackend& recording,
                                           const std::optional<double>& delayAfter_s) {
        const auto& tones = recording.tones;
        std::vector<bool> excused(tones.size(), false);
        for (std::size_t i = 1; i < tones.size(); ++i) {
            const auto& delayFrom = recording.runDelays_s[i];
            const auto& delayTo = i + 1 < tones.size() ? recording.runDelays_s[i + 1] : delayAfter_s;
            if (!delayFrom || !delayTo) continue;
            const double late_s = recording.handedOver_s[i] - tones[i].start_s + (*delayTo - *delayFrom);
            excused[i] = late_s > platform::sdl::ToneSchedule::kLeadBeyondBuffer_s;
        }
        return excused;
    }

    // Waits until the capture reaches a little past where the timeline ends, counted from its first
    // sound: the device plays on its own thread, which a busy machine may hold back behind the
    // clock, so the time since the last tone says nothing.
    bool awaitCapture(const std::vector<Tone>& tones) const {
        const auto firstSound = std::find_if(tones.begin(), tones.end(),
                                             [](const Tone& t) { return t.frequency_hz > 0 && t.duration_units > 0; });
        if (firstSound == tones.end()) return true;
        double end_s = 0;
        for (const Tone& t : tones) end_s = std::max(end_s, t.end_s());
        const auto reach = static_cast<std::int64_t>((end_s - firstSound->start_s + 0.2) * kRate);
        const double deadline = monotonic_s() + sdltest::kPatience_s;
        while (monotonic_s() < deadline) {
            const std::vector<float> samples = sdltest::readFloatSamples(capture_);
            const auto sounding = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0F; });
            if (sounding != samples.end() && samples.end() - sounding >= reach) return true;
            usleep(20'000);
        }
        return false;
    }

    // How much the capture holds at a moment: the output's own clock against the machine's.
    struct OutputPace {
        double at_s = 0;
        std::int64_t samples = 0;
    };
    [[nodiscard]] OutputPace outputPace() const {
        const double at_s = monotonic_s();
        return {at_s, static_cast<std::int64_t>(sdltest::readFloatSamples(capture_).size())};
    }

    std::filesystem::path capture_;
    // Of the last playAndCapture, as sdltest::runDelay_s().
    std::vector<std::optional<double>> runDelays_s_;
    std::vector<bool> excusedBefore_;  // as lateHandovers()
    double heldBack_s_ = 0;
    // How far the output fell behind the machine's clock while it played: the disk driver sleeps a
    // buffer's time after it writes each buffer, and so runs a little slow, the more so on a busy
    // machine.
    double outputLag_s_ = 0;
};

// Compares the captured stretches with those the timeline asks for: every tone its length and pitch,
// no run of joined tones broken, and the pauses between stretches as long as on the timeline, within
// 2 ms for the edges. A machine busy elsewhere may hold back the program as it hands a tone over, or
// the output as it plays, which then places the tone afresh: a pause may be off by as much as the
// process waited for a processor (heldBack_s), and no more. An output that fell behind the clock by
// more than the schedule lets a tone lie ahead has its next tone after a pause placed afresh too: a
// pause may then be off by as much as it fell behind (outputLag_s).
void expectRunsMatch(const std::vector<float>& samples, const std::vector<ExpectedRun>& expected, double heldBack_s,
                     const std::vector<bool>& excusedBefore, double outputLag_s) {
    const auto compared = sdltest::compareRuns(samples, expected, kRate, 0, excusedBefore);
    ASSERT_TRUE(compared.matches) << compared.message;
    double tolerance_s = 0.002 + heldBack_s;
    if (outputLag_s > platform::sdl::ToneSchedule::kMostAhead_s - 0.002) {
        tolerance_s = std::max(tolerance_s, 0.002 + outputLag_s);
    }
    const std::vector<SoundRun> runs = sdltest::soundRuns(samples);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const double expectedGap = expected[i].start_s - expected[i - 1].start_s;
        const double gap = static_cast<double>(runs[i].start - runs[i - 1].start) / kRate;
        EXPECT_NEAR(gap, expectedGap, tolerance_s)
            << "from stretch " << i - 1 << " to " << i << "; held back " << heldBack_s << " s, the output "
            << outputLag_s << " s behind";
    }
}

TEST_F(SoundTest, MelodyPlaysAtItsPitchesWithEachNoteItsLength) {
    // The praise of a right answer: notes of 7/8 of their length, each followed by a silence.
    const auto tones = playAndCapture([] { platform::Playmelody("mft200o2l5cl7el7g>l4c<l8g>l2c"); });
    const auto expected = sdltest::expectedRuns(tones);
    ASSERT_EQ(expected.size(), 6U);
    expectRunsMatch(sdltest::readFloatSamples(capture_), expected, heldBack_s_, excusedBefore_, outputLag_s_);
}

TEST_F(SoundTest, SweepsOfShortTonesRunWithoutGaps) {
    // The grading's falling sweep and chord sweep: 74 tones of 2 and 4 units, one unbroken stretch.
    const auto tones = playAndCapture([] {
        for (int f = 1000; f >= 40; f -= 20) platform::Playtone(f, 0.2);
        for (int i = 10; i <= 50; i += 10) {
            for (int j = 50; j >= 10; j -= 10) platform::Playtone(i * i + j * j, 0.1);
        }
    });
    ASSERT_EQ(tones.size(), 74U);
    // The speaker joins each tone to the one before unless the program came to it later than the
    // speaker's allowance. A machine busy elsewhere may hold the program back that long: the time
    // its threads waited for a processor meanwhile says how long. The rest is the program's own
    // doing, and it must come within the allowance, as it sleeps to the end of the tone before.
    for (std::size_t i = 1; i < tones.size(); ++i) {
        const double late_s = tones[i].start_s - tones[i - 1].end_s();
        if (late_s < 1e-9 || !runDelays_s_[i] || !runDelays_s_[i - 1]) continue;
        const double heldBack_s = *runDelays_s_[i] - *runDelays_s_[i - 1];
        EXPECT_LE(late_s - heldBack_s, platform::Speaker::kJoinTolerance_s)
            << "tone " << i << " came " << late_s << " s late, held back " << heldBack_s << " s";
    }
    // The capture holds the timeline: every run of joined tones unbroken, the gaps a busy machine
    // left as long as they are there.
    const auto expected = sdltest::expectedRuns(tones);
    std::int64_t units = 0;
    for (const auto& run : expected) units += run.units;
    EXPECT_EQ(units, 49 * 4 + 25 * 2);
    expectRunsMatch(sdltest::readFloatSamples(capture_), expected, heldBack_s_, excusedBefore_, outputLag_s_);
}

TEST_F(SoundTest, TonesAfterPausesKeepThePauses) {
    // Typing tones: a tone and a silence per letter, and a pause on the clock between words.
    const auto tones = playAndCapture([] {
        for (int word = 0; word < 3; ++word) {
            for (int letter = 0; letter < 4; ++letter) {
                platform::Playtone(122, 0.1);
                platform::Playtone(0, 0.1);
            }
            const double until = platform::machine().backend.now_s() + 0.3;
            while (platform::machine().backend.now_s() < until) platform::Clockseconds();
        }
    });
    expectRunsMatch(sdltest::readFloatSamples(capture_), sdltest::expectedRuns(tones), heldBack_s_, excusedBefore_, outputLag_s_);
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheProgramKeepsItsTimingInSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    open();
    EXPECT_FALSE(backend_->hasSound());
    sdltest::WatchingBackend recording(*backend_);
    platform::Machine machine(recording);
    platform::CurrentMachine current(machine);
    constexpr char kMelody[] = "mft200o2l5cl7el7g>l4c<l8g>l2c";
    const double start = monotonic_s();
    platform::Playmelody(kMelody);
    const double took_s = monotonic_s() - start;
    // Each sound waits for the one before, sleeping to its end rather than spinning: a pump or two
    // each (one more where the sleep's rounding wakes it a moment early). How late a wait wakes is
    // the machine's load, not the program's; the waits are never shorter than their sounds.
    const auto& tones = recording.tones;
    platform::MusicState music;
    const auto sounds = platform::parseMusic(kMelody, music);
    ASSERT_EQ(tones.size(), sounds.size());
    double lastStart_s = 0;  // the last sound is only started
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i].frequency_hz, sounds[i].frequency_hz) << "sound " << i;
        EXPECT_EQ(tones[i].duration_units, sounds[i].duration_units) << "sound " << i;
        if (i > 0) {
            EXPECT_GE(tones[i].start_s, tones[i - 1].end_s() - 1e-9) << "sound " << i << " started early";
        }
        if (i + 1 < tones.size()) lastStart_s += sounds[i].duration_units * platform::kUnitSeconds;
    }
    EXPECT_LE(recording.pumps, 3 * tones.size() + 5);
    EXPECT_GE(tones.back().start_s - tones.front().start_s, lastStart_s - 1e-9);
    EXPECT_GE(took_s, lastStart_s);  // on the wall clock too
}

}  // namespace
