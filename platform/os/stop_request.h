// Ctrl+C, and the system asking the program to end (SIGTERM or SIGHUP; on Windows the console window
// closed), made a request that the program waits for, so that a program serving others ends cleanly:
// it finishes what it is answering and says so, instead of being ended in the middle of it.
#pragma once

namespace platform {

class StopRequest {
public:
    // From now on such a request no longer ends the program. Made before any thread is started, so
    // that every thread leaves the request to this one (POSIX threads inherit it).
    StopRequest();
    // The system's own handling again; a request that came after wait() returned is dropped.
    ~StopRequest();
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    // Returns once a request has come, or end() was called, before or during the wait.
    void wait();
    // From any thread: wait() returns, as after Ctrl+C.
    void end();
};

}  // namespace platform
