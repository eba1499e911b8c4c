// The program's screen operations over the current machine: mode set, palette, drawing primitives,
// the built-in text line and the wait for the display refresh.
#include <string>

#include "platform/machine.h"

namespace platform {

void Graphicsmode() {
    Machine& m = machine();
    m.screen.graphicsMode();
    m.console.home();
}

void Clearscreen() {
    Machine& m = machine();
    m.screen.clear();
    m.console.home();
}

void Setpalette(double entry, double r, double g, double b) { machine().screen.setPalette(entry, r, g, b); }

void Resetpalette() { machine().screen.resetPalette(); }

void Putpixel(double x, double y, double colour) { machine().screen.putPixel(x, y, colour); }

void Drawline(double x1, double y1, double x2, double y2, double colour, std::uint16_t pattern) {
    machine().screen.drawLine(x1, y1, x2, y2, colour, pattern);
}

void Drawbox(double x1, double y1, double x2, double y2, double colour) {
    machine().screen.drawBox(x1, y1, x2, y2, colour);
}

void Fillbox(double x1, double y1, double x2, double y2, double colour) {
    machine().screen.fillBox(x1, y1, x2, y2, colour);
}

void Floodfill(double x, double y, double colour, double border) {
    machine().screen.floodFill(x, y, colour, border);
}

void Drawcircle(double x, double y, double radius, double colour) {
    machine().screen.drawCircle(x, y, radius, colour);
}

void Drawpath(std::string_view commands) { machine().screen.drawPath(commands); }

void Printline(std::string_view text) {
    Machine& m = machine();
    std::string shown;
    shown.reserve(text.size());
    // The text before a bell is on the screen before the bell sounds, as with the teletype.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\a') continue;
        const std::string_view run = text.substr(runStart, i - runStart);
        m.console.write(m.screen, run);
        shown += run;
        if (i < text.size()) Beep();
        runStart = i + 1;
    }
    m.console.newline(m.screen);
    m.backend.printed(shown);
}

void Reportline(std::string_view text) { machine().backend.printed(text); }

void waitRefresh() { machine().waitRefresh(); }

}  // namespace platform
