// Whether a test can tell another program to end with a signal that the program catches (SIGTERM),
// to see it end in its own way. POSIX systems can; Windows sends no signal to another program
// (ChildProcess::signal ends it at once instead). One form per system (termination_signal_posix.cpp,
// termination_signal_win32.cpp).
#pragma once

#include <string>

namespace testing_support {

// Why this system cannot; empty where it can.
std::string whyNoTerminationSignal();

}  // namespace testing_support
