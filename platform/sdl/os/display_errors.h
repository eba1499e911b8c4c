// SDL 2 wakes its wait for events by sending the window an X event over a second connection to the
// X server. When the window is closed just then, the server may take the close first and answer
// the wakeup with a BadWindow error, which Xlib's default handler reports and turns into an exit
// with status 1 as SDL closes its connections at the end: a pupil's close button would end the
// program as if it had failed. Only the wakeup is lost, so that error is let pass; every other
// error of the display goes where it went before.
#pragma once

namespace platform::sdl {

// Called before SDL starts its video, so that SDL's own handler passes errors on to this one.
void tolerateWakeupsOfClosedWindows();

}  // namespace platform::sdl
