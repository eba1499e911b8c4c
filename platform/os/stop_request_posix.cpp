// The requests are signals blocked in every thread and taken by sigwait, so no signal handler runs.
#include "platform/os/stop_request.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

sigset_t requests() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

sigset_t gBefore;

}  // namespace

StopRequest::StopRequest() {
    const sigset_t set = requests();
    pthread_sigmask(SIG_BLOCK, &set, &gBefore);
}

StopRequest::~StopRequest() {
    // A request still pending would end the program the moment it is let through.
    const sigset_t set = requests();
    for (;;) {
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        const bool any = sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1 ||
                         sigismember(&pending, SIGHUP) == 1;
        if (!any) break;
        int taken = 0;
        sigwait(&set, &taken);
    }
    pthread_sigmask(SIG_SETMASK, &gBefore, nullptr);
}

void StopRequest::wait() {
    const sigset_t set = requests();
    int taken = 0;
    while (sigwait(&set, &taken) != 0) {
    }
}

// A signal to the process, not to this thread: it stays pending until the waiting thread takes it.
void StopRequest::end() { ::kill(::getpid(), SIGTERM); }

}  // namespace platform
