// The machine's poll points and waits on the simulated backend: presenting, refresh waits, sounds
// one after another, and the two ways a program run ends.
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sim/sim_backend.h"
#include "tests/support/end_status_of.h"
#include "tests/support/sim_machine.h"

namespace {

using MachineFixture = testing_support::SimMachineTest;
using testing_support::endStatusOf;

TEST_F(MachineFixture, DrawingBetweenPollsIsPresentedAtMostOncePerRefresh) {
    // 1000 polls of 1 ms with a pixel drawn before each: one second of virtual time.
    for (int i = 0; i < 1000; ++i) {
        platform::Putpixel(i % 640, 0, 15);
        machine.poll(platform::PollKind::Clock);
    }
    EXPECT_GE(backend.presents(), 55u);
    EXPECT_LE(backend.presents(), 61u);
}

TEST_F(MachineFixture, AnUnchangedImageIsNotPresentedAgain) {
    machine.poll(platform::PollKind::Clock);
    const auto first = backend.presents();
    for (int i = 0; i < 500; ++i) machine.poll(platform::PollKind::KeyboardEmpty);
    EXPECT_EQ(backend.presents(), first);
    platform::Setpalette(3, 10, 10, 10);  // a palette write changes what is seen
    machine.waitUntil(backend.now_s() + 0.1);
    EXPECT_EQ(backend.presents(), first + 1);
}

TEST_F(MachineFixture, RefreshWaitEndsOnTheNextSixtiethOfASecond) {
    machine.waitUntil(0.0101);
    platform::Waitrefresh();
    EXPECT_NEAR(backend.now_s(), 1.0 / 60, 1e-12);
    platform::Waitrefresh();
    EXPECT_NEAR(backend.now_s(), 2.0 / 60, 1e-12);
}

TEST_F(MachineFixture, EachSoundStartsWhenTheOneBeforeHasEnded) {
    machine.startSound(440, 22);
    const double afterFirst = backend.now_s();
    machine.startSound(880, 11);
    ASSERT_EQ(backend.tones().size(), 2u);
    EXPECT_EQ(afterFirst, 0.0);  // starting a sound does not wait for it
    EXPECT_DOUBLE_EQ(backend.tones()[1].start_s, backend.tones()[0].end_s());
    EXPECT_DOUBLE_EQ(backend.now_s(), backend.tones()[0].end_s());
}

TEST_F(MachineFixture, EndprogramUnwindsWithItsStatusAndClosesTheFile) {
    platform::Openappend("log.txt");
    EXPECT_EQ(endStatusOf([] { platform::Endprogram(); }), platform::kExitNormal);
    EXPECT_FALSE(machine.files.isOpen());
}

TEST_F(MachineFixture, FatalStopPrintsEachLineOfItsMessageAndEndsWithStatus1) {
    EXPECT_EQ(endStatusOf([] { platform::Fatalstop("File not found\ntest4.TXT"); }), platform::kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"File not found", "test4.TXT"}));
    EXPECT_EQ(machine.console.row(), 2);
}

}  // namespace
