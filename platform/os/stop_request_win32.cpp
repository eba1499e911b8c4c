// The console's control events (Ctrl+C, Ctrl+Break, the window closed, logging off) set an event
// that wait() waits for. For the window closed Windows ends the program once the handler returns,
// so the handler gives the program a few seconds to finish first.
#include "platform/os/stop_request.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE gRequested = nullptr;  // set when a request came
HANDLE gFinished = nullptr;   // set when the program has finished after it

constexpr DWORD kFinishing_ms = 4000;

BOOL WINAPI onControl(DWORD event) {
    ::SetEvent(gRequested);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        ::WaitForSingleObject(gFinished, kFinishing_ms);
    }
    return TRUE;
}

}  // namespace

StopRequest::StopRequest() {
    gRequested = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gFinished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(onControl, TRUE);
}

StopRequest::~StopRequest() {
    ::SetEvent(gFinished);
    ::SetConsoleCtrlHandler(onControl, FALSE);
}

void StopRequest::wait() { ::WaitForSingleObject(gRequested, INFINITE); }

void StopRequest::end() { ::SetEvent(gRequested); }

}  // namespace platform
