// The BIOS keyboard buffer: (scan code, character code) pairs, first in first out, 15 deep.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

struct KeyPair {
    std::uint8_t scan = 0;       // the key's PC scan code
    std::uint8_t character = 0;  // its character code in the Tatar code page, 0 for keys without one
    friend bool operator==(const KeyPair&, const KeyPair&) = default;
};

class Keyboard {
public:
    // The BIOS buffer has 16 slots and keeps one free to tell full from empty.
    static constexpr std::size_t kCapacity = 15;

    // A key arriving from the keyboard; dropped when the buffer is full, as the BIOS does.
    bool press(KeyPair key);
    // BIOS function 05h: store a key at the end of the buffer; false when it is full.
    bool store(KeyPair key) { return press(key); }
    std::optional<KeyPair> take();
    // How many keys have been taken so far; the machine tells from it that a key was read between two
    // of its polls.
    [[nodiscard]] std::uint64_t takes() const { return takes_; }
    [[nodiscard]] std::optional<KeyPair> peek() const;
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }

private:
    std::array<KeyPair, kCapacity> slots_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::uint64_t takes_ = 0;
};

}  // namespace platform
