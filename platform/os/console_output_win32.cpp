// Windows: the console's output code page set to UTF-8, and set back when the program ends, so that
// the console window the teacher goes on using shows other programs as before.
#include "platform/os/console_output.h"

#include <windows.h>

#include <cstdlib>

namespace platform {

namespace {

UINT codePageBefore = 0;

void restoreCodePage() { SetConsoleOutputCP(codePageBefore); }

}  // namespace

void printToTheConsoleInUtf8() {
    const UINT before = GetConsoleOutputCP();  // 0: no console (the output goes to a file or a pipe)
    if (before == 0 || before == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    codePageBefore = before;
    std::atexit(restoreCodePage);
}

}  // namespace platform
