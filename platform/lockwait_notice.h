// While another program holds the lock of the results log: a line on the screen over the pupil's
// result saying that the record waits to be written, the program polling meanwhile (so the window
// stays drawn and closing it or a signal still ends the program), and the line taken away again
// once the record can be written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/screen.h"

namespace platform {

class Machine;

class LockWaitNotice final : public LockWait {
public:
    // How often the lock is tried again.
    static constexpr double kRetry_s = 0.2;

    explicit LockWaitNotice(Machine& machine) : machine_(machine) {}

    // The line's words on the screen (code page, "{}" for the file's name); empty: the printed line.
    void setText(std::string_view onScreen) { onScreen_ = onScreen; }

    void held(const std::string& fileName, bool first) override;
    void over() override;

    // The line, as printed: it fits one text row, so showing it never scrolls the screen.
    static std::string noticeFor(const std::string& fileName);

private:
    static constexpr int kRowHeight = 16;
    void show(const std::string& fileName);

    Machine& machine_;
    std::string onScreen_;
    int row_ = 0;
    std::array<std::uint8_t, kScreenWidth * kRowHeight> under_{};  // the pixels the line covers
};

}  // namespace platform
