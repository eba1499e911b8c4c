// Text output in graphics mode: glyph cells from the built-in font, the cursor, control codes,
// wrapping at the right edge and scrolling at the bottom.
#include "platform/textconsole.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/textfont.h"

namespace platform {
namespace {

// The colour each pixel of a cell must have when `code` stands in it: 15 for font bits, 0 elsewhere.
void expectCell(const Screen& screen, int column, int row, unsigned char code) {
    const TextGlyph& glyph = kTextFont[code];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool ink = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
            ASSERT_EQ(screen.pixel(column * 8 + x, row * 16 + y), ink ? 15 : 0)
                << "code " << int{code} << " cell " << column << "," << row << " pixel " << x << "," << y;
        }
    }
}

bool blank(const TextGlyph& glyph) {
    for (const std::uint8_t bits : glyph) {
        if (bits != 0) return false;
    }
    return true;
}

class TextConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The checks below are only worth something with glyphs that have ink.
        ASSERT_FALSE(blank(kTextFont['A']));
        ASSERT_FALSE(blank(kTextFont['b']));
        ASSERT_FALSE(blank(kTextFont['X']));
    }
    Screen screen;
    TextConsole console;
};

TEST_F(TextConsoleTest, PutDrawsTheWholeCellOverWhateverWasThere) {
    screen.fillBox(0, 0, 639, 479, 9);
    console.write(screen, "AbX");
    expectCell(screen, 0, 0, 'A');
    expectCell(screen, 1, 0, 'b');
    expectCell(screen, 2, 0, 'X');
    EXPECT_EQ(screen.pixel(24, 0), 9);  // the next cell is untouched
    EXPECT_EQ(screen.pixel(0, 16), 9);
    EXPECT_EQ(console.column(), 3);
    EXPECT_EQ(console.row(), 0);
}

TEST_F(TextConsoleTest, ControlCodesMoveTheCursor) {
    console.write(screen, "Ab\bX");  // backspace: X replaces b
    expectCell(screen, 1, 0, 'X');
    EXPECT_EQ(console.column(), 2);

    console.write(screen, "\rA");  // carriage return: back to column 0
    expectCell(screen, 0, 0, 'A');
    EXPECT_EQ(console.column(), 1);

    console.write(screen, "\nb");  // line feed keeps the column
    expectCell(screen, 1, 1, 'b');
    EXPECT_EQ(console.row(), 1);
    EXPECT_EQ(console.column(), 2);

    console.write(screen, "\r\b\b");  // backspace stops at the left edge
    EXPECT_EQ(console.column(), 0);
    EXPECT_EQ(console.row(), 1);

    const Framebuffer before = screen.pixels();
    console.write(screen, "\a");  // the bell shows nothing and does not move
    EXPECT_EQ(screen.pixels(), before);
    EXPECT_EQ(console.column(), 0);
}

TEST_F(TextConsoleTest, NewlineGoesToTheStartOfTheNextRow) {
    console.write(screen, "AAAA");
    console.newline(screen);
    EXPECT_EQ(console.column(), 0);
    EXPECT_EQ(console.row(), 1);
    console.home();
    EXPECT_EQ(console.column(), 0);
    EXPECT_EQ(console.row(), 0);
}

TEST_F(TextConsoleTest, WrapsAfterTheEightiethColumn) {
    console.write(screen, std::string(79, 'A'));
    EXPECT_EQ(console.column(), 79);
    console.put(screen, 'b');
    expectCell(screen, 79, 0, 'b');
    EXPECT_EQ(console.column(), 0);
    EXPECT_EQ(console.row(), 1);
    console.put(screen, 'X');
    expectCell(screen, 0, 1, 'X');
}

TEST_F(TextConsoleTest, LineFeedPastTheLastRowScrollsOneTextRow) {
    console.write(screen, "X");  // on row 0: scrolled away
    for (int row = 1; row < TextConsole::kRows; ++row) console.newline(screen);
    EXPECT_EQ(console.row(), 29);
    console.write(screen, "Ab");
    screen.fillBox(600, 470, 639, 479, 4);  // a mark at the very bottom

    console.newline(screen);
    EXPECT_EQ(console.row(), 29);
    EXPECT_EQ(console.column(), 0);
    expectCell(screen, 0, 28, 'A');
    expectCell(screen, 1, 28, 'b');
    EXPECT_EQ(screen.pixel(600, 454), 4);
    for (int y = 464; y < 480; ++y) EXPECT_EQ(screen.pixel(600, y), 0) << "row " << y;
    // The X of row 0 has gone off the top; the empty row 1 took its place.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(screen.pixel(x, y), 0) << x << "," << y;
    }
}

TEST_F(TextConsoleTest, WritingTheLastCellScrollsAtOnce) {
    for (int row = 1; row < TextConsole::kRows; ++row) console.newline(screen);
    console.write(screen, std::string(80, 'A'));
    // The teletype moves on as soon as the last column is written, so the row is already up.
    EXPECT_EQ(console.row(), 29);
    EXPECT_EQ(console.column(), 0);
    expectCell(screen, 79, 28, 'A');
    expectCell(screen, 0, 28, 'A');
}

}  // namespace
}  // namespace platform
