// The mouse driver as the program reaches it: function calls with a register set in and out
// (functions 0 to 4 of the DOS mouse interface). The backend feeds it positions and buttons.
#pragma once

#include <cstdint>

namespace platform {

struct MouseRegisters {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    friend bool operator==(const MouseRegisters&, const MouseRegisters&) = default;
};

class MouseDriver {
public:
    explicit MouseDriver(bool installed = true) : installed_(installed) {}

    // One driver call. Without a driver the registers are left exactly as they came.
    //  0 reset: AX = FFFFh, BX = 2 buttons; cursor hidden (level -1) at the screen's centre
    //  1 show: level + 1, never above 0     2 hide: level - 1
    //  3 state: BX = buttons (bit 0 left, bit 1 right, bit 2 middle), CX = x, DX = y
    //  4 move: cursor to (CX, DX), kept on the screen
    void call(MouseRegisters& regs);

    // From the backend: where the mouse is, in screen pixels, and which buttons are down.
    void setPosition(int x, int y);
    void setButtons(bool left, bool right, bool middle = false);

    [[nodiscard]] bool installed() const { return installed_; }
    [[nodiscard]] int level() const { return level_; }
    [[nodiscard]] bool cursorVisible() const { return installed_ && level_ == 0; }
    [[nodiscard]] int x() const { return x_; }
    [[nodiscard]] int y() const { return y_; }
    [[nodiscard]] std::uint16_t buttons() const { return buttons_; }

private:
    bool installed_;
    int level_ = -1;
    int x_ = 320;
    int y_ = 240;
    std::uint16_t buttons_ = 0;
};

}  // namespace platform
