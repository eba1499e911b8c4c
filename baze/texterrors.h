// The two fatal errors of the text operations: the message in the display's own font, a wait for a
// key so that the pupil or teacher can read it, then the end of the program.
#pragma once

namespace baze {

[[noreturn]] void basePointError();  // a base point that is not L/C/R or U/C/D
[[noreturn]] void styleError();      // a set font pixel to draw in a mode other than 0-3

}  // namespace baze
