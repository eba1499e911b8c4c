// The sound device while nothing sounds: closed once everything has sounded, so a waiting program
// pays for no audio thread, and opened again for the next tone; a recording device stays open, its
// silences being part of the recording.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/sdl/window_fixture.h"

namespace {

using sdltest::WindowTest;

TEST_F(WindowTest, SoundDeviceClosesWhileAllIsQuietAndOpensForTheNextTone) {
    open();  // SDL's silent device, whose thread runs as a sound card's does
    ASSERT_TRUE(backend_->hasSound());
    for (int round = 0; round < 2; ++round) {
        platform::Playtone(440, 2);
        EXPECT_TRUE(backend_->soundDeviceOpen()) << "round " << round;
        pollFor(5.0, [&] { return !backend_->soundDeviceOpen(); });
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
    pollFor(1.5);  // three times the quiet after which a sound card's device closes
    EXPECT_TRUE(backend_->soundDeviceOpen());
    TearDown();
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    std::filesystem::remove(capture, ignored);
}

}  // namespace
