// How far a piece of the program got: the exit status it ended the program with, if it did.
#pragma once

#include <optional>

#include "platform/machine.h"

namespace testing_support {

// The status of the ProgramEnd that operation throws; nullopt when it returns.
template <typename Operation>
std::optional<int> endStatusOf(Operation&& operation) {
    try {
        operation();
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
    return std::nullopt;
}

}  // namespace testing_support
