// The processor time this test program has used so far, user and system, every thread counted: what
// a test measures around a wait that must idle rather than spin. One form per system
// (processor_time_posix.cpp, processor_time_win32.cpp).
#pragma once

namespace testing_support {

double processorSecondsSoFar();

}  // namespace testing_support
