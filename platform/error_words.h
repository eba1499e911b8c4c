// The words for why a file could not be used, where a pupil or a teacher reads them: the program's
// own, the same on every system, not the C library's (a browser build's says "No file descriptors
// available" where Linux's says "Too many open files"). They are the words the program has always
// shown on Linux. A reason outside the list, or one in the system's own terms (a Windows error),
// keeps the system's words.
#pragma once

#include <string>
#include <system_error>

namespace platform {

std::string errorWords(const std::error_code& cause);

}  // namespace platform
