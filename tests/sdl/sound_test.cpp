// The speaker through an audio device, captured with SDL's disk audio driver: the melodies and
// sweeps sound at their pitches, each tone exactly as long as its units, runs of tones without
// gaps; without a device the program keeps the same timing in silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/sdl/sound_capture.h"
#include "tests/sdl/window_fixture.h"

namespace {

using platform::Tone;
using sdltest::ExpectedRun;
using sdltest::monotonic_s;
using sdltest::SoundRun;
using sdltest::WindowTest;

constexpr int kRate = 48000;  // what the backend asks for; the disk driver takes it as it is

// Passes every call on to the real backend and keeps the sounds, which are what the capture must hold.
class RecordingBackend final : public platform::Backend {
public:
    explicit RecordingBackend(platform::Backend& inner) : inner_(inner) {}
    double now_s() override { return inner_.now_s(); }
    double timeOfDay_s() override { return inner_.timeOfDay_s(); }
    void pump(platform::Keyboard& k, platform::MouseDriver& d, platform::PollKind p) override { inner_.pump(k, d, p); }
    void present(const platform::Screen& s, const platform::MouseDriver& d) override { inner_.present(s, d); }
    void pollIdle(bool quiet) override { inner_.pollIdle(quiet); }
    void idleUntil(double t_s) override { inner_.idleUntil(t_s); }
    [[nodiscard]] double refreshPeriod_s() const override { return inner_.refreshPeriod_s(); }
    void sound(const Tone& tone) override {
        tones.push_back(tone);
        inner_.sound(tone);
    }
    void printed(std::string_view line) override { inner_.printed(line); }
    std::vector<Tone> tones;

private:
    platform::Backend& inner_;
};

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
    // Runs `program` on a machine whose sounds are recorded, then closes the device so the capture is whole.
    std::vector<Tone> playAndCapture(const std::function<void()>& program) {
        open();
        EXPECT_TRUE(backend_->hasSound());
        RecordingBackend recording(*backend_);
        {
            platform::Machine machine(recording);
            platform::CurrentMachine current(machine);
            program();
            machine.waitUntil(machine.speaker.busyUntil_s() + 0.2);  // the output's lead, played out
        }
        std::vector<Tone> tones = recording.tones;
        WindowTest::TearDown();  // the device is closed and the file complete
        return tones;
    }

    std::filesystem::path capture_;
};

// Compares the captured stretches with those the timeline asks for: every tone its length and pitch,
// no run of joined tones broken, and the pauses between stretches as long as on the timeline.
void expectRunsMatch(const std::vector<float>& samples, const std::vector<ExpectedRun>& expected) {
    const auto compared = sdltest::compareRuns(samples, expected, kRate, 0);
    ASSERT_TRUE(compared.matches) << compared.message;
    const std::vector<SoundRun> runs = sdltest::soundRuns(samples);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const double expectedGap = expected[i].start_s - expected[i - 1].start_s;
        const double gap = static_cast<double>(runs[i].start - runs[i - 1].start) / kRate;
        EXPECT_NEAR(gap, expectedGap, 0.002) << "from stretch " << i - 1 << " to " << i;
    }
}

TEST_F(SoundTest, MelodyPlaysAtItsPitchesWithEachNoteItsLength) {
    // The praise of a right answer: notes of 7/8 of their length, each followed by a silence.
    const auto tones = playAndCapture([] { platform::Playmelody("mft200o2l5cl7el7g>l4c<l8g>l2c"); });
    const auto expected = sdltest::expectedRuns(tones);
    ASSERT_EQ(expected.size(), 6U);
    expectRunsMatch(sdltest::readFloatSamples(capture_), expected);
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
    const auto expected = sdltest::expectedRuns(tones);
    ASSERT_EQ(expected.size(), 1U) << "the machine left gaps between the tones";
    EXPECT_EQ(expected[0].units, 49 * 4 + 25 * 2);
    expectRunsMatch(sdltest::readFloatSamples(capture_), expected);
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
    expectRunsMatch(sdltest::readFloatSamples(capture_), sdltest::expectedRuns(tones));
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheProgramKeepsItsTimingInSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    open();
    EXPECT_FALSE(backend_->hasSound());
    const double start = monotonic_s();
    platform::Playmelody("mft200o2l5cl7el7g>l4c<l8g>l2c");
    const double took_s = monotonic_s() - start;
    // 1/5 + 1/7 + 1/7 + 1/4 + 1/8 + 1/2 of a whole note at tempo 200: 652 units.
    const double expected_s = (96000 / 1000 + 96000 / 1400 * 2 + 96000 / 800 + 96000 / 1600 + 96000 / 400) *
                              platform::kUnitSeconds;
    // Not ended at once, as it would without the waits, nor much later: a tone whose wait wakes late
    // on a loaded machine starts late and shifts the rest a little.
    EXPECT_NEAR(took_s, expected_s, 0.15);
}

}  // namespace
