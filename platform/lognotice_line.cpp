// A notice line drawn with a console of its own, so the program's text cursor stays where a later
// message expects it.
#include "platform/lognotice_line.h"

#include "platform/machine.h"
#include "platform/screen_messages.h"
#include "platform/textconsole.h"

namespace platform {

void showNoticeLine(Machine& machine, const std::string& onScreen, const std::string& printed) {
    TextConsole line;
    line.moveTo(0, machine.console.row());
    line.write(machine.screen, onScreen.substr(0, TextConsole::kColumns - 1));
    machine.backend.printed(printed);
    machine.presentNow();
}

void LogNoticeLine::tell(LogNotice notice, const std::string& fileName) {
    // The screen speaks Tatar, as the program does; the printed line keeps the English.
    showNoticeLine(machine_, noticeText(noticeOf(notice), fileName), logNoticeText(notice, fileName));
}

}  // namespace platform
