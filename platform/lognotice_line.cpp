// A notice line drawn with a console of its own, so the program's text cursor stays where a later
// message expects it.
#include "platform/lognotice_line.h"

#include "platform/machine.h"
#include "platform/text/codepage.h"
#include "platform/textconsole.h"

namespace platform {

std::string noticeOnScreen(std::string_view given, std::string_view fileName, std::string_view printed) {
    if (given.empty()) return codepage::fromUtf8(printed);
    std::string text(given);
    // The given text is in the code page already, so only the name is converted. The first "{}"
    // alone is replaced; a text without one stays as it is.
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, codepage::fromUtf8(fileName));
    return text;
}

void showNoticeLine(Machine& machine, const std::string& onScreen, const std::string& printed) {
    TextConsole line;
    line.moveTo(0, machine.console.row());
    // One byte is one character here, so the cut keeps a long file name from running past the row.
    line.write(machine.screen, onScreen.substr(0, TextConsole::kColumns - 1));
    machine.backend.printed(printed);
    // Goes past the refresh-period check of presentIfDue, so the line shows even if the program
    // does not poll soon.
    machine.presentNow();
}

void LogNoticeLine::setTexts(const NoticeTexts& texts) {
    // Copies the views into strings, so the caller's texts need not outlive the call. The logHeld
    // text goes to LockWaitNotice instead.
    writtenWithoutLock_ = texts.writtenWithoutLock;
    writtenAgain_ = texts.writtenAgain;
}

void LogNoticeLine::tell(LogNotice notice, const std::string& fileName) {
    const std::string printed = logNoticeText(notice, fileName);
    showNoticeLine(machine_, noticeOnScreen(givenText(notice), fileName, printed), printed);
}

const std::string& LogNoticeLine::givenText(LogNotice notice) const {
    switch (notice) {
        case LogNotice::WrittenWithoutLock: return writtenWithoutLock_;
        case LogNotice::WrittenAgain: return writtenAgain_;
    }
    return writtenAgain_;
}

}  // namespace platform
