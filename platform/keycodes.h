// The PC keyboard as the BIOS reports it: every key's scan code (set 1, as the BIOS keyboard service
// gives it), the character codes of the keys that type a control character, and the (scan code,
// character code) pairs they leave in the keyboard buffer. The window's key map, the scripts of the
// simulated machine, the screens and the tests all take their keys from here, so that they cannot
// drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/keyboard.h"

namespace platform::keys {

// The character codes (ASCII) of the keys that type a control character or the space.
namespace character {
inline constexpr std::uint8_t kBackspace = 0x08;
inline constexpr std::uint8_t kTab = 0x09;
inline constexpr std::uint8_t kEnter = 0x0D;  // carriage return
inline constexpr std::uint8_t kEsc = 0x1B;
inline constexpr std::uint8_t kSpace = 0x20;
// The enhanced keyboard reports its extra grey keys (arrows, Home, ...) with this character and
// their scan code. With scan code 0 it is a character typed with Alt and the keypad: in the Tatar
// code page the letter "р".
inline constexpr std::uint8_t kEnhanced = 0xE0;
}  // namespace character

namespace scan {
inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1 to F10 follow one another up to 44h
inline constexpr std::uint8_t kF10 = 0x44;
// The grey block; the keypad without Num Lock gives the same codes, and its 5 a code of its own.
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kKeypad5 = 0x4C;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;
// F11 and F12 came with the enhanced keyboard and have codes apart from the other function keys.
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;
// The enhanced keyboard's keypad Enter, as the extended read (function 10h) gives it.
inline constexpr std::uint8_t kKeypadEnter = 0xE0;

// The letter keys A to Z, in alphabetical order.
inline constexpr std::array<std::uint8_t, 26> kLetters = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A-M
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N-Z
};

// The function key Fn, n from 1 to 12.
constexpr std::uint8_t functionKey(int n) {
    if (n == 11) return kF11;
    if (n == 12) return kF12;
    return static_cast<std::uint8_t>(kF1 + (n - 1));
}
}  // namespace scan

// The place of a Latin letter in the alphabet, 0 for A; either case.
constexpr int letterIndex(char letter) { return letter >= 'a' ? letter - 'a' : letter - 'A'; }

// The pairs the BIOS stores for the keys. Keys without a character give code 0, which makes them
// two-character keys when the program reads them.
inline constexpr KeyPair kEnter{scan::kEnter, character::kEnter};
inline constexpr KeyPair kEsc{scan::kEsc, character::kEsc};
inline constexpr KeyPair kBackspace{scan::kBackspace, character::kBackspace};
inline constexpr KeyPair kTab{scan::kTab, character::kTab};
inline constexpr KeyPair kBackTab{scan::kTab, 0};  // Shift+Tab
inline constexpr KeyPair kSpace{scan::kSpace, character::kSpace};
inline constexpr KeyPair kKeypadEnter{scan::kKeypadEnter, character::kEnter};
inline constexpr KeyPair kUp{scan::kUp, 0};
inline constexpr KeyPair kDown{scan::kDown, 0};
inline constexpr KeyPair kLeft{scan::kLeft, 0};
inline constexpr KeyPair kRight{scan::kRight, 0};
inline constexpr KeyPair kHome{scan::kHome, 0};
inline constexpr KeyPair kEnd{scan::kEnd, 0};
inline constexpr KeyPair kPgUp{scan::kPgUp, 0};
inline constexpr KeyPair kPgDn{scan::kPgDn, 0};
inline constexpr KeyPair kIns{scan::kIns, 0};
inline constexpr KeyPair kDel{scan::kDel, 0};
inline constexpr KeyPair kKeypad5{scan::kKeypad5, 0};  // without Num Lock

constexpr KeyPair functionKey(int n) { return {scan::functionKey(n), 0}; }

// A letter key typing `letter` (its case is the character's).
constexpr KeyPair letterKey(char letter) {
    return {scan::kLetters[static_cast<std::size_t>(letterIndex(letter))], static_cast<std::uint8_t>(letter)};
}
// Ctrl with a letter types its control code, Ctrl+A 1 to Ctrl+Z 26 (so Ctrl+M is Enter's 13).
constexpr KeyPair ctrlLetter(char letter) {
    return {letterKey(letter).scan, static_cast<std::uint8_t>(letterIndex(letter) + 1)};
}
// Alt with a letter has no character.
constexpr KeyPair altLetter(char letter) { return {letterKey(letter).scan, 0}; }

}  // namespace platform::keys
