// The lock holder on Windows: the program hold-file (hold_file_win32.cpp) holds the file, and says
// so, and lets go, through two named events of this holder's own.
#include "tests/support/lock_holder.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/paths.h"
#include "tests/support/child_process.h"

namespace testing_support {

// Runs hold-file as a child process and steers it through two named events. The constructor makes
// the events, starts the program and waits for the held event; release() or the destructor sets
// the other event and waits for the program to end, which shows that the file is free.
std::string whyNoOtherProgram() { return {}; }

struct LockHolder::Holder {
    HANDLE held = nullptr;
    HANDLE release = nullptr;
    std::unique_ptr<ChildProcess> program;
    bool released = false;

    // The events close first; the program member is destroyed after this body, which kills a
    // hold-file still running when the constructor throws.
    ~Holder() {
        if (held != nullptr) CloseHandle(held);
        if (release != nullptr) CloseHandle(release);
    }
};

namespace {

std::wstring eventName(const std::string& events, const wchar_t* what) {
    return platform::pathFromUtf8(events).wstring() + what;
}

}  // namespace

LockHolder::LockHolder(const std::filesystem::path& file, Hold hold) : holder_(std::make_unique<Holder>()) {
    // Together with the process id this keeps names apart: in process 4120 the first holder's end
    // in 4120-0, the next one's in 4120-1.
    static std::atomic<int> made = 0;
    const std::string events = "Local\\belemchek-hold-file-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(made++);
    Holder& h = *holder_;
    // Both events must exist before the program starts, since hold-file only opens them and ends
    // with 3 if it cannot.
    h.held = CreateEventW(nullptr, TRUE, FALSE, eventName(events, L"-held").c_str());
    h.release = CreateEventW(nullptr, TRUE, FALSE, eventName(events, L"-release").c_str());
    if (h.held == nullptr || h.release == nullptr) throw std::runtime_error("cannot make the holder's events");
    h.program = std::make_unique<ChildProcess>(
        std::vector<std::string>{BELEMCHEK_HOLD_FILE, platform::utf8Of(file), hold == Hold::Lock ? "lock" : "unshared", events},
        ProcessOptions{});
    // The holder says it holds the file, or ends without doing so.
    const double deadline = monotonic_s() + kPatience_s;
    // Waits in slices of 50 ms to notice a program that ended early, such as with 4 when the file
    // would not open.
    while (WaitForSingleObject(h.held, 50) == WAIT_TIMEOUT) {
        if (!h.program->running() || monotonic_s() > deadline) {
            throw std::runtime_error("hold-file could not hold the file (status " +
                                     std::to_string(h.program->wait(0).value_or(-1)) + ")");
        }
    }
}

LockHolder::~LockHolder() {
    if (!holder_->released) {
        SetEvent(holder_->release);
        holder_->program->wait(kPatience_s);
    }
}

void LockHolder::release() {
    SetEvent(holder_->release);
    // An empty result also differs from 0, so running out of time throws too, and released stays
    // false for the destructor to try again.
    if (holder_->program->wait(kPatience_s) != 0) throw std::runtime_error("hold-file did not let go");
    holder_->released = true;
}

}  // namespace testing_support
