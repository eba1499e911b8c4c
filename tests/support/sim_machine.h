// A fresh simulated machine installed as the current one, alone or with its files in a temporary
// folder of its own, and the test fixture that gives each test such a machine.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The options with the machine's files in folder.
inline platform::MachineOptions inFolder(platform::MachineOptions options, const std::filesystem::path& folder) {
    options.directory = folder;
    return options;
}

// The machine's files are where options.directory says (the current folder unless told otherwise).
struct SimMachine {
    explicit SimMachine(platform::MachineOptions options = {}, platform::sim::SimOptions sim = {})
        : backend(sim), machine(backend, std::move(options)), current(machine) {}
    explicit SimMachine(platform::sim::SimOptions sim) : SimMachine(platform::MachineOptions{}, sim) {}

    platform::sim::SimBackend backend;
    platform::Machine machine;
    platform::CurrentMachine current;
};

// A folder of its own for what derives from this before SimMachine: bases are made in the order they
// are named, so the folder is there when the machine is given it.
struct WithTempDir {
    const TempDir temp;
};

// A machine whose files are in `temp`; options.directory is left aside.
class SimMachineInTempDir : public WithTempDir, public SimMachine {
public:
    explicit SimMachineInTempDir(platform::MachineOptions options = {}, platform::sim::SimOptions sim = {})
        : SimMachine(inFolder(std::move(options), temp.path()), sim) {}
    explicit SimMachineInTempDir(platform::sim::SimOptions sim) : SimMachineInTempDir(platform::MachineOptions{}, sim) {}
};

// Each test on a machine of its own, whose files are in a temporary folder of the test's own.
class SimMachineTest : public ::testing::Test, public SimMachineInTempDir {
protected:
    using SimMachineInTempDir::SimMachineInTempDir;
};

}  // namespace testing_support
