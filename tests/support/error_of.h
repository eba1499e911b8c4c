// The message a file operation refuses with, for comparing whole messages.
#pragma once

#include <string>

#include "platform/files.h"

namespace testing_support {

// The message of the FileError that operation throws; empty when it throws none.
template <typename Operation>
std::string errorOf(Operation&& operation) {
    try {
        operation();
    } catch (const platform::FileError& error) {
        return error.what();
    }
    return {};
}

}  // namespace testing_support
