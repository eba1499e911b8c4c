// Carrying out a script at the poll points of the simulated machine.
#include "platform/sim/executor.h"

#include <exception>

#include "platform/paths.h"
#include "platform/sim/png.h"

namespace simrun {

namespace {

bool takesTime(CommandKind kind) {
    return kind == CommandKind::Wait || kind == CommandKind::Sleep || kind == CommandKind::End;
}

}  // namespace

Executor::Executor(const std::vector<Command>& script) {
    for (const Command& command : script) {
        if (command.kind != CommandKind::Type) {
            steps_.push_back(command);
            continue;
        }
        for (const platform::KeyPair key : command.keys) {
            Command wait = command;
            wait.kind = CommandKind::Wait;
            wait.keys.clear();
            Command press = wait;
            press.kind = CommandKind::Key;
            press.keys = {key};
            steps_.push_back(std::move(wait));
            steps_.push_back(std::move(press));
        }
    }
}

int Executor::currentLine() const { return next_ < steps_.size() ? steps_[next_].line : 0; }

bool Executor::unfinished() const { return next_ < steps_.size() && steps_[next_].kind != CommandKind::End; }

void Executor::pump(platform::sim::SimBackend& backend, platform::Machine& machine, platform::PollKind kind) {
    const double now_s = backend.now_s();
    while (next_ < steps_.size()) {
        const Command& step = steps_[next_];
        if (takesTime(step.kind)) {
            // A step that takes time is first looked at by the next poll, so that a key put in the
            // buffer by this one has been read by the program before anyone asks whether it waits.
            if (!begun_) {
                begin(step, now_s);
                begun_ = true;
                return;
            }
            if (!finished(step, machine, kind, now_s)) return;
            begun_ = false;
        } else {
            carryOut(step, backend, machine);
        }
        ++next_;
    }
    // Every command has run: the program may go on by itself, but once it waits for input there is
    // nobody left to give it any.
    if (!begun_) {
        inputWait_.restart();
        begun_ = true;
        return;
    }
    if (inputWait_.waiting(machine, kind, now_s)) throw ScriptRanOut{};
}

void Executor::begin(const Command& step, double now_s) {
    if (step.kind == CommandKind::Wait) inputWait_.restart();
    if (step.kind == CommandKind::Sleep) sleepEnd_s_ = now_s + step.seconds;
}

bool Executor::finished(const Command& step, const platform::Machine& machine, platform::PollKind kind,
                        double now_s) {
    switch (step.kind) {
        case CommandKind::Wait: return inputWait_.waiting(machine, kind, now_s);
        case CommandKind::Sleep: return now_s >= sleepEnd_s_;
        default: return false;  // end: the program has to end by itself
    }
}

void Executor::carryOut(const Command& step, platform::sim::SimBackend& backend, platform::Machine& machine) {
    switch (step.kind) {
        case CommandKind::Key: machine.keyboard.press(step.keys.front()); break;
        case CommandKind::Mouse: backend.scheduleMouseMove(backend.now_s(), step.x, step.y); break;
        case CommandKind::Press: backend.scheduleButton(backend.now_s(), step.button, true); break;
        case CommandKind::Release: backend.scheduleButton(backend.now_s(), step.button, false); break;
        case CommandKind::Shot:
            try {
                platform::sim::writePng(platform::pathFromUtf8(step.path), machine.screen);
            } catch (const std::exception& e) {
                throw CommandFailed(step.line, e.what());
            }
            break;
        default: break;
    }
}

}  // namespace simrun
