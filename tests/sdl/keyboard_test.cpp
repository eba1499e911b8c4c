// Keys pressed on the virtual display's keyboard, as they reach the BIOS key buffer: keys without
// characters as their pairs, typed text through the keyboard layout into the Tatar code page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/keycodes.h"
#include "tests/sdl/window_fixture.h"

namespace {

using platform::KeyPair;
namespace keys = platform::keys;
using sdltest::WindowTest;

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open();
        display_->pointAt(window_, 640, 480);
        pollFor(0.2);
        machine_->keyboard.clear();
    }
    // Presses keys with xdotool (names as xdotool takes them) and collects what the buffer receives.
    std::vector<KeyPair> press(const std::vector<std::string>& keys) {
        std::vector<std::string> args{"key", "--delay", "20"};
        args.insert(args.end(), keys.begin(), keys.end());
        display_->xdotool(args);
        return collect();
    }
    // Everything the buffer receives up to F5, which the test presses last: events keep their order,
    // so once F5 has come every key before it has, and a key that should not have come is there.
    std::vector<KeyPair> collect() {
        display_->xdotool({"key", "F5"});
        std::vector<KeyPair> got;
        const bool ended = pollUntil([&] {
            while (auto k = machine_->keyboard.take()) got.push_back(*k);
            return !got.empty() && got.back() == kLastKey;
        });
        EXPECT_TRUE(ended) << "F5 did not come";
        if (ended) got.pop_back();
        return got;
    }
    static constexpr KeyPair kLastKey = keys::functionKey(5);
};

std::vector<KeyPair> typed(std::initializer_list<unsigned> codes) {
    std::vector<KeyPair> pairs;
    for (const unsigned c : codes) pairs.push_back({0, static_cast<std::uint8_t>(c)});
    return pairs;
}

TEST_F(KeyboardTest, KeysWithoutCharactersArriveAsScanCodeAndCharacter) {
    // In two goes: the BIOS buffer holds 15 keys and drops what comes beyond, as it should.
    const std::vector<KeyPair> first = {keys::kEnter, keys::kEsc,  keys::kBackspace, keys::kTab,  keys::kUp,
                                        keys::kDown,  keys::kLeft, keys::kRight,     keys::kHome, keys::kEnd};
    EXPECT_EQ(press({"Return", "Escape", "BackSpace", "Tab", "Up", "Down", "Left", "Right", "Home", "End"}), first);
    const std::vector<KeyPair> second = {keys::kPgUp, keys::kPgDn, keys::kIns, keys::kDel,
                                         keys::functionKey(1), keys::functionKey(10), keys::functionKey(12),
                                         keys::ctrlLetter('M'), keys::ctrlLetter('A')};
    EXPECT_EQ(press({"Prior", "Next", "Insert", "Delete", "F1", "F10", "F12", "ctrl+m", "ctrl+a"}), second);
}

TEST_F(KeyboardTest, KeysBeyondAFullBufferAreDropped) {
    // 20 keys while the program does not read the buffer. Then the pointer moves: xdotool ends only
    // once the display has taken all it sent, and events keep their order, so once the mouse has
    // moved every key has been delivered.
    display_->xdotool({"type", "--delay", "10", "abcdefghijklmnopqrst"});
    display_->xdotool({"mousemove", "--window", window_, "100", "100"});
    ASSERT_TRUE(pollUntil([&] { return machine_->mouse.x() == 50 && machine_->mouse.y() == 50; }));
    std::vector<KeyPair> got;
    while (auto k = machine_->keyboard.take()) got.push_back(*k);
    EXPECT_EQ(got, typed({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'}));
}

TEST_F(KeyboardTest, TypedTextArrivesAsItsCodePageCodes) {
    display_->xdotool({"type", "--delay", "20", "Az 7"});
    EXPECT_EQ(collect(), typed({'A', 'z', ' ', '7'}));
}

TEST_F(KeyboardTest, CyrillicAndTatarLettersTypeThroughTheTatarLayout) {
    display_->setKeyboardLayout("ru", "tt");
    // SDL has read the new layout once its H key gives the Cyrillic letter.
    ASSERT_TRUE(pollUntil([] { return SDL_GetKeyFromScancode(SDL_SCANCODE_H) == 0x0440; }));
    // The keys are named by where they sit (their key codes), as a pupil presses them: on the Tatar
    // layout the US keys H, J, O, ], ;, M, Shift+W and Shift+O give р, о, ә, ү, ң, җ, Ө and Ә.
    const std::vector<KeyPair> got =
        press({"43", "44", "32", "35", "47", "58", "shift+25", "shift+32"});
    EXPECT_EQ(got, typed({0xE0, 0xAE, 0xF8, 0xFA, 0xFC, 0xFB, 0xF9, 0xF2}));
}

TEST_F(KeyboardTest, FullScreenKeysNeverReachTheBuffer) {
    EXPECT_EQ(press({"F11", "F11", "alt+Return", "alt+Return", "x"}), typed({'x'}));
}

TEST_F(KeyboardTest, HeldKeyRepeats) {
    display_->xdotool({"keydown", "Down"});
    std::vector<KeyPair> got;
    const bool repeated = pollUntil([&] {
        while (auto k = machine_->keyboard.take()) got.push_back(*k);
        return got.size() >= 3;
    });
    display_->xdotool({"keyup", "Down"});
    const std::vector<KeyPair> after = collect();  // the repeats before the release, and nothing for it
    ASSERT_TRUE(repeated) << "the key did not repeat";
    got.insert(got.end(), after.begin(), after.end());
    for (const KeyPair& k : got) EXPECT_EQ(k, keys::kDown);
}

}  // namespace
