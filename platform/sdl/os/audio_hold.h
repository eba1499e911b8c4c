// Whether the system holds the program's sound back. A browser keeps a page's audio suspended until
// the page has been touched (a key, a click, a tap), and the audio device then asks for no samples:
// tones put on it meanwhile would wait and come out together once it runs, late and on top of the
// ones that are due then. Such tones are left silent instead, as a machine without a sound card
// plays them, and the program's timing is the same.
#pragma once

namespace platform::sdl {

// True while the output of the open audio device is held back by the system.
bool audioHeldBack();

}  // namespace platform::sdl
