// Looking for a sound device on a machine that has none: SDL's audio is stopped again after each
// look that found no device, a device is looked for again only as a tone is due and not more often
// than every few seconds of the program's clock, the program says once that it has no sound, and a
// device that turns up later (headphones plugged in) plays the next tone. SDL's calls are replaced
// by a machine whose device opens only when told to.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/sound_output.h"

namespace {

using platform::Tone;
using platform::sdl::AudioSystem;
using platform::sdl::SoundOutput;

// The machine the fake calls answer for; a plain global, as SDL's calls are plain functions.
struct FakeMachine {
    bool driverStarts = true;  // the audio driver loads (a PC without a card still has ALSA)
    bool deviceOpens = false;  // a device is there to open
    bool heldBack = false;     // the system holds the device's output back (a page not yet touched)
    int starts = 0, stops = 0, opens = 0;
    bool running = false;  // SDL's audio started and not yet stopped
    SDL_AudioSpec opened{};
} machine;

constexpr SDL_AudioDeviceID kDevice = 7;

const AudioSystem kFake{
    [](std::string* whyNot) {
        ++machine.starts;
        if (!machine.driverStarts) {
            *whyNot = "no audio driver";
            return false;
        }
        machine.running = true;
        return true;
    },
    [] {
        ++machine.stops;
        machine.running = false;
    },
    [](const SDL_AudioSpec& wanted, SDL_AudioSpec* obtained, std::string* whyNot) -> SDL_AudioDeviceID {
        ++machine.opens;
        if (!machine.deviceOpens) {
            *whyNot = "no soundcards found";
            return 0;
        }
        *obtained = wanted;
        machine.opened = wanted;
        return kDevice;
    },
    [](SDL_AudioDeviceID) {},
    [] { return machine.heldBack; },
};

class SoundOutputTest : public testing::Test {
protected:
    void SetUp() override { machine = FakeMachine{}; }
    void TearDown() override { SDL_Quit(); }  // what SDL keeps of its errors for the locks on the fake device

    // What the device's callback puts out over the next `seconds`.
    static std::vector<float> deviceOutput(double seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * machine.opened.freq));
        machine.opened.callback(machine.opened.userdata, reinterpret_cast<Uint8*>(samples.data()),
                                static_cast<int>(samples.size() * sizeof(float)));
        return samples;
    }

    std::vector<std::string> said_;
    SoundOutput output_{[this](const std::string& why) { said_.push_back(why); }, kFake};
};

Tone toneAt(double start_s) { return Tone{.start_s = start_s, .frequency_hz = 440, .duration_units = 20}; }

std::size_t soundingSamples(const std::vector<float>& samples) {
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](float v) { return v != 0.0F; }));
}

TEST_F(SoundOutputTest, WithoutADeviceSdlsAudioIsStoppedAndTheProgramSaysSoOnce) {
    output_.start(1.0);
    EXPECT_EQ(machine.opens, 1);
    EXPECT_FALSE(machine.running) << "SDL's audio left started with no device to play on";
    EXPECT_FALSE(output_.hasDevice());
    EXPECT_EQ(said_, std::vector<std::string>{"no soundcards found"});

    // Tones keep coming for a minute: looked for again now and then, each time stopped again, never
    // said again.
    for (double t = 1.0; t < 61.0; t += 0.1) output_.play(toneAt(t), t);
    EXPECT_GE(machine.opens, 2);
    EXPECT_LE(machine.opens, 12);  // at 1, 6, 11 … 56 s at most
    EXPECT_FALSE(machine.running);
    EXPECT_EQ(machine.stops, machine.starts);
    EXPECT_EQ(said_.size(), 1U);
}

