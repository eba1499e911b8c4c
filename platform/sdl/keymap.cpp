// Key presses and typed text to the BIOS keyboard buffer's pairs.
#include "platform/sdl/keymap.h"

#include <array>
#include <cstdint>

#include "platform/codepage.h"

namespace platform::sdl {

namespace {

// PC (set 1) scan codes of the letter keys A to Z, in the order of their HID usages.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A-M
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N-Z
};

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kEscapeCode = 0x1B;
constexpr std::uint8_t kBackspaceCode = 0x08;
constexpr std::uint8_t kTabCode = 0x09;
// The enhanced keyboard's keypad Enter: the BIOS's extended read gives it scan code E0h.
constexpr std::uint8_t kKeypadEnterScan = 0xE0;

// Scan codes of the keys that have no character: the grey block and the keypad without Num Lock.
constexpr std::uint8_t kScanUp = 0x48, kScanDown = 0x50, kScanLeft = 0x4B, kScanRight = 0x4D;
constexpr std::uint8_t kScanHome = 0x47, kScanEnd = 0x4F, kScanPageUp = 0x49, kScanPageDown = 0x51;
constexpr std::uint8_t kScanInsert = 0x52, kScanDelete = 0x53, kScanKeypad5 = 0x4C;
constexpr std::uint8_t kScanF1 = 0x3B;
constexpr std::uint8_t kScanF12 = 0x86;

// Keypad 1 to 9 without Num Lock: End, Down, PgDn, Left, (5), Right, Home, Up, PgUp.
constexpr std::array<std::uint8_t, 9> kKeypadScan = {kScanEnd,   kScanDown, kScanPageDown, kScanLeft,  kScanKeypad5,
                                                     kScanRight, kScanHome, kScanUp,       kScanPageUp};

KeyPair noCharacter(std::uint8_t scan) { return {scan, 0}; }

std::optional<KeyPair> greyKey(int usage) {
    switch (usage) {
        case hid::kUp: return noCharacter(kScanUp);
        case hid::kDown: return noCharacter(kScanDown);
        case hid::kLeft: return noCharacter(kScanLeft);
        case hid::kRight: return noCharacter(kScanRight);
        case hid::kHome: return noCharacter(kScanHome);
        case hid::kEnd: return noCharacter(kScanEnd);
        case hid::kPageUp: return noCharacter(kScanPageUp);
        case hid::kPageDown: return noCharacter(kScanPageDown);
        case hid::kInsert: return noCharacter(kScanInsert);
        case hid::kDelete: return noCharacter(kScanDelete);
        default: return std::nullopt;
    }
}

std::optional<KeyPair> keypadKey(int usage, bool numLock) {
    // With Num Lock the keypad types digits and the point, which come as text.
    if (numLock) return std::nullopt;
    if (usage >= hid::kKeypad1 && usage <= hid::kKeypad9) {
        return noCharacter(kKeypadScan[static_cast<std::size_t>(usage - hid::kKeypad1)]);
    }
    if (usage == hid::kKeypad0) return noCharacter(kScanInsert);
    if (usage == hid::kKeypadPeriod) return noCharacter(kScanDelete);
    return std::nullopt;
}

std::optional<KeyPair> functionKey(int usage) {
    // F11 is the full-screen switch and never gets here.
    if (usage >= hid::kF1 && usage <= hid::kF10) {
        return noCharacter(static_cast<std::uint8_t>(kScanF1 + (usage - hid::kF1)));
    }
    if (usage == hid::kF12) return noCharacter(kScanF12);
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
        case hid::kEnter: return KeyPair{0x1C, kCarriageReturn};
        case hid::kKeypadEnter: return KeyPair{kKeypadEnterScan, kCarriageReturn};
        case hid::kEscape: return KeyPair{0x01, kEscapeCode};
        case hid::kBackspace: return KeyPair{0x0E, kBackspaceCode};
        case hid::kTab: return KeyPair{0x0F, modifiers.shift ? std::uint8_t{0} : kTabCode};
        default: break;
    }
    if (auto key = greyKey(usage)) return key;
    if (auto key = keypadKey(usage, modifiers.numLock)) return key;
    if (auto key = functionKey(usage)) return key;
    // Ctrl with a letter types its control code (Ctrl+M is 13, Enter's code). With Alt as well it is
    // AltGr on some systems, which types a character of the layout instead.
    if (modifiers.ctrl && !modifiers.alt) {
        if (const auto letter = controlLetter(usage, symbol)) {
            const auto index = static_cast<std::size_t>(*letter);
            return KeyPair{kLetterScan[index], static_cast<std::uint8_t>(*letter + 1)};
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
        const auto decoded = codepage::decodeUtf8(utf8);
        if (!decoded) break;  // the rest cannot be read
        utf8.remove_prefix(decoded->length);
        // Text input never means a control key; those come as key presses.
        if (decoded->codepoint < 0x20 || decoded->codepoint == 0x7F) continue;
        if (const auto code = codepage::keyCode(decoded->codepoint)) pairs.push_back({0, *code});
    }
    return pairs;
}

}  // namespace platform::sdl
