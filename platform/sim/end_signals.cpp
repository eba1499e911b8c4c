// Catching the requests to end while the simulated machine waits in real time.
#include "platform/sim/end_signals.h"

#include <cstddef>

namespace platform::sim {

namespace {

// Written by the handler, so of the one type a handler may write; 0: none came.
volatile std::sig_atomic_t noted = 0;

void note(int signal) { noted = signal; }

}  // namespace

void EndSignals::catchThem() {
    if (catching_) return;
    noted = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        const Handler before = std::signal(kSignals[i], note);
        before_[i] = before == SIG_ERR ? SIG_DFL : before;
        // A program started in the background of a shell ignores Ctrl+C, and must go on doing so.
        if (before == SIG_IGN) std::signal(kSignals[i], SIG_IGN);
    }
    catching_ = true;
}

bool EndSignals::caught() const { return catching_ && noted != 0; }

void EndSignals::restore() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) std::signal(kSignals[i], before_[i]);
    catching_ = false;
}

void EndSignals::release() {
    if (!catching_) return;
    restore();
    const int signal = noted;
    noted = 0;
    if (signal != 0) std::raise(signal);
}

void EndSignals::drop() {
    if (!catching_) return;
    restore();
    noted = 0;
}

}  // namespace platform::sim
