// POSIX: kill() sends it.
#include "tests/support/termination_signal.h"

namespace testing_support {

std::string whyNoTerminationSignal() { return {}; }

}  // namespace testing_support
