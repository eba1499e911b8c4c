// The results log's notices as the pupil and the teacher see them: one line in Tatar in the built-in
// font at the text cursor's row, over the pupil's result, which stays until the next screen clears
// it, and the same line printed in English (standard error in the window, the printed lines of
// belemchek-sim).
#pragma once

#include <string>

#include "platform/lognotice.h"

namespace platform {

class Machine;

// A notice over a screen that goes on: onScreen (code page) in the built-in font at the text
// cursor's row, with a console of its own so the program's cursor stays where a later message
// expects it, and printed as it is given.
void showNoticeLine(Machine& machine, const std::string& onScreen, const std::string& printed);

class LogNoticeLine final : public LogNotices {
public:
    explicit LogNoticeLine(Machine& machine) : machine_(machine) {}
    void tell(LogNotice notice, const std::string& fileName) override;

private:
    Machine& machine_;
};

}  // namespace platform
