// The one event pump behind every wait of the program: key presses and typed text into the BIOS key
// buffer, the mouse into the mouse driver, the window's own keys and events, and the requests to end
// (the close button, Ctrl+C in the terminal, SIGTERM, which SDL turns into one quit event).
#pragma once

#include <SDL.h>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/mousedriver.h"
#include "platform/sdl/mouse_buttons.h"
#include "platform/sdl/sdl_video.h"

namespace platform::sdl {

class EventPump {
public:
    explicit EventPump(Video& video) : video_(video) {}

    // Takes every waiting event; keys go to the key buffer, the mouse to the driver. `kind` says why
    // the machine polls: a mouse poll is followed by the program reading the mouse state.
    void pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind);
    // Whether an end has been asked for; it stays asked.
    [[nodiscard]] bool quitRequested() const { return quit_; }

    // After the program has ended with a message on the screen: waits for a key, a click or the
    // close button, keeping the window drawn meanwhile. The events go through the same pump as in
    // every wait of the program, into a key buffer and a driver of their own.
    void waitForDismissal();

private:
    void handle(const SDL_Event& event, Keyboard& keyboard, MouseDriver& mouse);
    void handleKey(const SDL_KeyboardEvent& key, Keyboard& keyboard);
    void handleText(const char* utf8, Keyboard& keyboard);
    void handleWindow(const SDL_WindowEvent& window);
    void moveMouse(int windowX, int windowY, MouseDriver& mouse);
    void followProgramCursor(const MouseDriver& mouse);
    // Window-level keys (the full-screen switch); true when the key was one.
    bool windowKey(const SDL_KeyboardEvent& key);

    Video& video_;
    ButtonLatch buttons_;
    bool quit_ = false;
    // The driver's position at the end of the last pump; it starts at the centre, as after a reset.
    int reportedX_ = kScreenWidth / 2, reportedY_ = kScreenHeight / 2;
};

}  // namespace platform::sdl
