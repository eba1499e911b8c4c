// Windows error codes as the program's messages show them. The common ones become the C library's
// error numbers, so that a message reads the same on every system ("Permission denied", "No space left
// on device"); the rest keep Windows's own code and text, in English.
#pragma once

#include <system_error>

namespace platform {

std::error_code windowsError(unsigned long code);

}  // namespace platform
