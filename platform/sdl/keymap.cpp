// Key presses and typed text to the BIOS keyboard buffer's pairs.
#include "platform/sdl/keymap.h"

#include <array>

#include "platform/text/codepage.h"
#include "platform/keycodes.h"
#include "platform/text/textencoding.h"

namespace platform::sdl {

namespace {

// Keypad 1 to 9 without Num Lock: End, Down, PgDn, Left, (5), Right, Home, Up, PgUp.
constexpr std::array<KeyPair, 9> kKeypadKeys = {keys::kEnd,   keys::kDown, keys::kPgDn, keys::kLeft, keys::kKeypad5,
                                                keys::kRight, keys::kHome, keys::kUp,   keys::kPgUp};

std::optional<KeyPair> greyKey(int usage) {
    switch (usage) {
        case hid::kUp: return keys::kUp;
        case hid::kDown: return keys::kDown;
        case hid::kLeft: return keys::kLeft;
        case hid::kRight: return keys::kRight;
        case hid::kHome: return keys::kHome;
        case hid::kEnd: return keys::kEnd;
        case hid::kPageUp: return keys::kPgUp;
        case hid::kPageDown: return keys::kPgDn;
        case hid::kInsert: return keys::kIns;
        case hid::kDelete: return keys::kDel;
        default: return std::nullopt;
    }
}

std::optional<KeyPair> keypadKey(int usage, bool numLock) {
    // With Num Lock the keypad types digits and the point, which come as text.
    if (numLock) return std::nullopt;
    if (usage >= hid::kKeypad1 && usage <= hid::kKeypad9) {
        return kKeypadKeys[static_cast<std::size_t>(usage - hid::kKeypad1)];
    }
    if (usage == hid::kKeypad0) return keys::kIns;
    if (usage == hid::kKeypadPeriod) return keys::kDel;
    return std::nullopt;
}

std::optional<KeyPair> functionKey(int usage) {
    // F11 is the full-screen switch and never gets here.
    if (usage >= hid::kF1 && usage <= hid::kF10) {
        return keys::functionKey(1 + (usage - hid::kF1));
    }
    if (usage == hid::kF12) return keys::functionKey(12);
    return std::nullopt;
}

// The letter a Ctrl combination means: the one the layout shows on a Latin layout, else the letter
// at that place of the US layout, which is where the BIOS's own tables look.
std::optional<int> controlLetter(int usage, char32_t symbol) {
    if (symbol >= U'a' && symbol <= U'z') return static_cast<int>(symbol - U'a');
    if (symbol >= U'A' && symbol <= U'Z') return static_cast<int>(symbol - U'A');
    if (usage >= hid::kA && usage <= hid::kZ) return usage - hid::kA;
    return std::nullopt;
}

}  // namespace

std::optional<KeyPair> pairForKeyDown(int usage, char32_t symbol, KeyModifiers modifiers) {
    switch (usage) {
        case hid::kEnter: return keys::kEnter;
        case hid::kKeypadEnter: return keys::kKeypadEnter;
        case hid::kEscape: return keys::kEsc;
        case hid::kBackspace: return keys::kBackspace;
        case hid::kTab: return modifiers.shift ? keys::kBackTab : keys::kTab;
        default: break;
    }
    if (auto key = greyKey(usage)) return key;
    if (auto key = keypadKey(usage, modifiers.numLock)) return key;
    if (auto key = functionKey(usage)) return key;
    // Ctrl with a letter types its control code (Ctrl+M is 13, Enter's code). With Alt as well it is
    // AltGr on some systems, which types a character of the layout instead.
    if (modifiers.ctrl && !modifiers.alt) {
        if (const auto letter = controlLetter(usage, symbol)) {
            return keys::ctrlLetter(static_cast<char>('a' + *letter));
        }
    }
    return std::nullopt;
}

bool togglesFullscreen(int usage, KeyModifiers modifiers) {
    if (usage == hid::kF11) return true;
    return (usage == hid::kEnter || usage == hid::kKeypadEnter) && modifiers.alt && !modifiers.ctrl;
}

std::vector<KeyPair> pairsForText(std::string_view utf8) {
    std::vector<KeyPair> pairs;
    while (!utf8.empty()) {
        const codepage::Utf8Step step = codepage::nextUtf8(utf8);
        utf8.remove_prefix(step.length);
        // Text input never means a control key; those come as key presses.
        if (!step.valid || step.codepoint < 0x20 || step.codepoint == 0x7F) continue;
        if (const auto code = codepage::keyCode(step.codepoint)) pairs.push_back({0, *code});
    }
    return pairs;
}

}  // namespace platform::sdl
