// Keyboard and cursor idioms that the screens share.
#include "quiz/input.h"

#include "mouse/mouse.h"
#include "platform/machine.h"

namespace quiz {

void emptyKeyboard() {
    while (!platform::Pollkey().empty()) {
    }
}

std::int16_t keyCode(const std::string& key) {
    if (key.empty()) return 0;
    return static_cast<unsigned char>(key.size() == 1 ? key[0] : key[1]);
}

void hideCursor() {
    mouse::Mouseshow();
    mouse::Mousehide();
}

}  // namespace quiz
