// Text output in graphics mode, as the BIOS writes it: the built-in 8 x 16 font in colour 15 on
// colour 0, 80 columns by 30 rows, a text cursor, line feed and scrolling.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace platform {

class TextConsole {
public:
    static constexpr int kColumns = kScreenWidth / 8;
    static constexpr int kRows = kScreenHeight / 16;
    static constexpr int kColour = 15;

    void home() { column_ = row_ = 0; }
    void moveTo(int column, int row) {
        column_ = column;
        row_ = row;
    }
    // Writes characters at the cursor, wrapping after the last column; control codes act as the BIOS
    // teletype does: 7 shows nothing (the caller sounds the bell), 8 backs up one column, 10 moves down
    // a row, 13 returns to column 0. Past the last row the screen scrolls up. newline() ends a line.
    void write(Screen& screen, std::string_view text);
    void newline(Screen& screen);
    void put(Screen& screen, unsigned char code);  // one glyph at the cursor, cursor advances

    [[nodiscard]] int column() const { return column_; }
    [[nodiscard]] int row() const { return row_; }

private:
    void lineFeed(Screen& screen);
    int column_ = 0;
    int row_ = 0;
};

}  // namespace platform
