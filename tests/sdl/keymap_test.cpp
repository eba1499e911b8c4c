// Keys and typed text to the BIOS buffer's pairs: what reaches the program from today's keyboards.
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::KeyPair;
using platform::sdl::KeyModifiers;
using platform::sdl::pairForKeyDown;
using platform::sdl::pairsForText;
using platform::sdl::togglesFullscreen;
namespace hid = platform::sdl::hid;

struct KeyCase {
    const char* name;
    int usage;
    KeyModifiers modifiers;
    KeyPair expected;
};

// The pairs the program's loops look for: Enter 13, Esc 27, Backspace 8, up 72, down 80, and the
// rest of the keys without characters as the BIOS stores them.
TEST(KeyDown, KeysWithoutTextGiveTheBiosPairs) {
    const KeyModifiers none{};
    const KeyModifiers shift{.shift = true};
    const KeyCase cases[] = {
        {"Enter", hid::kEnter, none, {0x1C, 13}},
        {"keypad Enter", hid::kKeypadEnter, none, {0xE0, 13}},
        {"Esc", hid::kEscape, none, {0x01, 27}},
        {"Backspace", hid::kBackspace, none, {0x0E, 8}},
        {"Tab", hid::kTab, none, {0x0F, 9}},
        {"Shift+Tab", hid::kTab, shift, {0x0F, 0}},
        {"Up", hid::kUp, none, {0x48, 0}},
        {"Down", hid::kDown, none, {0x50, 0}},
        {"Left", hid::kLeft, none, {0x4B, 0}},
        {"Right", hid::kRight, none, {0x4D, 0}},
        {"Home", hid::kHome, none, {0x47, 0}},
        {"End", hid::kEnd, none, {0x4F, 0}},
        {"PgUp", hid::kPageUp, none, {0x49, 0}},
        {"PgDn", hid::kPageDown, none, {0x51, 0}},
        {"Ins", hid::kInsert, none, {0x52, 0}},
        {"Del", hid::kDelete, none, {0x53, 0}},
        {"F1", hid::kF1, none, {0x3B, 0}},
        {"F10", hid::kF10, none, {0x44, 0}},
        {"F12", hid::kF12, none, {0x86, 0}},
        {"keypad 8 without Num Lock", hid::kKeypad1 + 7, none, {0x48, 0}},
        {"keypad 1 without Num Lock", hid::kKeypad1, none, {0x4F, 0}},
        {"keypad 5 without Num Lock", hid::kKeypad1 + 4, none, {0x4C, 0}},
        {"keypad 0 without Num Lock", hid::kKeypad0, none, {0x52, 0}},
        {"keypad point without Num Lock", hid::kKeypadPeriod, none, {0x53, 0}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(pairForKeyDown(c.usage, 0, c.modifiers), c.expected) << c.name;
    }
}

TEST(KeyDown, KeysThatTypeLeaveTheirCharacterToTheText) {
    // Letters, digits, the space and the keypad with Num Lock come as text; their key press adds nothing.
    EXPECT_EQ(pairForKeyDown(hid::kA, U'a', {}), std::nullopt);
    EXPECT_EQ(pairForKeyDown(hid::kA + 5, U'а', {}), std::nullopt);  // a Cyrillic layout's letter
    EXPECT_EQ(pairForKeyDown(hid::kSpace, U' ', {}), std::nullopt);
    EXPECT_EQ(pairForKeyDown(hid::kKeypad1 + 7, U'8', {.numLock = true}), std::nullopt);
    EXPECT_EQ(pairForKeyDown(hid::kA, U'a', {.shift = true}), std::nullopt);
}

TEST(KeyDown, CtrlWithALetterGivesItsControlCode) {
    const KeyModifiers ctrl{.ctrl = true};
    // Ctrl+M is Enter's code 13, with the M key's scan code.
    EXPECT_EQ(pairForKeyDown(hid::kA + ('m' - 'a'), U'm', ctrl), (KeyPair{0x32, 13}));
    EXPECT_EQ(pairForKeyDown(hid::kA, U'a', ctrl), (KeyPair{0x1E, 1}));
    EXPECT_EQ(pairForKeyDown(hid::kZ, U'z', ctrl), (KeyPair{0x2C, 26}));
    EXPECT_EQ(pairForKeyDown(hid::kA + ('h' - 'a'), U'h', ctrl), (KeyPair{0x23, 8}));
    // On a Cyrillic layout the key's place on the US layout decides: the key of "ь" is M there.
    EXPECT_EQ(pairForKeyDown(hid::kA + ('m' - 'a'), U'ь', ctrl), (KeyPair{0x32, 13}));
    // On a layout with letters elsewhere the letter shown decides: AZERTY has A on the Q key.
    EXPECT_EQ(pairForKeyDown(hid::kA + ('q' - 'a'), U'a', ctrl), (KeyPair{0x1E, 1}));
    // Ctrl together with Alt is AltGr on some systems, which types a character of the layout.
    EXPECT_EQ(pairForKeyDown(hid::kA + ('q' - 'a'), U'q', {.ctrl = true, .alt = true}), std::nullopt);
}

TEST(KeyDown, FullScreenSwitchesNeverReachTheProgram) {
    EXPECT_TRUE(togglesFullscreen(hid::kF11, {}));
    EXPECT_TRUE(togglesFullscreen(hid::kF11, {.shift = true}));
    EXPECT_TRUE(togglesFullscreen(hid::kEnter, {.alt = true}));
    EXPECT_TRUE(togglesFullscreen(hid::kKeypadEnter, {.alt = true}));
    EXPECT_FALSE(togglesFullscreen(hid::kEnter, {}));
    EXPECT_FALSE(togglesFullscreen(hid::kEnter, {.ctrl = true, .alt = true}));
    EXPECT_FALSE(togglesFullscreen(hid::kF12, {}));
    EXPECT_EQ(pairForKeyDown(hid::kF11, 0, {}), std::nullopt);
}

std::vector<KeyPair> codes(std::initializer_list<unsigned> characters) {
    std::vector<KeyPair> pairs;
    for (const unsigned c : characters) pairs.push_back({0, static_cast<std::uint8_t>(c)});
    return pairs;
}

TEST(TypedText, LettersOfEveryLayoutBecomeTheirCodePageCodes) {
    EXPECT_EQ(pairsForText("Az"), codes({'A', 'z'}));
    EXPECT_EQ(pairsForText(" "), codes({' '}));
    // Russian letters: А 80h, я EFh; р is E0h and comes with scan code 0, which the program reads as
    // the letter and not as a grey key.
    EXPECT_EQ(pairsForText("Ая"), codes({0x80, 0xEF}));
    EXPECT_EQ(pairsForText("р"), codes({0xE0}));
    // Tatar letters: Ә F2h, ә F8h, ө F9h, ү FAh, җ FBh, ң FCh, һ FDh.
    EXPECT_EQ(pairsForText("Әәөүҗңһ"), codes({0xF2, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD}));
}

TEST(TypedText, UpperCaseTatarLettersTheCodePageLacksTypeAsLowerCase) {
    EXPECT_EQ(pairsForText("ӨҮҖҢҺ"), codes({0xF9, 0xFA, 0xFB, 0xFC, 0xFD}));
}

TEST(TypedText, CharactersWithoutACodeAndControlsAreDropped) {
    EXPECT_EQ(pairsForText("a€b"), codes({'a', 'b'}));  // the euro sign has no code
    EXPECT_EQ(pairsForText("\x01\t\x7F"), codes({}));
    EXPECT_EQ(pairsForText("a\xD0"), codes({'a'}));  // cut-off UTF-8 at the end
}

}  // namespace
