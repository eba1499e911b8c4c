// The on-screen Esc button below the question frame, in its two looks.
#pragma once

namespace quiz {

// The Esc button (487,420)-(523,446) below the frame in its normal look: outlines in yellow, the band
// between them light magenta, the inside magenta, "Esc" in dark grey.
void Escbutton();

// The pressed look, drawn with the cursor hidden: outlines green, the two fills swapped, "Esc" white.
void Escpressed();

}  // namespace quiz
