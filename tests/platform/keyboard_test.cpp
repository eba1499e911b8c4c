// The BIOS key buffer: first in first out, 15 keys deep, a key arriving at a full buffer is lost.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/keycodes.h"

namespace platform {
namespace {

KeyPair letter(int i) { return {static_cast<std::uint8_t>(0x10 + i), static_cast<std::uint8_t>('a' + i)}; }

TEST(Keyboard, KeysComeOutInTheOrderTheyWentIn) {
    Keyboard keyboard;
    EXPECT_TRUE(keyboard.empty());
    EXPECT_FALSE(keyboard.take().has_value());
    EXPECT_FALSE(keyboard.peek().has_value());

    keyboard.press(keys::kUp);
    keyboard.store(keys::kEnter);
    ASSERT_EQ(keyboard.size(), 2U);
    EXPECT_EQ(keyboard.peek(), keys::kUp);
    EXPECT_EQ(keyboard.size(), 2U) << "peek leaves the key in the buffer";
    EXPECT_EQ(keyboard.take(), keys::kUp);
    EXPECT_EQ(keyboard.take(), keys::kEnter);
    EXPECT_TRUE(keyboard.empty());
}

TEST(Keyboard, AFullBufferDropsTheNewKeyAndKeepsTheOldOnes) {
    Keyboard keyboard;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard.press(letter(i))) << i;
    EXPECT_FALSE(keyboard.press(letter(15)));
    EXPECT_FALSE(keyboard.store(letter(16))) << "function 05h reports a full buffer";
    EXPECT_EQ(keyboard.size(), Keyboard::kCapacity);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keyboard.take(), letter(i)) << i;
    EXPECT_FALSE(keyboard.take().has_value());
}

TEST(Keyboard, OrderHoldsWhenTheRingWrapsAround) {
    Keyboard keyboard;
    int next_in = 0;
    int next_out = 0;
    // Fill and drain in uneven steps so that head and tail pass the end of the ring many times.
    for (int round = 0; round < 20; ++round) {
        while (keyboard.size() < Keyboard::kCapacity) ASSERT_TRUE(keyboard.press(letter(next_in++ % 20)));
        for (int k = 0; k < 4 + round % 7; ++k) ASSERT_EQ(keyboard.take(), letter(next_out++ % 20));
    }
    while (!keyboard.empty()) ASSERT_EQ(keyboard.take(), letter(next_out++ % 20));
    EXPECT_EQ(next_in, next_out);
}

TEST(Keyboard, ClearEmptiesTheBufferAndItFillsAgain) {
    Keyboard keyboard;
    for (int i = 0; i < 7; ++i) keyboard.press(letter(i));
    keyboard.take();
    keyboard.clear();
    EXPECT_TRUE(keyboard.empty());
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard.press(letter(i)));
    EXPECT_EQ(keyboard.take(), letter(0));
}

}  // namespace
}  // namespace platform
