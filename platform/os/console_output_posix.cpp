// POSIX: the terminal takes UTF-8 as it is.
#include "platform/os/console_output.h"

namespace platform {

void printToTheConsoleInUtf8() {}

}  // namespace platform
