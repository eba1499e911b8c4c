// A log notice drawn with a console of its own, so the program's text cursor stays where a later
// message expects it.
#include "platform/lognotice_line.h"

#include "platform/machine.h"
#include "platform/screen_messages.h"
#include "platform/textconsole.h"

namespace platform {

void LogNoticeLine::tell(LogNotice notice, const std::string& fileName) {
    // The screen speaks Tatar, as the program does; the printed line keeps the English.
    const std::string onScreen = noticeText(noticeOf(notice), fileName);
    TextConsole line;
    line.moveTo(0, machine_.console.row());
    line.write(machine_.screen, onScreen.substr(0, TextConsole::kColumns - 1));
    machine_.backend.printed(logNoticeText(notice, fileName));
    machine_.presentNow();
}

}  // namespace platform
