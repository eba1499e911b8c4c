// The text operations' fatal errors.
#include "baze/texterrors.h"

#include <string_view>

#include "platform/text/codepage.h"
#include "platform/machine.h"

namespace baze {

namespace {

// Shows the message and blocks until a key is pressed before ending with kExitFatal; ending first
// would leave no time to read it. Endprogram must not return.
[[noreturn]] void stop(std::string_view message) {
    platform::Printline(message);
    platform::Waitkey();
    platform::Endprogram(platform::kExitFatal);
}

}  // namespace

using namespace platform::literals;

void basePointError() { stop("Неверные данные для Setbasepoint!"_cp); }

void styleError() { stop("Неверные данные для Settextstyle!"_cp); }

}  // namespace baze
