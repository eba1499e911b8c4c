// The BIOS keyboard buffer as a ring of 15 key pairs.
#include "platform/keyboard.h"

namespace platform {

bool Keyboard::press(KeyPair key) {
    // A full BIOS buffer drops the new key (the real machine beeps; the program never relies on it).
    if (count_ == kCapacity) return false;
    slots_[(head_ + count_) % kCapacity] = key;
    ++count_;
    return true;
}

std::optional<KeyPair> Keyboard::take() {
    if (count_ == 0) return std::nullopt;
    const KeyPair key = slots_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    ++takes_;
    return key;
}

std::optional<KeyPair> Keyboard::peek() const {
    if (count_ == 0) return std::nullopt;
    return slots_[head_];
}

}  // namespace platform
