// The mouse driver's functions 0 to 4 over the position and buttons the backend reports, with the
// cursor's visibility level counted as the DOS driver counts it.
#include "platform/mousedriver.h"

#include <algorithm>
#include <limits>

#include "platform/screen.h"

namespace platform {

namespace {

// What function 0 answers when a driver is present: AX = FFFFh, BX = the number of buttons.
constexpr std::uint16_t kDriverPresent = 0xFFFF;
constexpr std::uint16_t kButtonCount = 2;

// The driver starts and resets with the cursor hidden in the middle of the 640 x 480 screen.
constexpr int kResetLevel = -1;
constexpr int kCentreX = kScreenWidth / 2;
constexpr int kCentreY = kScreenHeight / 2;

// A show never raises the level above 0 (drawn); hides go on lowering it, down to the floor of the
// driver's signed 16-bit counter, so a program that hides without end cannot overflow it. No real
// program gets near it.
constexpr int kShownLevel = 0;
constexpr int kLowestLevel = std::numeric_limits<std::int16_t>::min();

// Button bits of function 3's BX.
constexpr std::uint16_t kLeftBit = 1U << 0;
constexpr std::uint16_t kRightBit = 1U << 1;
constexpr std::uint16_t kMiddleBit = 1U << 2;

enum Function : std::uint16_t { kReset = 0, kShow = 1, kHide = 2, kState = 3, kMove = 4 };

int clampX(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
int clampY(int y) { return std::clamp(y, 0, kScreenHeight - 1); }

// CX and DX carry signed 16-bit coordinates.
int signedRegister(std::uint16_t value) { return static_cast<std::int16_t>(value); }

}  // namespace

void MouseDriver::call(MouseRegisters& regs) {
    // Without a driver, interrupt 33h points at an empty handler: the registers come back as they went.
    if (!installed_) return;
    switch (regs.ax) {
        case kReset:
            regs.ax = kDriverPresent;
            regs.bx = kButtonCount;
            level_ = kResetLevel;
            x_ = kCentreX;
            y_ = kCentreY;
            break;
        case kShow: level_ = std::min(kShownLevel, level_ + 1); break;
        case kHide: level_ = std::max(kLowestLevel, level_ - 1); break;
        case kState:
            regs.bx = buttons_;
            regs.cx = static_cast<std::uint16_t>(x_);
            regs.dx = static_cast<std::uint16_t>(y_);
            break;
        case kMove: setPosition(signedRegister(regs.cx), signedRegister(regs.dx)); break;
        default: break;  // functions the program never calls leave the registers alone
    }
}

void MouseDriver::setPosition(int x, int y) {
    x_ = clampX(x);
    y_ = clampY(y);
}

void MouseDriver::setButtons(bool left, bool right, bool middle) {
    buttons_ = static_cast<std::uint16_t>((left ? kLeftBit : 0U) | (right ? kRightBit : 0U) |
                                          (middle ? kMiddleBit : 0U));
}

}  // namespace platform
