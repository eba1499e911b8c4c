// Keys and typed text to the BIOS buffer's pairs: what reaches the program from today's keyboards.
// Which pair each named key gets is checked against the scripts' key names (key_agreement_test);
// here, what the program makes of the keys and how the keys relate to one another.
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/keycodes.h"

namespace {

using platform::KeyPair;
using platform::sdl::KeyModifiers;
using platform::sdl::pairForKeyDown;
using platform::sdl::pairsForText;
using platform::sdl::togglesFullscreen;
namespace hid = platform::sdl::hid;
namespace keys = platform::keys;

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{.ctrl = true};

int letterUsage(char letter) { return hid::kA + keys::letterIndex(letter); }
int keypadUsage(int digit) { return digit == 0 ? hid::kKeypad0 : hid::kKeypad1 + (digit - 1); }

// The key code the program's loops compute from a key: its character, or the scan code of a key
// without one.
int keyCodeOf(const std::optional<KeyPair>& key) {
    if (!key) return -1;
    return key->character != 0 ? key->character : key->scan;
}

TEST(KeyDown, TheKeysTheProgramActsOnGiveItsKeyCodes) {
    // The old program's codes: Enter 13, Esc 27, Backspace 8, up arrow 72, down arrow 80.
    struct Case {
        const char* name;
        int usage;
        char32_t symbol;
        KeyModifiers modifiers;
        int keyCode;
    };
    const Case cases[] = {
        {"Enter", hid::kEnter, U'\r', kNone, 13},
        {"keypad Enter", hid::kKeypadEnter, U'\r', kNone, 13},
        {"Ctrl+M", letterUsage('m'), U'm', kCtrl, 13},
        {"Esc", hid::kEscape, U'\x1b', kNone, 27},
        {"Backspace", hid::kBackspace, U'\b', kNone, 8},
        {"Ctrl+H", letterUsage('h'), U'h', kCtrl, 8},
        {"Up", hid::kUp, 0, kNone, 72},
        {"keypad 8 without Num Lock", keypadUsage(8), 0, kNone, 72},
        {"Down", hid::kDown, 0, kNone, 80},
        {"keypad 2 without Num Lock", keypadUsage(2), 0, kNone, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCodeOf(pairForKeyDown(c.usage, c.symbol, c.modifiers)), c.keyCode) << c.name;
    }
    // The arrows have no character, so that no typed character can pass for them.
    EXPECT_EQ(pairForKeyDown(hid::kUp, 0, kNone)->character, 0);
    EXPECT_EQ(pairForKeyDown(hid::kDown, 0, kNone)->character, 0);
}

TEST(KeyDown, TheKeypadWithoutNumLockIsTheGreyBlock) {
    struct Case {
        int digit;
        int greyUsage;
    };
    const Case cases[] = {
        {7, hid::kHome}, {8, hid::kUp},   {9, hid::kPageUp},   {4, hid::kLeft}, {6, hid::kRight},
        {1, hid::kEnd},  {2, hid::kDown}, {3, hid::kPageDown}, {0, hid::kInsert},
    };
    for (const Case& c : cases) {
        const auto grey = pairForKeyDown(c.greyUsage, 0, kNone);
        ASSERT_TRUE(grey) << "the grey key of keypad " << c.digit;
        EXPECT_EQ(grey->character, 0) << "the grey key of keypad " << c.digit;
        EXPECT_EQ(pairForKeyDown(keypadUsage(c.digit), 0, kNone), grey) << "keypad " << c.digit;
        // With Num Lock the key types its digit, which comes as text.
        EXPECT_EQ(pairForKeyDown(keypadUsage(c.digit), U'0' + c.digit, {.numLock = true}), std::nullopt);
    }
    EXPECT_EQ(pairForKeyDown(hid::kKeypadPeriod, 0, kNone), pairForKeyDown(hid::kDelete, 0, kNone));
    EXPECT_EQ(pairForKeyDown(hid::kKeypadPeriod, U'.', {.numLock = true}), std::nullopt);

    // Keypad 5 has no grey key of its own: a key without a character that is none of the others.
    const auto five = pairForKeyDown(keypadUsage(5), 0, kNone);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->character, 0);
    for (const Case& c : cases) EXPECT_NE(five, pairForKeyDown(c.greyUsage, 0, kNone)) << "keypad " << c.digit;
}

