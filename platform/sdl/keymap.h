// How the keys of today's keyboard become the (scan code, character code) pairs that the BIOS keyboard
// buffer of a PC holds. Keys that type a character arrive as text (already through the pupil's
// keyboard layout) and become their code in the Tatar code page; keys without a character (arrows,
// function keys, Enter, Esc, ...) and Ctrl with a letter arrive as key presses and take the pair the
// BIOS stores for them. Pure mapping: keys are named by their USB HID usage (keyboard page 07h),
// which is what SDL's scan codes are, so this file needs no SDL.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform::sdl {

// USB HID usages of the keyboard page that the mapping knows by name.
namespace hid {
inline constexpr int kA = 0x04;  // A to Z follow in alphabetical order up to 0x1D
inline constexpr int kZ = 0x1D;
inline constexpr int kEnter = 0x28;
inline constexpr int kEscape = 0x29;
inline constexpr int kBackspace = 0x2A;
inline constexpr int kTab = 0x2B;
inline constexpr int kSpace = 0x2C;
inline constexpr int kF1 = 0x3A;  // F1 to F12 follow up to 0x45
inline constexpr int kF10 = 0x43;
inline constexpr int kF11 = 0x44;
inline constexpr int kF12 = 0x45;
inline constexpr int kInsert = 0x49;
inline constexpr int kHome = 0x4A;
inline constexpr int kPageUp = 0x4B;
inline constexpr int kDelete = 0x4C;
inline constexpr int kEnd = 0x4D;
inline constexpr int kPageDown = 0x4E;
inline constexpr int kRight = 0x4F;
inline constexpr int kLeft = 0x50;
inline constexpr int kDown = 0x51;
inline constexpr int kUp = 0x52;
inline constexpr int kKeypadEnter = 0x58;
inline constexpr int kKeypad1 = 0x59;  // keypad 1 to 9 follow up to 0x61
inline constexpr int kKeypad9 = 0x61;
inline constexpr int kKeypad0 = 0x62;
inline constexpr int kKeypadPeriod = 0x63;
}  // namespace hid

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;      // the left Alt; the right one is AltGr on most layouts and types characters
    bool numLock = false;  // the keypad types digits (as text) instead of moving
};

// The pair a key press puts into the buffer (platform/keycodes.h), or nullopt when the key's
// character comes as text (or the key has no meaning for a DOS program: Shift, Caps Lock, ...).
//   Enter, Esc, Backspace and Tab with their characters (Shift+Tab without one), the grey keys and
//   the keypad without Num Lock, F1-F10 and F12 with character 0, keypad Enter with the enhanced
//   BIOS's scan code E0h, Ctrl with a letter its control code (Ctrl+A 1 ... Ctrl+M 13 ... Ctrl+Z 26)
//   and the letter's scan code.
// `symbol` is the character the layout puts on the key (SDL's key code); for Ctrl with a letter it
// picks the letter on Latin layouts, and the key's place on the US layout is used otherwise.
std::optional<KeyPair> pairForKeyDown(int usage, char32_t symbol, KeyModifiers modifiers);

// Alt+Enter (either Enter) and F11 switch between the window and the full screen; they never reach
// the program.
bool togglesFullscreen(int usage, KeyModifiers modifiers);

// Typed text as pairs of scan code 0 and the character's code, as a character entered with Alt and
// the keypad arrives: a typed "р" is then E0h with scan code 0, which the program takes for the
// letter and not for an enhanced grey key. Upper-case Ө Ү Җ Ң Һ give the lower-case codes; characters
// the code page lacks, control characters and malformed UTF-8 are dropped.
std::vector<KeyPair> pairsForText(std::string_view utf8);

}  // namespace platform::sdl
