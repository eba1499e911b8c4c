// A look into the event queue of the program's own connection to the display, below SDL: whether a
// mouse button's release has arrived there, so a test knows the events before it are waiting for
// the program's next pump without pumping itself.
#pragma once

namespace sdltest {

// Waits, taking no event, until the connection of the window under the pointer has received the
// release of a button, at most timeout_s; whether it has.
bool waitForQueuedRelease(double timeout_s);

}  // namespace sdltest