TEST(KeyDown, ShiftCtrlAndAltLeaveKeysWithoutTextAloneButTab) {
    // (Alt+Enter never gets here: the window takes it for the full-screen switch.)
    const int usages[] = {hid::kEnter,  hid::kEscape, hid::kBackspace, hid::kUp,     hid::kDown,     hid::kLeft,
                          hid::kRight,  hid::kHome,   hid::kEnd,       hid::kPageUp, hid::kPageDown, hid::kInsert,
                          hid::kDelete, hid::kF1,     hid::kF10,       hid::kF12};
    const KeyModifiers modifiers[] = {{.shift = true}, {.ctrl = true}, {.alt = true}, {.numLock = true}};
    for (const int usage : usages) {
        const auto plain = pairForKeyDown(usage, 0, kNone);
        ASSERT_TRUE(plain) << "usage " << usage;
        for (const KeyModifiers& m : modifiers) EXPECT_EQ(pairForKeyDown(usage, 0, m), plain) << "usage " << usage;
    }
    // Shift+Tab is the back tab: Tab's key without its character.
    const auto tab = pairForKeyDown(hid::kTab, U'\t', kNone);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->character, '\t');
    EXPECT_EQ(pairForKeyDown(hid::kTab, U'\t', {.shift = true}), (KeyPair{tab->scan, 0}));
}

TEST(KeyDown, KeypadEnterIsEnterFromTheEnhancedKeyboard) {
    const auto enter = pairForKeyDown(hid::kEnter, U'\r', kNone);
    const auto keypadEnter = pairForKeyDown(hid::kKeypadEnter, U'\r', kNone);
    ASSERT_TRUE(enter && keypadEnter);
    EXPECT_EQ(keypadEnter->character, enter->character);
    EXPECT_EQ(keypadEnter->scan, keys::scan::kKeypadEnter) << "the extended read's scan code for it";
}

TEST(KeyDown, FunctionKeysHaveNoCharacterAndF1ToF10FollowOneAnother) {
    const auto f1 = pairForKeyDown(hid::kF1, 0, kNone);
    ASSERT_TRUE(f1);
    std::set<int> scans;
    for (int n = 1; n <= 10; ++n) {
        const auto key = pairForKeyDown(hid::kF1 + (n - 1), 0, kNone);
        EXPECT_EQ(key, (KeyPair{static_cast<std::uint8_t>(f1->scan + n - 1), 0})) << "F" << n;
        scans.insert(key ? key->scan : -1);
    }
    const auto f12 = pairForKeyDown(hid::kF12, 0, kNone);
    ASSERT_TRUE(f12);
    EXPECT_EQ(f12->character, 0);
    EXPECT_FALSE(scans.contains(f12->scan)) << "F12 has a code of its own";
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
    // Ctrl+A is 1 and Ctrl+Z 26, each with its letter key's scan code; Ctrl+M is Enter's character.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto key = pairForKeyDown(letterUsage(letter), static_cast<char32_t>(letter), kCtrl);
        EXPECT_EQ(key, (KeyPair{keys::letterKey(letter).scan, static_cast<std::uint8_t>(letter - 'a' + 1)}))
            << "Ctrl+" << letter;
    }
    EXPECT_EQ(pairForKeyDown(letterUsage('m'), U'm', kCtrl)->character,
              pairForKeyDown(hid::kEnter, U'\r', kNone)->character);
    // On a Cyrillic layout the key's place on the US layout decides: the key of "ь" is M there.
    EXPECT_EQ(pairForKeyDown(letterUsage('m'), U'ь', kCtrl), pairForKeyDown(letterUsage('m'), U'm', kCtrl));
    // On a layout with letters elsewhere the letter shown decides: AZERTY has A on the Q key.
    EXPECT_EQ(pairForKeyDown(letterUsage('q'), U'a', kCtrl), pairForKeyDown(letterUsage('a'), U'a', kCtrl));
    EXPECT_EQ(pairForKeyDown(letterUsage('q'), U'A', kCtrl), pairForKeyDown(letterUsage('a'), U'a', kCtrl));
    // Ctrl together with Alt is AltGr on some systems, which types a character of the layout.
    EXPECT_EQ(pairForKeyDown(letterUsage('q'), U'q', {.ctrl = true, .alt = true}), std::nullopt);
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

TEST(TypedText, MalformedUtf8TypesNothingAndTheTextAfterItStillComes) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    const Case cases[] = {
        {"an overlong zero", "\xC0\x80"},
        {"an overlong colon", "\xE0\x80\xBA"},
        {"a surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"a letter cut by the next one", "\xD3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pairsForText(std::string("a") + c.bytes + "b"), codes({'a', 'b'}));
    }
}

}  // namespace
