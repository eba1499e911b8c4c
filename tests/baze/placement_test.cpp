// Where Outtextxy puts a text: the pen start from the horizontal and vertical base points, at several
// sizes, in either letter case. A text of solid cells shows its box exactly.
#include <gtest/gtest.h>

#include <string>

#include "baze/style.h"
#include "baze/text.h"
#include "tests/baze/text_fixture.h"

namespace baze_test {
namespace {

struct Placement {
    const char* horizontal;
    const char* vertical;
    int size;
    int characters;
    double x, y;
    InkBox box;  // the ink of that many solid cells
};

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << p.horizontal << "/" << p.vertical << " size " << p.size << ", " << p.characters << " cells at ("
               << p.x << "," << p.y << ")";
}

class BasePoint : public TextFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(BasePoint, PutsTheTextsBoxAboutThePoint) {
    const Placement& p = GetParam();
    loadTestFont();
    baze::Setbasepoint(p.horizontal, p.vertical);
    baze::Settextstyle(p.size, 0, 0);
    baze::Outtextxy(p.x, p.y, std::string(static_cast<std::size_t>(p.characters), '#'));

    const Ink drawn = ink();
    EXPECT_EQ(boundingBox(drawn), p.box);
    // Solid: every pixel of the box is ink.
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(p.box.right - p.box.left + 1) * (p.box.bottom - p.box.top + 1));
}

// At size 1 the cells end one pixel before the right and bottom edges of 8*size*n x 16*size; at
// larger sizes the squares reach one pixel further, onto the edge itself.
INSTANTIATE_TEST_SUITE_P(Outtextxy, BasePoint, ::testing::Values(
    Placement{"L", "U", 1, 3, 100, 200, {100, 200, 123, 215}},
    Placement{"C", "C", 2, 5, 320, 240, {280, 224, 360, 256}},  // first cell at (x - 40, y - 16)
    Placement{"R", "U", 1, 4, 300, 50, {268, 50, 299, 65}},     // the last cell ends at x - 1
    Placement{"R", "U", 2, 2, 300, 50, {268, 50, 300, 82}},     // its squares reach x
    Placement{"l", "d", 1, 1, 10, 100, {10, 84, 17, 99}},
    Placement{"c", "u", 4, 2, 320, 100, {288, 100, 352, 164}},
    Placement{"r", "c", 1, 2, 640, 240, {624, 232, 639, 247}},
    Placement{"c", "c", 3, 1, 100, 100, {88, 76, 112, 124}},
    Placement{"L", "D", 2, 1, 0, 470, {0, 438, 16, 470}}),
    [](const ::testing::TestParamInfo<Placement>& placement) {
        const Placement& p = placement.param;
        return std::string(p.horizontal) + "_" + p.vertical + "_Size" + std::to_string(p.size) + "_" +
               std::to_string(p.characters) + "Cells";
    });

using PlacementTest = TextFixture;

TEST_F(PlacementTest, TheSlantIsLeftOutOfTheCentring) {
    loadTestFont();
    baze::Setbasepoint("c", "u");
    baze::Settextstyle(2, 0, 1);
    baze::Outtextxy(320, 100, "AB");
    // The pen starts at 320 - 16 as for upright text; the rows lean left from there.
    EXPECT_EQ(inkDifference(ink(), expectedInk("AB", 304, 100, 2, 1)), "");
}

}  // namespace
}  // namespace baze_test
