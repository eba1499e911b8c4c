// The notice of a results log held by another program, drawn in the built-in font at the text
// cursor's row and put back as it was when the wait is over.
#include "platform/lockwait_notice.h"

#include <cstddef>

#include "platform/lognotice_line.h"
#include "platform/machine.h"

namespace platform {

std::string LockWaitNotice::noticeFor(const std::string& fileName) {
    return fileName + " is in use by another program; the result will be saved when it is free";
}

void LockWaitNotice::held(const std::string& fileName, bool first) {
    if (first) show(fileName);
    machine_.waitOutside(kRetry_s);
}

void LockWaitNotice::show(const std::string& fileName) {
    Screen& screen = machine_.screen;
    row_ = machine_.console.row();
    for (int y = 0; y < kRowHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            under_[static_cast<std::size_t>(y * kScreenWidth + x)] = screen.pixel(x, row_ * kRowHeight + y);
        }
    }
    // The screen speaks the program's words; the printed line keeps the English.
    const std::string printed = noticeFor(fileName);
    showNoticeLine(machine_, noticeOnScreen(onScreen_, fileName, printed), printed);
}

void LockWaitNotice::over() {
    Screen& screen = machine_.screen;
    for (int y = 0; y < kRowHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            screen.setPixel(x, row_ * kRowHeight + y, under_[static_cast<std::size_t>(y * kScreenWidth + x)]);
        }
    }
}

}  // namespace platform
