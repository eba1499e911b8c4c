// Text output in graphics mode the way the BIOS teletype does it: glyphs of the built-in font drawn
// into 8 x 16 cells, a cursor that wraps at the right edge, and the screen scrolling up a text row
// when a line feed passes the bottom.
#include "platform/textconsole.h"

#include "platform/textfont.h"

namespace platform {

namespace {
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
}  // namespace

void TextConsole::put(Screen& screen, unsigned char code) {
    // In graphics modes the BIOS writes the whole cell: set font bits in the text colour, the others
    // in colour 0, so a character replaces whatever stood there.
    const TextGlyph& glyph = kTextFont[code];
    const int left = column_ * kCellWidth;
    const int top = row_ * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) {
            const bool ink = ((bits >> (7 - x)) & 1U) != 0;  // bit 7 is the leftmost pixel
            screen.setPixel(left + x, top + y, ink ? kColour : 0);
        }
    }
    // The teletype moves to the next line as soon as the last column is written.
    if (++column_ >= kColumns) {
        column_ = 0;
        lineFeed(screen);
    }
}

void TextConsole::write(Screen& screen, std::string_view text) {
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
            case 7: break;  // the bell is sounded by the caller; it shows nothing
            case 8:
                if (column_ > 0) --column_;  // backspace stops at the left edge, it does not go up a row
                break;
            case 10: lineFeed(screen); break;
            case 13: column_ = 0; break;
            default: put(screen, static_cast<unsigned char>(c)); break;
        }
    }
}

void TextConsole::newline(Screen& screen) {
    column_ = 0;
    lineFeed(screen);
}

void TextConsole::lineFeed(Screen& screen) {
    if (row_ < kRows - 1) {
        ++row_;
        return;
    }
    // On the last row a line feed moves the whole image up by one text row.
    screen.scrollUp(kCellHeight);
}

}  // namespace platform
