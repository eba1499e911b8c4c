// Start-up: the checks, the mouse and the font, and the title screen.
#include "quiz/startup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "quiz/bank.h"
#include "quiz/effects.h"
#include "quiz/lognotice.h"
#include "quiz/quiz_state.h"
#include "quiz/texts.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr char kFontFileName[] = "font9.tmf";
// A complete font file: 255 glyphs of 16 bytes.
constexpr std::int64_t kFontFileBytes = std::int64_t{baze::kFontLastCode} * baze::kFontRecordBytes;

// Opening for appending measures the file without reading it, and creates a missing one empty, so
// a missing font and a short one end alike. The message is printed in the display's own font,
// the only one there is without the font file.
void checkFontFile() {
    platform::Openappend(kFontFileName);
    const std::int64_t length = platform::Filelength();
    platform::Closefile();
    if (length >= kFontFileBytes) return;
    platform::Clearscreen();
    for (int i = 0; i < 3; ++i) platform::Printline("");
    platform::Printline("Ошибка чтения файла шрифтов"_cp);
    platform::Endprogram(platform::kExitFatal);
}

// One title text: the first copy, then the second copy, in the brighter colour, over it.
struct TitleCopy {
    int colour, x, y;
};
void drawTitleText(std::string_view text, int size, TitleCopy first, TitleCopy second) {
    baze::Setcolor(first.colour);
    baze::Settextstyle(size, 0, 0);
    baze::Outtextxy(first.x, first.y, text);
    baze::Setcolor(second.colour);
    baze::Outtextxy(second.x, second.y, text);
}

void drawTitleScreen() {
    drawTitleText("Белемчек."_cp, 2, {3, 140, 145}, {11, 143, 142});
    drawTitleText("Уңышлар сезгә"_cp, 4, {4, 115, 185}, {12, 117, 183});
    drawTitleText(texts::kCreditLine, 2, {5, 150, 300}, {13, 153, 297});
}

}  // namespace

void startup() {
    platform::Graphicsmode();
    platform::Clearscreen();
    checkFontFile();
    Checkbank();
    createLists();
    mouse::Mouseinit();
    mouse::Mousehide();
    baze::Loadfont(kFontFileName);
    baze::Setbasepoint("L", "U");
    Starfield();
    drawTitleScreen();
    // A log that cannot be written would lose every test of the day; the teacher is told now, and
    // the program goes on (a record that still cannot be written stops it as before).
    const std::vector<std::string> logNotice = showUnwritableLog();
    mouse::Mouseshow();
    Waitspace();
    eraseUnwritableLog(logNotice);
    Fadeoutall();
}

}  // namespace quiz
