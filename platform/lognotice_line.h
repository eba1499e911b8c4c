// The results log's notices as the pupil and the teacher see them: one line in Tatar in the built-in
// font at the text cursor's row, over the pupil's result, which stays until the next screen clears
// it, and the same line printed in English (standard error in the window, the printed lines of
// belemchek-sim).
#pragma once

#include <string>

#include "platform/lognotice.h"

namespace platform {

class Machine;

class LogNoticeLine final : public LogNotices {
public:
    explicit LogNoticeLine(Machine& machine) : machine_(machine) {}
    void tell(LogNotice notice, const std::string& fileName) override;

private:
    Machine& machine_;
};

}  // namespace platform
