// A test fixture: the program's operations on a fresh simulated machine whose files are in a
// temporary folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class SimMachineTest : public ::testing::Test {
protected:
    // The exit status the program ends with while operation runs; -1 when it does not end.
    template <typename Operation>
    int endStatusOf(Operation operation) {
        try {
            operation();
        } catch (const platform::ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }

    const TempDir temp;
    platform::sim::SimBackend backend;
    platform::Machine machine{backend, {.directory = temp.path()}};
    platform::CurrentMachine current{machine};
};

}  // namespace testing_support
