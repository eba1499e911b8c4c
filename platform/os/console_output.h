// The programs print UTF-8. A terminal on Linux reads it as such; a Windows console shows the bytes in
// its own code page (866 or 1251 on a Tatar or Russian school PC) unless told that they are UTF-8.
// One file per system (console_output_posix.cpp, console_output_win32.cpp).
#pragma once

namespace platform {

// Has the console, if the program has one, show what the program prints as UTF-8, until it ends.
void printToTheConsoleInUtf8();

}  // namespace platform
