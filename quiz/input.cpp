// Keyboard and cursor idioms that the screens share.
#include "quiz/input.h"

#include "mouse/mouse.h"
#include "platform/machine.h"

namespace quiz {

void Emptykeyboard() {
    while (!platform::Pollkey().empty()) {
    }
}

std::int16_t Keycode(const std::string& key) {
    if (key.empty()) return 0;
    return static_cast<unsigned char>(key.size() == 1 ? key[0] : key[1]);
}

void Hidecursor() {
    mouse::Mouseshow();
    mouse::Mousehide();
}

}  // namespace quiz
