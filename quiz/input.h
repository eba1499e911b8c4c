// Keyboard and cursor idioms that the screens share.
#pragma once

#include <cstdint>
#include <string>

namespace quiz {

// Reads keys without waiting until none is left, so that only keys pressed from now on count.
void Emptykeyboard();

// The key code of a key as Pollkey or Getkey gives it: 0 for none, the character code of a
// one-character key, the scan code (the second character) of a two-character key.
std::int16_t Keycode(const std::string& key);

// Shows and at once hides the cursor: hides a shown one and leaves a hidden one hidden, because the
// driver never raises its level above 0.
void Hidecursor();

}  // namespace quiz