TEST_F(SoundOutputTest, LooksAgainOnlyAsAToneIsDueAndNotMoreOftenThanTheInterval) {
    constexpr double kAgain = SoundOutput::kLookAgainAfter_s;
    output_.start(0.0);
    ASSERT_EQ(machine.starts, 1);
    // The program waiting, however long, with nothing to sound: no look.
    for (double t = 0.0; t < 3 * kAgain; t += 0.25) output_.rest(t);
    EXPECT_EQ(machine.starts, 1);
    // A tone due a moment before the interval has passed since the last look, then one after it.
    output_.play(toneAt(kAgain - 0.01), kAgain - 0.01);
    EXPECT_EQ(machine.starts, 1);
    output_.play(toneAt(3 * kAgain), 3 * kAgain);
    EXPECT_EQ(machine.starts, 2);
    // Counted from that look, not from the first.
    output_.play(toneAt(4 * kAgain - 0.01), 4 * kAgain - 0.01);
    EXPECT_EQ(machine.starts, 2);
    output_.play(toneAt(4 * kAgain), 4 * kAgain);
    EXPECT_EQ(machine.starts, 3);
    EXPECT_EQ(machine.stops, 3);
}

TEST_F(SoundOutputTest, ADeviceThatTurnsUpLaterPlaysTheNextTone) {
    output_.start(0.0);
    ASSERT_FALSE(output_.hasDevice());
    machine.deviceOpens = true;  // headphones plugged in
    output_.play(toneAt(1.0), 1.0);
    EXPECT_FALSE(output_.hasDevice()) << "looked for again before the interval";
    const double later = SoundOutput::kLookAgainAfter_s + 1.0;
    output_.play(toneAt(later), later);
    ASSERT_TRUE(output_.hasDevice());
    EXPECT_TRUE(machine.running);
    EXPECT_EQ(machine.stops, 1);
    const std::vector<float> samples = deviceOutput(0.2);
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](float v) { return v != 0.0F; }))
        << "the tone did not reach the device";
    EXPECT_EQ(said_.size(), 1U);  // said when there was none, and no more
}

TEST_F(SoundOutputTest, WithADeviceTheFirstLookIsTheOnlyOne) {
    machine.deviceOpens = true;
    output_.start(0.0);
    output_.start(1.0);
    output_.play(toneAt(2.0), 2.0);
    EXPECT_EQ(machine.starts, 1);
    EXPECT_TRUE(machine.running);
    EXPECT_TRUE(said_.empty());
}

TEST_F(SoundOutputTest, WithoutAnAudioDriverNothingIsLeftToStop) {
    machine.driverStarts = false;
    output_.start(0.0);
    EXPECT_EQ(machine.opens, 0);
    EXPECT_EQ(machine.stops, 0);
    EXPECT_EQ(said_, std::vector<std::string>{"no audio driver"});
    output_.play(toneAt(SoundOutput::kLookAgainAfter_s), SoundOutput::kLookAgainAfter_s);
    EXPECT_EQ(machine.starts, 2);
    EXPECT_EQ(said_.size(), 1U);
}

// A page's audio before the page is touched: the device is open but asks for nothing. The tones due
// then are not kept to come out later on top of the next ones: the first tone after the output runs
// is the only one heard, at its time.
TEST_F(SoundOutputTest, TonesDueWhileTheSystemHoldsTheOutputBackAreLeftSilent) {
    machine.deviceOpens = true;
    output_.start(0.0);
    const std::size_t oneTone = static_cast<std::size_t>(toneAt(0).end_s() * machine.opened.freq);

    machine.heldBack = true;
    for (double t = 1.0; t < 1.5; t += 0.1) output_.play(toneAt(t), t);
    machine.heldBack = false;  // touched: the output runs from here
    output_.play(toneAt(2.0), 2.0);
    const std::vector<float> heard = deviceOutput(0.5);
    EXPECT_NEAR(static_cast<double>(soundingSamples(heard)), static_cast<double>(oneTone), oneTone * 0.05);
    // At its time: after the output's lead, not after the tones held back.
    const auto first = std::find_if(heard.begin(), heard.end(), [](float v) { return v != 0.0F; }) - heard.begin();
    EXPECT_LT(first, machine.opened.freq / 10);

    // Held back again with a tone waiting on the output (given but not yet asked for): that one goes too.
    output_.play(toneAt(3.0), 3.0);
    machine.heldBack = true;
    output_.play(toneAt(3.1), 3.1);
    EXPECT_EQ(soundingSamples(deviceOutput(0.5)), 0U);
    EXPECT_TRUE(said_.empty()) << "a page not yet touched is not a machine without sound";
}

}  // namespace
