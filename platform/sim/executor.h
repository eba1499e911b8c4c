// Carrying out a script from inside the simulated machine: the program runs on the one thread and the
// script moves on at every poll. Commands that take no time (keys, mouse, screenshots) run at once;
// one that takes time (wait, sleep, end, each character of type) holds the script until it is done.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "platform/sim/input_wait.h"
#include "platform/sim/script.h"

namespace simrun {

// Thrown out of the program when every command has run and the program waits for input again.
struct ScriptRanOut {};

// Thrown out of the program when a command cannot be carried out (a screenshot that cannot be
// written, say).
class CommandFailed : public std::runtime_error {
public:
    CommandFailed(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    [[nodiscard]] int line() const { return line_; }

private:
    int line_;
};

class Executor {
public:
    explicit Executor(const std::vector<Command>& script);

    // Called at every pump, before the backend delivers its input.
    void pump(platform::sim::SimBackend& backend, platform::Machine& machine, platform::PollKind kind);

    // The line of the command in progress or next to run; 0 once every command has run.
    [[nodiscard]] int currentLine() const;
    // Whether commands other than a final `end` are still to run.
    [[nodiscard]] bool unfinished() const;

private:
    void begin(const Command& step, double now_s);
    bool finished(const Command& step, const platform::Machine& machine, platform::PollKind kind, double now_s);
    static void carryOut(const Command& step, platform::sim::SimBackend& backend, platform::Machine& machine);

    std::vector<Command> steps_;  // type is spread into a wait and a key per character
    std::size_t next_ = 0;
    bool begun_ = false;  // the step at next_ (or the end of the script) has begun
    InputWait inputWait_;
    double sleepEnd_s_ = 0;
};

}  // namespace simrun
