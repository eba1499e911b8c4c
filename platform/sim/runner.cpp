// One scripted run of a program on the simulated machine.
#include "platform/sim/runner.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "platform/sim/sim_backend.h"
#include "platform/sim/executor.h"
#include "platform/sim/tone_log.h"

namespace simrun {

namespace {

// Writes the lines the program printed that have not been written yet; a size comparison when none.
// They go out at once: one may say that the run waits for another program.
class PrintedLines {
public:
    PrintedLines(const std::vector<std::string>& lines, std::ostream* out) : lines_(lines), out_(out) {}
    void drain() {
        if (written_ == lines_.size()) return;
        for (; written_ < lines_.size(); ++written_) {
            if (out_ != nullptr) *out_ << lines_[written_] << '\n';
        }
        if (out_ != nullptr) out_->flush();
    }

private:
    const std::vector<std::string>& lines_;
    std::ostream* out_;
    std::size_t written_ = 0;
};

}  // namespace

RunOutcome runScript(const std::vector<Command>& script, const Program& program, const RunOptions& options) {
    platform::sim::SimBackend backend({
        .startTimeOfDay_s = options.startTimeOfDay_s,
        .limit_s = options.limit_s,
        .keepTones = false,  // the log streams out instead, so a long run keeps flat memory
    });
    platform::Machine machine(backend, {.directory = options.directory, .mouseDriver = options.mouseDriver});
    platform::CurrentMachine current(machine);
    Executor executor(script);
    PrintedLines printed(backend.printedLines(), options.printed);
    PrintedLines reported(backend.reportedLines(), options.reported);

    backend.onPump = [&](platform::sim::SimBackend& b, platform::PollKind kind) {
        printed.drain();
        executor.pump(b, machine, kind);
    };
    if (options.tones != nullptr) {
        backend.onTone = [out = options.tones](const platform::Tone& tone) { *out << toneLine(tone) << '\n'; };
    }

    RunOutcome outcome;
    try {
        outcome.status = program(machine);
        outcome.unfinished = executor.unfinished();
    } catch (const platform::ProgramEnd& end) {
        outcome.status = end.status;
        outcome.unfinished = executor.unfinished();
    } catch (const platform::sim::SimLimitReached&) {
        outcome.status = kExitLimit;
    } catch (const ScriptRanOut&) {
        outcome.status = kExitScriptOut;
    } catch (const CommandFailed& failure) {
        outcome.status = kExitBadUsage;
        outcome.message = failure.what();
    } catch (const std::exception& failure) {
        outcome.status = kExitToolFailure;
        outcome.message = failure.what();
    }
    printed.drain();
    reported.drain();
    outcome.line = executor.currentLine();
    outcome.end_s = backend.now_s();
    return outcome;
}

}  // namespace simrun
