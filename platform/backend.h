// What a backend does for the machine: keep time, deliver input, show the image, play the speaker.
// Everything else lives in the shared platform code above it.
#pragma once

#include <string_view>

namespace platform {

class Keyboard;
class MouseDriver;
class Screen;
struct Tone;

// Why the machine polls; a backend may use it to tell a program that waits for input from a busy one.
enum class PollKind {
    KeyboardEmpty,    // the program read the keyboard without waiting and found nothing
    KeyboardBlocked,  // the program waits for a key
    Mouse,            // the program read the mouse state
    Clock,            // the program read the clock
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual double now_s() = 0;        // the backend's clock in seconds; never goes back
    virtual double timeOfDay_s() = 0;  // seconds since midnight, 0 <= t < 86400

    // Deliver waiting key presses into the key buffer and the mouse's position and buttons into the
    // driver: all that a backend gives the program.
    virtual void pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind) = 0;
    // Show the image (the palette applied now) and, while the driver shows it, the mouse cursor.
    virtual void present(const Screen& screen, const MouseDriver& mouse) = 0;
    // Called after each poll. quiet: nothing was drawn since the poll before, no key is waiting, and
    // no key taken in the last refresh still waits for its effect to be drawn; so a real backend may
    // sleep briefly. The simulated one moves its clock a fixed step either way.
    virtual void pollIdle(bool quiet) = 0;
    // Wait without spinning until the clock reaches t_s or input arrives.
    virtual void idleUntil(double t_s) = 0;
    // The same while the program waits for something outside the machine (the lock of a file that
    // another program holds), which goes on in real time whatever the backend's clock does. A
    // backend on the wall clock waits as idleUntil does; one on a virtual clock waits the real time
    // as well and moves its clock on by as much, so the wait shows as it does in a window.
    virtual void idleOutsideUntil(double t_s) { idleUntil(t_s); }
    [[nodiscard]] virtual double refreshPeriod_s() const { return 1.0 / 60.0; }

    // A sound has been put on the speaker's timeline.
    virtual void sound(const Tone& tone) = 0;
    // A line has been printed with the built-in font (code-page bytes, bell characters removed).
    virtual void printed(std::string_view codepageLine) = 0;
    // A line for whoever started the program rather than for the screen (code-page bytes): what an
    // end left undone. A backend that also puts printed lines out of the screen, on standard error,
    // may leave it to printed.
    virtual void reported(std::string_view codepageLine) { printed(codepageLine); }
};

}  // namespace platform
