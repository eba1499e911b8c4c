// The sound device while nothing sounds: closed once everything has sounded, so a waiting program
// pays for no audio thread, and opened again for the next tone; a recording device stays open, its
// silences being part of the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/speaker.h"
#include "tests/sdl/sound_capture.h"
#include "tests/sdl/window_fixture.h"

namespace {

using sdltest::WindowTest;

TEST_F(WindowTest, SoundDeviceClosesWhileAllIsQuietAndOpensForTheNextTone) {
    open();  // SDL's silent device, whose thread runs as a sound card's does
    ASSERT_TRUE(backend_->hasSound());
    for (int round = 0; round < 2; ++round) {
        platform::Playtone(440, 2);
        EXPECT_TRUE(backend_->soundDeviceOpen()) << "round " << round;
        pollUntil([&] { return !backend_->soundDeviceOpen(); });
        EXPECT_FALSE(backend_->soundDeviceOpen()) << "round " << round;
    }
    EXPECT_TRUE(backend_->hasSound());  // closed for the quiet, not lost
}

TEST_F(WindowTest, RecordingSoundDeviceStaysOpen) {
    const auto capture = std::filesystem::temp_directory_path() / ("belemchek-quiet-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    open();
    ASSERT_TRUE(backend_->hasSound());
    platform::Playtone(440, 2);
    // Until the recording holds the tone and three times the quiet after which a sound card's device
    // closes: counted in the samples written, as the output may lag behind the program's clock.
    const auto reach = static_cast<std::ptrdiff_t>(
        (2 * platform::kTickSeconds + 3 * platform::sdl::Audio::kQuietBeforeClosing_s) * sdltest::kCaptureRate_hz);
    const bool recorded = pollUntil([&] {
        const std::vector<float> samples = sdltest::readFloatSamples(capture);
        const auto sounding = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0F; });
        return sounding != samples.end() && samples.end() - sounding >= reach;
    });
    EXPECT_TRUE(recorded) << "the recording did not come to hold the tone and the quiet after it";
    EXPECT_TRUE(backend_->soundDeviceOpen());
    TearDown();
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    std::filesystem::remove(capture, ignored);
}

}  // namespace
