// SDL events to the machine's key buffer and mouse driver, and to the window.
#include "platform/sdl/sdl_events.h"

#include "platform/sdl/keymap.h"
#include "platform/sdl/os/event_wait.h"

namespace platform::sdl {

namespace {

// SDL's scan codes are the USB HID usages the key map is written in.
static_assert(SDL_SCANCODE_A == hid::kA && SDL_SCANCODE_Z == hid::kZ);
static_assert(SDL_SCANCODE_RETURN == hid::kEnter && SDL_SCANCODE_ESCAPE == hid::kEscape);
static_assert(SDL_SCANCODE_F1 == hid::kF1 && SDL_SCANCODE_F11 == hid::kF11 && SDL_SCANCODE_F12 == hid::kF12);
static_assert(SDL_SCANCODE_UP == hid::kUp && SDL_SCANCODE_INSERT == hid::kInsert);
static_assert(SDL_SCANCODE_KP_ENTER == hid::kKeypadEnter && SDL_SCANCODE_KP_1 == hid::kKeypad1 &&
              SDL_SCANCODE_KP_PERIOD == hid::kKeypadPeriod);

KeyModifiers modifiersOf(Uint16 mod) {
    return {.shift = (mod & KMOD_SHIFT) != 0,
            .ctrl = (mod & KMOD_CTRL) != 0,
            .alt = (mod & KMOD_LALT) != 0,
            .numLock = (mod & KMOD_NUM) != 0};
}

std::optional<Button> buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return Button::Left;
        case SDL_BUTTON_RIGHT: return Button::Right;
        case SDL_BUTTON_MIDDLE: return Button::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

void EventPump::pump(Keyboard& keyboard, MouseDriver& mouse, PollKind kind) {
    // The program may have moved the cursor since the last pump (function 4, or a reset).
    const bool programMoved = mouse.x() != reportedX_ || mouse.y() != reportedY_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event, keyboard, mouse);
    if (programMoved) followProgramCursor(mouse);
    const ButtonState state = kind == PollKind::Mouse ? buttons_.read() : buttons_.state();
    mouse.setButtons(state.left, state.right, state.middle);
    reportedX_ = mouse.x();
    reportedY_ = mouse.y();
}

void EventPump::followProgramCursor(const MouseDriver& mouse) {
    // The system's pointer follows the cursor the program placed, so that the next move of the mouse
    // goes on from there, as the driver counts moves from where its cursor is. Done after the events,
    // so that a pointer that has just come over the window is known to be there.
    video_.movePointer(mouse.x(), mouse.y());
}

void EventPump::handle(const SDL_Event& event, Keyboard& keyboard, MouseDriver& mouse) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_KEYDOWN: handleKey(event.key, keyboard); break;
        case SDL_TEXTINPUT: handleText(event.text.text, keyboard); break;
        case SDL_MOUSEMOTION:
            // Only a real move: the pointer coming over the window reports where it is with no
            // movement, and that must not undo a position the program has just set.
            if (event.motion.xrel != 0 || event.motion.yrel != 0) moveMouse(event.motion.x, event.motion.y, mouse);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch comes as these too: SDL makes a move, a press and a release of the left button
            // from a finger.
            if (const auto button = buttonOf(event.button.button)) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    // A press is where the pointer is, even when no move told of it: a pointer that
                    // came over the window and was pressed where it came (a jump, a tap of a touch
                    // screen, a pen) has sent only its arrival, which is no movement.
                    moveMouse(event.button.x, event.button.y, mouse);
                    buttons_.press(*button);
                } else {
                    buttons_.release(*button);
                }
            }
            break;
        default: break;
    }
}

void EventPump::handleWindow(const SDL_WindowEvent& window) {
    if (window.windowID != video_.windowId()) return;
    // Whatever the event, the window may have its size from the window system by now: a window that
    // grows to the size SDL already took it to have brings no size event, only the uncovered part.
    video_.followWindowSystem();
    video_.fitFrame();
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: video_.redraw(); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: video_.updateRefreshPeriod(); break;
        default: break;
    }
}

bool EventPump::windowKey(const SDL_KeyboardEvent& key) {
    if (!togglesFullscreen(key.keysym.scancode, modifiersOf(key.keysym.mod))) return false;
    if (key.repeat == 0) video_.toggleFullscreen();  // holding the key does not flicker
    return true;
}

void EventPump::handleKey(const SDL_KeyboardEvent& key, Keyboard& keyboard) {
    if (windowKey(key)) return;
    // Held keys repeat: the system sends the press again, as the keyboard's typematic repeat did.
    const auto pair = pairForKeyDown(key.keysym.scancode, static_cast<char32_t>(key.keysym.sym),
                                     modifiersOf(key.keysym.mod));
    if (pair) keyboard.press(*pair);
}

void EventPump::handleText(const char* utf8, Keyboard& keyboard) {
    for (const KeyPair pair : pairsForText(utf8)) keyboard.press(pair);
}

void EventPump::moveMouse(int windowX, int windowY, MouseDriver& mouse) {
    const ScreenPoint at = video_.screenPointAt(windowX, windowY);
    mouse.setPosition(at.x, at.y);
}

void EventPump::waitForDismissal() {
    // The program's key buffer and driver are gone with it; a key or a press here only ends the wait.
    Keyboard keys;
    MouseDriver mouse;
    mouse.setPosition(reportedX_, reportedY_);
    const std::uint64_t pressesBefore = buttons_.presses();
    while (true) {
        pump(keys, mouse, PollKind::KeyboardBlocked);
        if (quit_ || !keys.empty() || buttons_.presses() != pressesBefore) return;
        waitForAnyEvent();  // leaves the event for the next pump
    }
}

}  // namespace platform::sdl
