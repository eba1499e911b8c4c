// The program's five mouse operations, each one call of the mouse driver with a register set that is
// all zero but the function number (and the position for a move). They keep no state and check
// nothing: without a driver every call does nothing and the state reads (0, 0) with both buttons up.
#pragma once

namespace mouse {

// The program's truth values for a button, as Mousestate gives them: true is -1, false 0.
inline constexpr float kButtonDown = -1.0F;
inline constexpr float kButtonUp = 0.0F;

void Mouseinit();  // reset the driver; when one answers, show the cursor
void Mouseshow();  // visibility level + 1, never above 0 (shown at 0)
void Mousehide();  // visibility level - 1
// Position in screen pixels; a button is kButtonDown while down, kButtonUp when up.
void Mousestate(float& x, float& y, float& left, float& right);
void Mousemove(double x, double y);  // coordinates rounded to whole pixels, halves to even

}  // namespace mouse
