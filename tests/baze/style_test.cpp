// The text style setters: rounding, no validation, and what Setbasepoint keeps of its arguments.
#include <gtest/gtest.h>

#include <string>

#include "baze/style.h"
#include "baze/text.h"
#include "platform/text/codepage.h"
#include "tests/baze/text_fixture.h"

namespace baze_test {
namespace {

using namespace platform::literals;
using StyleTest = TextFixture;

// The ties tell the rounding rule apart: half up would turn 2.5 into 3, and truncation would turn
// 3.5 into 3.
TEST_F(StyleTest, SetcolorRoundsHalvesToEven) {
    loadTestFont();
    const struct {
        double given;
        int stored;
    } cases[] = {{2.5, 2}, {3.5, 4}, {12.5, 12}, {7.49, 7}, {14.51, 15}, {-0.5, 0}};
    for (const auto& c : cases) {
        baze::Setcolor(c.given);
        EXPECT_EQ(baze::currentStyle().colour, c.stored) << c.given;
    }
}

TEST_F(StyleTest, TheRoundedColourIsTheColourOfTheInk) {
    loadTestFont();
    baze::Setcolor(12.5);
    baze::Outtextxy(100, 100, "B");
    const Ink drawn = ink();
    // Matching the shape first proves the ink is not empty; otherwise the colour loop below could
    // pass without looking at a single pixel.
    ASSERT_EQ(inkDifference(drawn, expectedInk("B", 100, 100)), "");
    for (const Pixel& p : drawn) ASSERT_EQ(machine.screen.pixel(p.x, p.y), 12);
}

TEST_F(StyleTest, SettextstyleRoundsEachValueAndChecksNone) {
    loadTestFont();
    baze::Settextstyle(2.5, 3.5, 0.5);
    EXPECT_EQ(baze::currentStyle(), (baze::TextStyle{7, 'L', 'U', 2, 4, 0}));
    // Both ties land on the even -2, one from each side. Nothing is drawn here, since a mode such
    // as 9 ends the program at the first set bit above size 1.
    baze::Settextstyle(-1.5, 9, -2.5);
    EXPECT_EQ(baze::currentStyle(), (baze::TextStyle{7, 'L', 'U', -2, 9, -2}));
}

TEST_F(StyleTest, SetbasepointKeepsTheFirstCharacterOrASpace) {
    loadTestFont();
    const struct {
        std::string horizontal, vertical;
        char storedHorizontal, storedVertical;
    } cases[] = {
        {"Center", "up", 'C', 'u'},
        {"r", "D", 'r', 'D'},
        {"", "", ' ', ' '},
        {"X", "", 'X', ' '},  // stored as given; only drawing finds it wrong
        {std::string("Сул"_cp), "d", static_cast<char>(0x91), 'd'},
    };
    // The style is not reset between cases, so each call must overwrite both letters: the empty
    // pair has to replace the 'r' and 'D' before it with spaces.
    for (const auto& c : cases) {
        baze::Setbasepoint(c.horizontal, c.vertical);
        EXPECT_EQ(baze::currentStyle().horizontal, c.storedHorizontal) << c.horizontal;
        EXPECT_EQ(baze::currentStyle().vertical, c.storedVertical) << c.vertical;
    }
    // The other fields keep their values.
    EXPECT_EQ(baze::currentStyle().colour, 7);
    EXPECT_EQ(baze::currentStyle().size, 1);
}

TEST_F(StyleTest, ALongerBasePointArgumentActsAsItsFirstLetter) {
    loadTestFont();
    baze::Setbasepoint("Center", "Center");
    baze::Outtextxy(320, 240, "AB");  // 16 x 16 pixels about (320, 240)
    // Two cells 8 wide and 16 high are centred by moving the corner 8 pixels left and up: 320 - 8
    // = 312, 240 - 8 = 232.
    Ink expected = expectedInk("AB", 312, 232);
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

}  // namespace
}  // namespace baze_test
