// The machine: the poll points and waits shared by every backend, the current machine, and the end
// of a program run.
#include "platform/machine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace platform {

namespace {
Machine* currentMachine = nullptr;
}  // namespace

Machine::Machine(Backend& b, MachineOptions options)
    : backend(b), mouse(options.mouseDriver), files(std::move(options.directory)) {
    files.setLockWait(&lockWait_);
    files.setLogNotices(&logNotices_);
}

void Machine::setNoticeTexts(const NoticeTexts& texts) {
    lockWait_.setText(texts.logHeld);
    logNotices_.setTexts(texts);
}

bool Machine::changedSincePresent() const {
    return !presentedOnce_ || screen.pixelWrites() != seenPixelWrites_ ||
           screen.paletteWrites() != seenPaletteWrites_ || mouse.cursorVisible() != seenCursorVisible_ ||
           (mouse.cursorVisible() && (mouse.x() != seenCursorX_ || mouse.y() != seenCursorY_));
}

// After a key is taken the program is about to draw what it does, often after polling the mouse or
// the clock (a question's pass minimum) first; idling at those polls would hold the key's effect back
// by the idle time. So the polls stay busy until something is drawn, and no longer than a refresh,
// after which a key that changes nothing lets the program idle again.
bool Machine::keyEffectPending(bool drawn) {
    if (keyboard.takes() != pollKeyTakes_) {
        pollKeyTakes_ = keyboard.takes();
        keyTaken_s_ = backend.now_s();
        awaitingKeyEffect_ = true;
    }
    if (drawn || backend.now_s() >= keyTaken_s_ + backend.refreshPeriod_s()) awaitingKeyEffect_ = false;
    return awaitingKeyEffect_;
}

void Machine::presentNow() {
    if (!changedSincePresent()) return;
    backend.present(screen, mouse);
    presentedOnce_ = true;
    seenPixelWrites_ = screen.pixelWrites();
    seenPaletteWrites_ = screen.paletteWrites();
    seenCursorVisible_ = mouse.cursorVisible();
    seenCursorX_ = mouse.x();
    seenCursorY_ = mouse.y();
    lastPresent_s_ = backend.now_s();
}

void Machine::presentIfDue() {
    if (!changedSincePresent()) return;
    if (presentedOnce_ && backend.now_s() < lastPresent_s_ + backend.refreshPeriod_s()) return;
    presentNow();
}

void Machine::poll(PollKind kind) {
    backend.pump(keyboard, mouse, kind);
    presentIfDue();
    const bool drawn = screen.pixelWrites() != pollPixelWrites_ || screen.paletteWrites() != pollPaletteWrites_;
    const bool keyEffectDue = keyEffectPending(drawn);  // every poll, to see each key taken
    const bool quiet = !drawn && keyboard.empty() && !keyEffectDue;
    pollPixelWrites_ = screen.pixelWrites();
    pollPaletteWrites_ = screen.paletteWrites();
    backend.pollIdle(quiet);
}

void Machine::waitUntil(double t_s) { wait(t_s, Awaited::Machine); }

void Machine::waitOutside(double period_s) { wait(backend.now_s() + period_s, Awaited::Outside); }

void Machine::wait(double t_s, Awaited awaited) {
    for (;;) {
        backend.pump(keyboard, mouse, PollKind::Clock);
        presentIfDue();
        const double now = backend.now_s();
        if (now >= t_s) return;
        double until = t_s;
        // Wake for the next present when the image has changed, so a long wait still shows it.
        if (changedSincePresent()) until = std::min(until, lastPresent_s_ + backend.refreshPeriod_s());
        if (awaited == Awaited::Outside) {
            backend.idleOutsideUntil(std::max(until, now));
        } else {
            backend.idleUntil(std::max(until, now));
        }
    }
}

void Machine::waitRefresh() {
    const double period = backend.refreshPeriod_s();
    // A clock that stands on a refresh (the virtual clock after a refresh wait) can divide to just
    // below the whole number; that must count as this refresh, not the one before, or the wait ends
    // at once.
    const double next = (std::floor(backend.now_s() / period + 1e-9) + 1.0) * period;
    waitUntil(next);
    presentNow();
}

void Machine::startSound(int frequency_hz, int duration_units, bool beep) {
    waitUntil(speaker.busyUntil_s());
    const Tone tone = speaker.start(backend.now_s(), frequency_hz, duration_units, beep);
    backend.sound(tone);
}

Machine& machine() {
    // Every program run and every test that calls an operation installs a machine first.
    return *currentMachine;
}

CurrentMachine::CurrentMachine(Machine& m) : previous_(currentMachine) { currentMachine = &m; }
CurrentMachine::~CurrentMachine() { currentMachine = previous_; }

void mouseCall(MouseRegisters& regs) {
    Machine& m = machine();
    // Reading the state is how the program's loops wait for a click: it is a poll point.
    if (regs.ax == 3) m.poll(PollKind::Mouse);
    m.mouse.call(regs);
}

void Endprogram(int status) {
    Machine& m = machine();
    // Otherwise a lost record could not be told from a clean end.
    if (status == kExitNormal && m.files.holdsUnwrittenLines()) {
        const std::string record = m.recordOwner.empty() ? "A record" : "The record of " + m.recordOwner;
        m.backend.reported(record + " was not saved: the program was ended before it could be written to " +
                           m.files.name());
        status = kExitRecordUnsaved;
    }
    m.files.abandon();
    m.recordOwner.clear();
    throw ProgramEnd{status};
}

void fatalStop(std::string_view message) {
    machine().files.abandon();
    for (;;) {
        const auto cut = message.find('\n');
        Printline(message.substr(0, cut));
        if (cut == std::string_view::npos) break;
        message.remove_prefix(cut + 1);
    }
    Endprogram(kExitFatal);
}

}  // namespace platform
