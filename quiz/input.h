// Keyboard and cursor idioms that the screens share.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keycodes.h"

namespace quiz {

// The key codes the screens act on, as keyCode gives them: a one-character key by its character
// code, a two-character key by its scan code. So the letters "H" and "P" read as the up and down
// arrows, and Ctrl+M as Enter.
namespace keycode {
inline constexpr std::int16_t kEnter = platform::keys::character::kEnter;          // 13
inline constexpr std::int16_t kEsc = platform::keys::character::kEsc;              // 27
inline constexpr std::int16_t kBackspace = platform::keys::character::kBackspace;  // 8
inline constexpr std::int16_t kUp = platform::keys::scan::kUp;                     // 72
inline constexpr std::int16_t kDown = platform::keys::scan::kDown;                 // 80
}  // namespace keycode

// Reads keys without waiting until none is left, so that only keys pressed from now on count.
void emptyKeyboard();

// The key code of a key as Pollkey or Getkey gives it: 0 for none, the character code of a
// one-character key, the scan code (the second character) of a two-character key.
std::int16_t keyCode(const std::string& key);

// Shows and at once hides the cursor: hides a shown one and leaves a hidden one hidden, because the
// driver never raises its level above 0.
void hideCursor();

}  // namespace quiz
