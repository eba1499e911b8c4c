// The glyph rasteriser: one pixel per set bit at size 1, squares, crosses and rings at other sizes,
// slant, size 0, clipping at the screen edge and erasing by drawing again in colour 0.
#include <gtest/gtest.h>

#include <string>

#include "baze/style.h"
#include "baze/text.h"
#include "tests/baze/text_fixture.h"
#include "tests/support/case_name.h"

namespace baze_test {
namespace {

using testing_support::caseNumber;

using OutcharTest = TextFixture;

TEST_F(OutcharTest, SizeOneSetsEachInkPixelAndLeavesTheOthersAsTheyWere) {
    loadTestFont();
    platform::Fillbox(40, 50, 70, 90, 9);
    baze::Setcolor(12);
    baze::Outtextxy(50, 60, "A");

    const Columns a = testGlyph('A');
    for (int y = 50; y <= 90; ++y) {
        for (int x = 40; x <= 70; ++x) {
            const int i = x - 50;
            const int j = y - 60;
            const bool inCell = i >= 0 && i < 8 && j >= 0 && j < 16;
            const bool set = inCell && ((a[static_cast<std::size_t>(i)] >> j) & 1) != 0;
            ASSERT_EQ(machine.screen.pixel(x, y), set ? 12 : 9) << "(" << x << "," << y << ")";
        }
    }
}

struct ModeAndSlant {
    int mode;
    int slant;
};

std::ostream& operator<<(std::ostream& out, const ModeAndSlant& m) {
    return out << "mode " << m.mode << ", slant " << m.slant;
}

class SizeOne : public TextFixture, public ::testing::WithParamInterface<ModeAndSlant> {};

TEST_P(SizeOne, IsUprightOnePixelPerBitWhateverTheModeAndSlant) {
    loadTestFont();
    baze::Settextstyle(1, GetParam().mode, GetParam().slant);
    EXPECT_EQ(endStatusOf([] { baze::Outtextxy(100, 100, "AB"); }), std::nullopt);
    EXPECT_EQ(inkDifference(ink(), expectedInk("AB", 100, 100)), "");
}

INSTANTIATE_TEST_SUITE_P(Outchar, SizeOne,
                         ::testing::Values(ModeAndSlant{0, 1}, ModeAndSlant{7, 0}, ModeAndSlant{2, -3},
                                           ModeAndSlant{-1, 5}),
                         [](const ::testing::TestParamInfo<ModeAndSlant>& m) {
                             return "Mode" + caseNumber(m.param.mode) + "Slant" + caseNumber(m.param.slant);
                         });

struct Scaled {
    int size;
    int slant;
    int slantStep;  // the row shift per row that size and slant give
};

std::ostream& operator<<(std::ostream& out, const Scaled& s) {
    return out << "size " << s.size << ", slant " << s.slant << " (" << s.slantStep << " per row)";
}

class ScaledText : public TextFixture, public ::testing::WithParamInterface<Scaled> {};

TEST_P(ScaledText, DrawsEachSetBitAsASquareOfSizePlusOnePixels) {
    const Scaled& s = GetParam();
    loadTestFont();
    baze::Settextstyle(s.size, 0, s.slant);
    baze::Outtextxy(200, 100, "AB");
    EXPECT_EQ(inkDifference(ink(), expectedInk("AB", 200, 100, s.size, s.slantStep)), "");
}

// The slant step is the slant for sizes 2 and 3, twice it for 4 to 7, three times for 8 to 11.
INSTANTIATE_TEST_SUITE_P(Outchar, ScaledText,
                         ::testing::Values(Scaled{2, 0, 0}, Scaled{2, 1, 1}, Scaled{3, 1, 1}, Scaled{4, 1, 2},
                                           Scaled{7, -1, -2}, Scaled{8, 1, 3}, Scaled{2, -2, -2}, Scaled{5, 3, 6}),
                         [](const ::testing::TestParamInfo<Scaled>& s) {
                             return "Size" + caseNumber(s.param.size) + "Slant" + caseNumber(s.param.slant);
                         });

TEST_F(OutcharTest, WithSlantTheBottomRowStandsLeftOfTheTopRow) {
    loadTestFont();
    // '|' has ink only in the top and bottom rows of column 0.
    baze::Settextstyle(2, 0, 1);
    baze::Outtextxy(300, 100, "|");
    Ink expected;
    addSquare(expected, 300, 100, 2);
    addSquare(expected, 285, 130, 2);  // 15 pixels left
    EXPECT_EQ(inkDifference(ink(), expected), "");

    platform::Clearscreen();
    baze::Settextstyle(4, 0, 1);
    baze::Outtextxy(300, 100, "|");
    expected.clear();
    addSquare(expected, 300, 100, 4);
    addSquare(expected, 270, 160, 4);  // 30 pixels left
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

TEST_F(OutcharTest, SizeZeroPutsEverySetBitOfEveryCharacterOnOneRow) {
    loadTestFont();
    baze::Settextstyle(0, 0, 1);
    baze::Outtextxy(300, 100, "AB");
    // The cell has no width or height, so only the slant separates the rows: row j at x - j.
    Ink expected;
    for (const unsigned char code : {'A', 'B'}) {
        for (const std::uint16_t word : testGlyph(code)) {
            for (int j = 0; j < 16; ++j) {
                if (((word >> j) & 1) != 0) expected.insert({300 - j, 100});
            }
        }
    }
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

// '.' has one set bit, so at size 6 a single shape covers (100, 100)-(106, 106).
TEST_F(OutcharTest, HollowSquaresAreOutlines) {
    loadTestFont();
    baze::Settextstyle(6, 1, 0);
    baze::Outtextxy(100, 100, ".");
    Ink expected;
    for (int k = 0; k <= 6; ++k) {
        expected.insert({{100 + k, 100}, {100 + k, 106}, {100, 100 + k}, {106, 100 + k}});
    }
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

TEST_F(OutcharTest, CrossesAreBothDiagonals) {
    loadTestFont();
    baze::Settextstyle(6, 2, 0);
    baze::Outtextxy(100, 100, ".");
    Ink expected;
    for (int k = 0; k <= 6; ++k) expected.insert({{100 + k, 100 + k}, {106 - k, 100 + k}});
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

TEST_F(OutcharTest, RingsAreCirclesInsideTheSquare) {
    loadTestFont();
    baze::Settextstyle(6, 3, 0);
    baze::Outtextxy(100, 100, ".");
    const Ink drawn = ink();
    // Centre (103, 103), radius 3: the four extremes are ink, the centre and the corners are not.
    for (const Pixel p : {Pixel{103, 100}, Pixel{103, 106}, Pixel{100, 103}, Pixel{106, 103}}) {
        EXPECT_TRUE(drawn.contains(p)) << "(" << p.x << "," << p.y << ")";
    }
    for (const Pixel p : {Pixel{103, 103}, Pixel{100, 100}, Pixel{106, 106}}) {
        EXPECT_FALSE(drawn.contains(p)) << "(" << p.x << "," << p.y << ")";
    }
    EXPECT_EQ(boundingBox(drawn), (InkBox{100, 100, 106, 106}));
}

struct Erase {
    int size;
    int slant;
};

std::ostream& operator<<(std::ostream& out, const Erase& e) {
    return out << "size " << e.size << ", slant " << e.slant;
}

class EraseByRedrawing : public TextFixture, public ::testing::WithParamInterface<Erase> {};

TEST_P(EraseByRedrawing, TheSameTextInColourZeroClearsExactlyItsPixels) {
    loadTestFont();
    platform::Fillbox(0, 400, 20, 420, 5);  // something else on the screen, away from the text
    const Ink before = ink();
    baze::Settextstyle(GetParam().size, 0, GetParam().slant);
    baze::Setcolor(14);
    baze::Outtextxy(150, 150, "AB#A");
    ASSERT_GT(ink().size(), before.size());
    baze::Setcolor(0);
    baze::Outtextxy(150, 150, "AB#A");
    EXPECT_EQ(inkDifference(ink(), before), "");
}

INSTANTIATE_TEST_SUITE_P(Outtextxy, EraseByRedrawing,
                         ::testing::Values(Erase{1, 0}, Erase{2, 1}, Erase{4, 0}),
                         [](const ::testing::TestParamInfo<Erase>& e) {
                             return "Size" + caseNumber(e.param.size) + "Slant" + caseNumber(e.param.slant);
                         });

TEST_F(OutcharTest, TextPastTheRightEdgeIsCutOffThere) {
    loadTestFont();
    EXPECT_EQ(endStatusOf([] { baze::Outtextxy(630, 100, "AB"); }), std::nullopt);
    EXPECT_EQ(inkDifference(ink(), expectedInk("AB", 630, 100)), "");
    ASSERT_TRUE(ink().contains({639, 100 + 1}));  // B's column 1 (rows 1 and 14) is the last one seen

    platform::Clearscreen();
    baze::Settextstyle(2, 0, 1);
    EXPECT_EQ(endStatusOf([] { baze::Outtextxy(560, 100, "ABABABAB"); }), std::nullopt);
    EXPECT_EQ(inkDifference(ink(), expectedInk("ABABABAB", 560, 100, 2, 1)), "");
}

}  // namespace
}  // namespace baze_test
