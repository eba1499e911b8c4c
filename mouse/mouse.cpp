// The five mouse operations: each one driver call with a fresh register set that is zero but for
// the function number and, for a move, the position. Without a driver the zeros come back unchanged,
// which is why the state then reads (0, 0) with both buttons up.
#include "mouse/mouse.h"

#include <cstdint>
#include <limits>

#include "platform/machine.h"
#include "platform/rounding.h"

namespace mouse {

namespace {

enum Function : std::uint16_t { kReset = 0, kShow = 1, kHide = 2, kState = 3, kMove = 4 };

constexpr std::uint16_t kLeftBit = 1U << 0;
constexpr std::uint16_t kRightBit = 1U << 1;

// The registers hold 16-bit integers, signed as the program reads them.
float signedValue(std::uint16_t value) { return static_cast<float>(static_cast<std::int16_t>(value)); }

platform::MouseRegisters call(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    platform::MouseRegisters regs;
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    platform::mouseCall(regs);
    return regs;
}

// A coordinate for CX or DX: rounded halves to even, then kept inside a signed 16-bit register.
std::uint16_t coordinateRegister(double v) {
    const auto whole = platform::roundClamped(v, std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max());
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(whole));
}

}  // namespace

void Mouseinit() {
    // A driver answers the reset with AX = FFFFh; nothing is kept of it, later calls simply find the
    // registers untouched when there is none.
    if (call(kReset).ax != 0) call(kShow);
}

void Mouseshow() { call(kShow); }

void Mousehide() { call(kHide); }

void Mousestate(float& x, float& y, float& left, float& right) {
    const platform::MouseRegisters regs = call(kState);
    x = signedValue(regs.cx);
    y = signedValue(regs.dx);
    left = (regs.bx & kLeftBit) != 0 ? kButtonDown : kButtonUp;
    right = (regs.bx & kRightBit) != 0 ? kButtonDown : kButtonUp;
}

void Mousemove(double x, double y) { call(kMove, coordinateRegister(x), coordinateRegister(y)); }

}  // namespace mouse
