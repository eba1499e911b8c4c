// The keyboard, clock and random-number operations over the current machine.
#include <algorithm>
#include <cmath>

#include "platform/keycodes.h"
#include "platform/machine.h"

namespace platform {

namespace {

// A key as the program reads it: one character, or code 0 and the scan code for a key without a
// character. The enhanced keyboard reports its extra grey keys (arrows, Home, ...) with character
// E0h and their scan code; they read as two characters like the others. Character E0h with scan
// code 0 is the letter typed with Alt and the keypad, and stays one character.
std::string keyText(KeyPair key) {
    const bool twoCharacters = key.character == 0 || (key.character == keys::character::kEnhanced && key.scan != 0);
    if (twoCharacters) return std::string{'\0', static_cast<char>(key.scan)};
    return std::string(1, static_cast<char>(key.character));
}

}  // namespace

std::string Pollkey() {
    Machine& m = machine();
    if (m.keyboard.empty()) m.poll(PollKind::KeyboardEmpty);
    const auto key = m.keyboard.take();
    return key ? keyText(*key) : std::string();
}

void Waitkey() {
    Machine& m = machine();
    while (m.keyboard.empty()) m.poll(PollKind::KeyboardBlocked);
}

KeyPair biosReadKey() {
    Waitkey();
    return *machine().keyboard.take();
}

bool biosStoreKey(KeyPair key) { return machine().keyboard.store(key); }

double Clockseconds() {
    Machine& m = machine();
    m.poll(PollKind::Clock);
    constexpr double kLastHundredth = 86400.0 * 100.0 - 1.0;  // 23:59:59.99
    // The small allowance keeps a time such as 0.29 s, whose nearest double lies just below it, at
    // 29 hundredths rather than 28.
    const double hundredths = std::floor(m.backend.timeOfDay_s() * 100.0 + 1e-6);
    return std::clamp(hundredths, 0.0, kLastHundredth) / 100.0;
}

double Randomvalue() { return machine().random.next(); }

void Seedrandom(double x) { machine().random.seed(x); }

}  // namespace platform
