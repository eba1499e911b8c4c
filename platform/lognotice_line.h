// The results log's notices as the pupil and the teacher see them: one line in the built-in font at
// the text cursor's row, over the pupil's result, which stays until the next screen clears it, and
// the same line printed in English (standard error in the window, the printed lines of
// belemchek-sim). The words on the screen are the program's own, which it gives the machine when it
// starts; the machine keeps only how a notice is drawn.
#pragma once

#include <string>
#include <string_view>

#include "platform/lognotice.h"

namespace platform {

class Machine;

// The notices' words on the screen: code-page bytes, with "{}" where the file's name goes. A text
// left empty is shown as its printed English line, so a machine that was given none still says on
// the screen why the program stands still or what became of the record.
struct NoticeTexts {
    std::string_view logHeld{};             // another program holds the log's lock; the record waits
    std::string_view writtenWithoutLock{};  // LogNotice::WrittenWithoutLock
    std::string_view writtenAgain{};        // LogNotice::WrittenAgain
};

// A notice's line on the screen: `given` with the file's name (UTF-8, shown in the code page) for
// its "{}", or `printed` in the code page when none is given.
std::string noticeOnScreen(std::string_view given, std::string_view fileName, std::string_view printed);

// A notice over a screen that goes on: onScreen (code page) in the built-in font at the text
// cursor's row, with a console of its own so the program's cursor stays where a later message
// expects it, and printed as it is given.
void showNoticeLine(Machine& machine, const std::string& onScreen, const std::string& printed);

class LogNoticeLine final : public LogNotices {
public:
    explicit LogNoticeLine(Machine& machine) : machine_(machine) {}
    void setTexts(const NoticeTexts& texts);
    void tell(LogNotice notice, const std::string& fileName) override;

private:
    [[nodiscard]] const std::string& givenText(LogNotice notice) const;
    Machine& machine_;
    std::string writtenWithoutLock_;
    std::string writtenAgain_;
};

}  // namespace platform
