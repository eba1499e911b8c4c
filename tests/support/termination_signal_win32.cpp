// Windows: no signal reaches another program.
#include "tests/support/termination_signal.h"

namespace testing_support {

std::string whyNoTerminationSignal() { return "a Windows program gets no termination signals"; }

}  // namespace testing_support
