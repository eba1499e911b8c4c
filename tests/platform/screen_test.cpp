// The screen model: rounding, palette, pixels, patterned lines, boxes, flood fill, circles, turtle
// paths, clipping, the DAC levels in 8 bits and the write counters the machine presents by.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

// These stand for inputs that have no integer value to round to, so each drawing or palette call
// given one must settle on a defined outcome, as the cases below pin down.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every pixel of the given colour.
PointSet pixelsOf(const Screen& screen, std::uint8_t colour) {
    // Reads the screen back pixel by pixel through pixel(). The result is a set, so comparisons
    // ignore drawing order, a pixel drawn twice counts once, and size() is the number of pixels in
    // that colour.
    PointSet set;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (screen.pixel(x, y) == colour) set.insert({x, y});
        }
    }
    return set;
}

// Works as "what has been drawn" because a new Screen starts with colour 0 everywhere. Drawing in
// colour 0 is invisible here, so tests that need to see it fill the background with another colour
// first.
PointSet nonZeroPixels(const Screen& screen) {
    PointSet set;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (screen.pixel(x, y) != 0) set.insert({x, y});
        }
    }
    return set;
}

// Moves a shape given around (0, 0) to its place on the screen, so that one set of offsets can
// serve any centre.
PointSet shifted(const PointSet& offsets, int dx, int dy) {
    PointSet set;
    for (const auto& [x, y] : offsets) set.insert({x + dx, y + dy});
    return set;
}

// ---- rounding and colours ----

TEST(ScreenRounding, CoordinatesRoundHalvesToEven) {
    // A tie goes to the even neighbour: 10.5 becomes 10 but 11.5 becomes 12, and -0.5 becomes 0,
    // which is still on the screen. Rounding halves upwards would turn 10.5 into 11 and fail the
    // first case.
    struct Case {
        double x, y;
        int px, py;
    };
    const Case cases[] = {
        {10.5, 3.5, 10, 4}, {11.5, 2.5, 12, 2}, {0.4999, 0.5, 0, 0}, {99.51, 7.49, 100, 7}, {-0.5, 1.5, 0, 2},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.putPixel(c.x, c.y, 9);
        EXPECT_EQ(nonZeroPixels(screen), (PointSet{{c.px, c.py}})) << c.x << ", " << c.y;
        // putPixel also moves the current point, and it stores the rounded position. Relative
        // drawing such as drawPath starts from there.
        EXPECT_EQ(screen.currentX(), c.px);
        EXPECT_EQ(screen.currentY(), c.py);
    }
}

TEST(ScreenRounding, ColourIsTheRoundedValuesLowFourBits) {
    struct Case {
        double colour;
        std::uint8_t index;
    };
    // Rounding comes first and the mask second: 5.5 rounds to 6, and 17 is 16 + 1, which leaves 1.
    // Negative values follow two's complement, so -1 gives 15 and -17 gives 15 as well. Values too
    // large for an integer, and NaN, must come out as 0.
    const Case cases[] = {
        {4.5, 4}, {5.5, 6}, {15.4, 15}, {16, 0}, {17, 1}, {-1, 15}, {-16, 0}, {-17, 15}, {1e20, 0}, {kNaN, 0},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.fillBox(0, 0, 639, 479, 3);  // so that colour 0 shows as a change
        screen.putPixel(5, 5, c.colour);
        EXPECT_EQ(screen.pixel(5, 5), c.index) << "colour " << c.colour;
    }
}

// ---- palette ----

TEST(ScreenPalette, LevelsRoundAndClampToSixBits) {
    Screen screen;
    // Levels use the same halves-to-even rule as coordinates, so 20.5 gives 20 and 21.5 gives 22.
    // Clamping to 0..63 differs from the wrap used for colours: 70 becomes 63 here, where masking
    // to six bits would give 6.
    screen.setPalette(6, 20.5, 21.5, 62.6);
    EXPECT_EQ(screen.palette()[6], (Rgb6{20, 22, 63}));
    screen.setPalette(12, 70, -5, kNaN);
    EXPECT_EQ(screen.palette()[12], (Rgb6{63, 0, 0}));
    screen.setPalette(15.4, 1, 2, 3);  // the entry rounds too
    EXPECT_EQ(screen.palette()[15], (Rgb6{1, 2, 3}));
}

TEST(ScreenPalette, EntriesOutsideTheSixteenAreIgnored) {
    Screen screen;
    // The range check applies to the rounded entry: 15.6 rounds to 16 and -0.6 to -1, both outside
    // 0..15. One screen serves the whole loop, since each ignored call has to leave the palette
    // standard.
    for (const double entry : {-1.0, 16.0, 15.6, -0.6, 1e9, kNaN, kInf}) {
        screen.setPalette(entry, 1, 1, 1);
        EXPECT_EQ(screen.palette(), kStandardPalette) << "entry " << entry;
    }
    screen.setPalette(-0.5, 1, 1, 1);  // rounds to 0, a real entry
    EXPECT_EQ(screen.palette()[0], (Rgb6{1, 1, 1}));
}

TEST(ScreenPalette, ResetAndModeSetBringBackTheStandardColours) {
    Screen screen;
    screen.setPalette(3, 1, 1, 1);
    screen.resetPalette();
    EXPECT_EQ(screen.palette(), kStandardPalette);

    screen.setPalette(7, 5, 5, 5);
    // Fills the screen so that the empty check below proves graphicsMode clears the pixels as well
    // as restoring the palette.
    screen.fillBox(0, 0, 639, 479, 12);
    screen.graphicsMode();
    EXPECT_EQ(screen.palette(), kStandardPalette);
    EXPECT_TRUE(nonZeroPixels(screen).empty());
}

TEST(DacLevel, EveryLevelScalesToTheNearest8BitValue) {
    for (int level = 0; level <= 63; ++level) {
        // The factor 255/63 reduces to 85/21, whose odd denominator means no level lands exactly
        // on a half, so the way lround treats ties has no effect. Level 1 gives 4.05 and so 4;
        // level 21 gives exactly 85.
        EXPECT_EQ(dacLevelTo8Bit(static_cast<std::uint8_t>(level)), std::lround(level * 255.0 / 63.0)) << "level " << level;
    }
    EXPECT_EQ(dacLevelTo8Bit(21), 85);
    EXPECT_EQ(dacLevelTo8Bit(42), 170);
    EXPECT_EQ(dacLevelTo8Bit(63), 255);
    EXPECT_EQ(dacLevelTo8Bit(64), 255);  // beyond the DAC's range
    EXPECT_EQ(dacLevelTo8Bit(255), 255);
}

// ---- the write counters ----

TEST(ScreenCounters, EveryVisibleChangeMovesACounter) {
    // Each case runs its drawing call on a new screen, so the counter is compared with its value
    // just before that one call.
    struct Case {
        const char* what;
        std::function<void(Screen&)> draw;
    };
    const std::vector<Case> cases = {
        {"putPixel", [](Screen& s) { s.putPixel(1, 1, 1); }},
        {"drawLine", [](Screen& s) { s.drawLine(0, 0, 9, 9, 1); }},
        {"patterned line", [](Screen& s) { s.drawLine(0, 0, 0, 15, 1, 0x0001); }},
        {"drawBox", [](Screen& s) { s.drawBox(0, 0, 9, 9, 1); }},
        {"fillBox", [](Screen& s) { s.fillBox(0, 0, 9, 9, 1); }},
        {"floodFill", [](Screen& s) { s.floodFill(5, 5, 1, 2); }},
        {"drawCircle", [](Screen& s) { s.drawCircle(50, 50, 10, 1); }},
        {"drawPath", [](Screen& s) { s.drawPath("r3"); }},
        {"setPixel", [](Screen& s) { s.setPixel(3, 3, 1); }},
        {"scrollUp", [](Screen& s) { s.scrollUp(16); }},
        {"clear", [](Screen& s) { s.clear(); }},
    };
    for (const Case& c : cases) {
        Screen screen;
        const std::uint64_t before = screen.pixelWrites();
        c.draw(screen);
        // The counter follows writes, not differences: scrollUp and clear run on a screen that is
        // already blank and must still move it. The check asks for an increase of any size, so an
        // implementation may count per pixel or per call.
        EXPECT_GT(screen.pixelWrites(), before) << c.what;
    }
    Screen screen;
    std::uint64_t before = screen.paletteWrites();
    screen.setPalette(1, 2, 3, 4);
    EXPECT_GT(screen.paletteWrites(), before);
    // Takes the count again after setPalette, so that the next check measures resetPalette alone.
    before = screen.paletteWrites();
    screen.resetPalette();
    EXPECT_GT(screen.paletteWrites(), before);
}

// ---- lines ----

// The bitmap text draws each glyph column as one line from (x, y + 15) up to (x, y), the column word
// as its pattern: pixel (x, y + j) is set exactly when bit j of the word is set.
TEST(ScreenLine, UpwardPatternedColumnPutsBit15AtItsFirstEnd) {
    // 0x8000 and 0x0001 test the two ends separately, giving one pixel at row 15 or row 0. 0xA5C3
    // reads differently backwards, so a pattern applied in the wrong direction fails. 0xFFFF must
    // give a full column of 16.
    for (const std::uint16_t word : {std::uint16_t{0x8000}, std::uint16_t{0x0001}, std::uint16_t{0xA5C3},
                                     std::uint16_t{0x7FFE}, std::uint16_t{0xFFFF}}) {
        Screen screen;
        // The background is not 0, so a clear bit that painted colour 0 would be noticed; clear
        // bits must leave 3 in place.
        screen.fillBox(0, 0, 639, 479, 3);
        const int x = 40;
        const int y = 100;
        screen.drawLine(x, y + 15, x, y, 14, word);
        for (int j = 0; j < 16; ++j) {
            const bool set = ((word >> j) & 1U) != 0;
            EXPECT_EQ(screen.pixel(x, y + j), set ? 14 : 3) << std::hex << "word " << word << " row " << j;
        }
        // The rows just above and below the 16-pixel column must stay untouched, which catches a
        // line one pixel too long at either end.
        EXPECT_EQ(screen.pixel(x, y - 1), 3);
        EXPECT_EQ(screen.pixel(x, y + 16), 3);
    }
}

// For a line whose ends differ in x, the pattern's bit 15 goes to the end with the smaller x,
// whatever the argument order. Counting from x = 40 instead would set 40, 24 and 8. In a vertical
// line the x values are equal and the first end given takes bit 15, as the test above shows.
TEST(ScreenLine, PatternStartsAtTheSmallerXWhicheverEndComesFirst) {
    for (const bool reversed : {false, true}) {
        Screen screen;
        if (reversed) {
            screen.drawLine(40, 7, 0, 7, 5, 0x8000);
        } else {
            screen.drawLine(0, 7, 40, 7, 5, 0x8000);
        }
        // One set bit every 16 pixels, counted from x = 0.
        EXPECT_EQ(nonZeroPixels(screen), (PointSet{{0, 7}, {16, 7}, {32, 7}})) << "reversed " << reversed;
    }
    // A steep line walked from its lower-left end: the first pixel there takes bit 15.
    Screen screen;
    // The pattern starts at (10, 0), although that end is given second, because its x is smaller.
    // (13, 20) is 20 steps further and takes bit 15 - (20 mod 16) = 11, which is clear in 0x8000.
    screen.drawLine(13, 20, 10, 0, 5, 0x8000);
    EXPECT_EQ(screen.pixel(10, 0), 5);
    EXPECT_EQ(screen.pixel(13, 20), 0);
}

TEST(ScreenLine, ClearBitsLeaveThePixelsAsTheyWere) {
    Screen screen;
    screen.fillBox(0, 0, 639, 479, 3);
    // 0xAAAA has the odd bits set. Bit 15 falls on x = 0, bit 14 on x = 1 and so on, so the even
    // columns are drawn and the odd ones keep the background.
    screen.drawLine(0, 0, 15, 0, 9, 0xAAAA);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(screen.pixel(x, 0), x % 2 == 0 ? 9 : 3) << "x " << x;
    // A pattern of zero is valid and draws nothing; it must not be taken to mean a solid line.
    screen.drawLine(0, 1, 15, 1, 9, 0x0000);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(screen.pixel(x, 1), 3);
}

// A solid line has both end points, exactly one pixel per step along its longer axis, and no gaps.
TEST(ScreenLine, SolidLinesAreConnectedAndIncludeBothEnds) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 10, 10, 10}, {10, 10, 30, 10}, {10, 30, 10, 10}, {0, 0, 7, 3},   {7, 3, 0, 0},
        {5, 40, 25, 1},   {100, 100, 90, 140}, {3, 3, 50, 50}, {50, 3, 3, 50}, {200, 7, 17, 9},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.drawLine(c.x1, c.y1, c.x2, c.y2, 1);
        const PointSet line = nonZeroPixels(screen);
        // The longer axis sets the length: from (5, 40) to (25, 1) the distances are 20 and 39, so
        // the line has 39 steps and 40 pixels. Equal end points give 0 steps and one pixel.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(line.size(), static_cast<std::size_t>(steps + 1))
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_TRUE(line.count({c.x1, c.y1}) && line.count({c.x2, c.y2}));
        for (const auto& [x, y] : line) {
            // A single pixel has no neighbour, so the adjacency check does not apply to it.
            if (line.size() == 1) break;
            bool neighbour = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx != 0 || dy != 0) && line.count({x + dx, y + dy})) neighbour = true;
                }
            }
            EXPECT_TRUE(neighbour) << "isolated pixel " << x << "," << y;
        }
        // Drawn the other way round it is the same line.
        Screen back;
        // Ties make this more than a formality. From (100, 100) to (90, 140) x changes by a
        // quarter per row, so after two rows it lies halfway between two columns, and both
        // directions must choose the same one.
        back.drawLine(c.x2, c.y2, c.x1, c.y1, 1);
        EXPECT_EQ(nonZeroPixels(back), line);
    }
}

TEST(ScreenLine, OffScreenPartsAreClippedAndThePatternKeepsCountingFromTheTrueStart) {
    Screen screen;
    // The line enters the screen at (0, 0) and leaves it at the bottom, (479, 479), so one pixel
    // per row remains. Clipping must not bend it away from x = y.
    screen.drawLine(-100, -100, 700, 700, 2);
    PointSet diagonal;
    for (int i = 0; i < kScreenHeight; ++i) diagonal.insert({i, i});
    EXPECT_EQ(nonZeroPixels(screen), diagonal);

    // Bit 12 belongs to the pixel three steps from the start, which is x = 0; then every 16 further.
    Screen patterned;
    // If clipping restarted the pattern at the screen edge, bit 15 would fall on x = 0 and the set
    // pixels would be 3 and 19 instead of 0 and 16.
    patterned.drawLine(-3, 0, 20, 0, 2, 0x1000);
    EXPECT_EQ(nonZeroPixels(patterned), (PointSet{{0, 0}, {16, 0}}));
}

TEST(ScreenLine, AbsurdCoordinatesClipWithoutHarm) {
    Screen screen;
    // 1e300 fits no integer type, so the ends must be limited before integer arithmetic, and the
    // row must stay at 10 when they are. The count proves that nothing else is drawn, the loop
    // that the row has no gaps.
    screen.drawLine(-1e300, 10, 1e300, 10, 4);
    EXPECT_EQ(pixelsOf(screen, 4).size(), static_cast<std::size_t>(kScreenWidth));
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(screen.pixel(x, 10), 4);

    Screen vertical;
    vertical.drawLine(5, -kInf, 5, kInf, 4);
    EXPECT_EQ(pixelsOf(vertical, 4).size(), static_cast<std::size_t>(kScreenHeight));

    // NaN counts as far up and left: a line from there to (0, 0) reaches the screen only at (0, 0).
    Screen nan;
    nan.drawLine(kNaN, 0, 0, 0, 4);
    EXPECT_EQ(nonZeroPixels(nan), (PointSet{{0, 0}}));

    Screen far;
    // Both ends lie far to the right of the screen, so the line crosses its rows without ever
    // reaching its columns.
    far.drawLine(1e12, 1e12, 2e12, -3e12, 4);
    far.drawLine(-1e18, -5, 1e18, -5, 4);  // just above the screen, all the way across
    EXPECT_TRUE(nonZeroPixels(far).empty());
}

// ---- boxes ----

TEST(ScreenBox, OutlineAndFillCoverCornersWithTheCornersInAnyOrder) {
    PointSet outline;
    PointSet filled;
    // Both corners belong to the box, hence the inclusive loops: 21 columns by 16 rows. The
    // outline keeps the pixels on one of the four sides and leaves the inside empty.
    for (int y = 5; y <= 20; ++y) {
        for (int x = 10; x <= 30; ++x) {
            filled.insert({x, y});
            if (x == 10 || x == 30 || y == 5 || y == 20) outline.insert({x, y});
        }
    }
    // The same two opposite corners in both orders, then the other diagonal pair in both orders. A
    // box that assumed x1 <= x2 or y1 <= y2 would fail three of the four rows.
    const double corners[][4] = {{10, 5, 30, 20}, {30, 20, 10, 5}, {10, 20, 30, 5}, {30, 5, 10, 20}};
    for (const auto& c : corners) {
        Screen box;
        box.drawBox(c[0], c[1], c[2], c[3], 13);
        EXPECT_EQ(nonZeroPixels(box), outline);
        Screen fill;
        fill.fillBox(c[0], c[1], c[2], c[3], 13);
        EXPECT_EQ(nonZeroPixels(fill), filled);
    }
    // Degenerate boxes are a single line or pixel.
    Screen thin;
    // With both x values equal the two vertical sides coincide, leaving rows 4 to 9 of one column,
    // which is 6 pixels.
    thin.drawBox(4, 4, 4, 9, 1);
    EXPECT_EQ(nonZeroPixels(thin).size(), 6U);
    thin.fillBox(50, 50, 50, 50, 1);
    EXPECT_EQ(thin.pixel(50, 50), 1);
}

TEST(ScreenBox, BoxesClipAtAndBeyondTheEdges) {
    Screen screen;
    // Of the columns and rows from -10 to 5, those from 0 to 5 are visible: 6 by 6, or 36 pixels.
    screen.fillBox(-10, -10, 5, 5, 7);
    EXPECT_EQ(nonZeroPixels(screen).size(), 36U);
    // Infinity acts as a far edge. Columns 635 to 639 and rows 475 to 479 remain, adding 25 pixels
    // that do not overlap the first 36.
    screen.fillBox(635, 475, 1e9, kInf, 7);
    EXPECT_EQ(screen.pixel(639, 479), 7);
    EXPECT_EQ(screen.pixel(634, 479), 0);
    EXPECT_EQ(nonZeroPixels(screen).size(), 36U + 25U);

    Screen whole;
    whole.fillBox(-1e300, kNaN, 1e300, 1e300, 2);
    EXPECT_EQ(pixelsOf(whole, 2).size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));

    // Only the on-screen sides of a box that sticks out are drawn.
    Screen outline;
    // The left, top and right sides lie at x = -5, y = -5 and x = 700, all off the screen, so the
    // bottom side at y = 100 is what shows. Moving the corners onto the screen edge before drawing
    // would wrongly draw (0, 0).
    outline.drawBox(-5, -5, 700, 100, 3);
    EXPECT_EQ(outline.pixel(0, 0), 0);
    EXPECT_EQ(outline.pixel(0, 100), 3);
    EXPECT_EQ(outline.pixel(639, 100), 3);
    EXPECT_EQ(nonZeroPixels(outline).size(), static_cast<std::size_t>(kScreenWidth));
}

// ---- flood fill ----

TEST(ScreenFloodFill, FillsExactlyTheBandBetweenTheFrameBoxes) {
    Screen screen;
    screen.putPixel(300, 200, 8);  // a dot inside the content box, a dot in the band
    screen.putPixel(105, 300, 8);
    screen.drawBox(100, 120, 540, 360, 13);
    screen.drawBox(110, 130, 530, 350, 13);
    screen.floodFill(105, 125, 5, 13);

    // The expected area is the inside of the outer frame less the inner box and its frame. It
    // includes (105, 300): that dot has colour 8, not the border colour 13, so the fill paints
    // over it.
    PointSet band;
    for (int y = 121; y <= 359; ++y) {
        for (int x = 101; x <= 539; ++x) {
            const bool insideInner = x >= 110 && x <= 530 && y >= 130 && y <= 350;
            if (!insideInner) band.insert({x, y});
        }
    }
    EXPECT_EQ(pixelsOf(screen, 5), band);
    EXPECT_EQ(screen.pixel(300, 200), 8);
    // Neither frame may lose or gain a pixel. The outer box is 441 by 241 with both ends counted,
    // and subtracting 2 from the sum avoids counting the corners twice: 1360 pixels, plus 1280 for
    // the inner one.
    EXPECT_EQ(pixelsOf(screen, 13).size(), 2U * (441 + 241 - 2) + 2U * (421 + 221 - 2));
}

TEST(ScreenFloodFill, StartOnTheBorderOrOffTheScreenDoesNothing) {
    Screen screen;
    screen.drawBox(10, 10, 20, 20, 13);
    // Keeps a copy of the whole frame, so that the comparison after the four calls covers every
    // pixel and not just the start points.
    const Framebuffer before = screen.pixels();
    screen.floodFill(10, 15, 5, 13);
    screen.floodFill(-1, 15, 5, 13);
    screen.floodFill(15, 480, 5, 13);
    screen.floodFill(kNaN, kNaN, 5, 13);
    EXPECT_EQ(screen.pixels(), before);
}

TEST(ScreenFloodFill, PixelsAlreadyInTheFillColourDoNotStopTheFill) {
    Screen screen;
    screen.drawBox(10, 10, 30, 30, 13);
    // The bar spans the full inner width, 11 to 29, so it cuts the inside in two. A fill that
    // stopped at pixels already in its own colour would never reach row 25.
    screen.drawLine(11, 20, 29, 20, 5);  // a bar of the fill colour across the inside
    screen.floodFill(15, 15, 5, 13);
    EXPECT_EQ(screen.pixel(15, 25), 5);  // reached below the bar
    EXPECT_EQ(pixelsOf(screen, 5).size(), 19U * 19U);
}

TEST(ScreenFloodFill, DoesNotLeakThroughADiagonalBorder) {
    Screen screen;
    // The fill must spread through sides and not corners. (1, 0) and (0, 1) touch at a corner
    // between the border pixels (0, 0) and (1, 1), so a fill that took diagonal steps would slip
    // through. The line ends in the bottom row, which leaves no way round beneath it.
    screen.drawLine(0, 0, 479, 479, 13);
    screen.floodFill(400, 10, 6, 13);  // above the diagonal, right of it
    EXPECT_EQ(screen.pixel(10, 400), 0);
    EXPECT_EQ(screen.pixel(1, 0), 6);
    EXPECT_EQ(screen.pixel(639, 479), 6);  // round the end of the line
}

TEST(ScreenFloodFill, FillsTheWholeScreenAndALongWindingRegion) {
    Screen blank;
    // No pixel has the border colour 13, so the screen edges alone must hold the fill.
    blank.floodFill(320, 240, 9, 13);
    EXPECT_EQ(pixelsOf(blank, 9).size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));

    // A serpentine: walls on every odd column with the gap alternately at the bottom and the top, so
    // the region is one path of about 150,000 pixels, far too deep for a recursive fill.
    Screen maze;
    for (int x = 1; x < kScreenWidth; x += 2) {
        // x / 2 numbers the walls 0, 1, 2 and so on. Wall 0 at x = 1 covers rows 0 to 478 and is
        // open at row 479; wall 1 at x = 3 covers rows 1 to 479 and is open at row 0.
        const bool gapAtBottom = (x / 2) % 2 == 0;
        maze.drawLine(x, gapAtBottom ? 0 : 1, x, gapAtBottom ? kScreenHeight - 2 : kScreenHeight - 1, 13);
    }
    maze.floodFill(0, 0, 9, 13);
    // The 320 even columns are open over all 480 rows, and each of the 320 walls adds its one gap,
    // giving 153,920 pixels.
    EXPECT_EQ(pixelsOf(maze, 9).size(), 320U * 480U + 320U);
}

TEST(ScreenFloodFill, FillingInTheBorderColourTerminates) {
    Screen screen;
    screen.drawBox(10, 10, 20, 20, 13);
    // Every pixel painted turns into a border pixel at once, so the fill must still reach the rest
    // of the inside. Frame and inside together make a solid 11 by 11 square.
    screen.floodFill(15, 15, 13, 13);
    EXPECT_EQ(pixelsOf(screen, 13).size(), 11U * 11U);
}

// ---- circles ----

TEST(ScreenCircle, RadiusZeroIsOnePixelAndNegativeOrNaNNothing) {
    Screen screen;
    screen.drawCircle(50, 60, 0, 4);
    EXPECT_EQ(nonZeroPixels(screen), (PointSet{{50, 60}}));
    Screen none;
    // A radius below zero, NaN included, draws nothing at all, unlike radius 0, which marks the
    // centre.
    none.drawCircle(50, 60, -1, 4);
    none.drawCircle(50, 60, kNaN, 4);
    none.drawCircle(50, 60, -kInf, 4);
    EXPECT_TRUE(nonZeroPixels(none).empty());
}

TEST(ScreenCircle, OutlineIsSymmetricConnectedAndOnTheRadius) {
    for (const int r : {1, 2, 3, 5, 8, 13, 40, 100}) {
        Screen screen;
        // The centre keeps even the radius of 100 wholly on the screen, so clipping cannot disturb
        // the symmetry checks.
        const int cx = 320;
        const int cy = 240;
        screen.drawCircle(cx, cy, r, 11);
        PointSet offsets;
        for (const auto& [x, y] : nonZeroPixels(screen)) offsets.insert({x - cx, y - cy});
        EXPECT_TRUE(offsets.count({r, 0}) && offsets.count({-r, 0}) && offsets.count({0, r}) && offsets.count({0, -r}))
            << "r " << r;
        for (const auto& [dx, dy] : offsets) {
            // Two mirrorings and the swap of dx and dy, checked for every pixel, together imply
            // all eight symmetric positions.
            EXPECT_TRUE(offsets.count({-dx, dy}) && offsets.count({dx, -dy}) && offsets.count({dy, dx}))
                << "r " << r << " asymmetric at " << dx << "," << dy;
            const double distance = std::hypot(dx, dy);
            EXPECT_LT(std::abs(distance - r), 1.0) << "r " << r << " at " << dx << "," << dy;
            int neighbours = 0;
            for (int ny = -1; ny <= 1; ++ny) {
                for (int nx = -1; nx <= 1; ++nx) {
                    if ((nx != 0 || ny != 0) && offsets.count({dx + nx, dy + ny})) ++neighbours;
                }
            }
            // On a closed ring each pixel touches one on either side of it, so fewer than two
            // neighbours means a gap.
            EXPECT_GE(neighbours, 2) << "r " << r << " gap at " << dx << "," << dy;
        }
        EXPECT_FALSE(offsets.count({0, 0}));
    }
}

TEST(ScreenCircle, CentreAndRadiusRoundHalvesToEven) {
    Screen a;
    a.drawCircle(100.5, 101.5, 2.5, 3);  // centre (100, 102), radius 2
    Screen b;
    b.drawCircle(100, 102, 2, 3);
    EXPECT_EQ(a.pixels(), b.pixels());
    // (102, 102) is the rightmost point of radius 2 about (100, 102). It proves that a circle was
    // drawn, since two blank screens would also compare equal.
    EXPECT_EQ(a.pixel(102, 102), 3);
}

TEST(ScreenCircle, ClipsAndSkipsCirclesThatCannotShow) {
    Screen edge;
    edge.drawCircle(0, 0, 10, 3);
    EXPECT_EQ(edge.pixel(10, 0), 3);
    EXPECT_EQ(edge.pixel(0, 10), 3);

    // The clock covers every circle below. Stepping round a rim of radius 1e300 would never end,
    // so the time limit checks that such circles are skipped or cut down to the visible part.
    const auto start = std::chrono::steady_clock::now();
    Screen around;
    around.drawCircle(320, 240, 1e300, 3);  // the whole screen lies inside it
    around.drawCircle(1e9, 1e9, 5, 3);
    around.drawCircle(kNaN, kNaN, 5, 3);
    EXPECT_TRUE(nonZeroPixels(around).empty());
    // A huge circle whose rim crosses the screen still shows that arc.
    Screen arc;
    // The rightmost point is -1,000,000 + 1,000,010 = 10, so the rim crosses the screen although
    // the centre is far to the left. Skipping every circle with a distant centre would lose it.
    arc.drawCircle(-1e6, 240, 1e6 + 10, 3);
    EXPECT_EQ(arc.pixel(10, 240), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// ---- turtle paths ----

// The two star shapes of the background, as (dx, dy) around the centre.
PointSet starOffsets(int up, int left) {
    // Begins with the 3 by 3 block; negative dy is up. The arms start at 2 because the block
    // already holds their first pixel, and the parameters up and left are the two arm lengths that
    // differ between the shapes.
    PointSet set;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) set.insert({dx, dy});
    }
    // Adds the four diagonal tips at distance 2; the pixels at distance 1 are corners of the
    // block.
    for (const int d : {-2, 2}) {
        set.insert({d, d});
        set.insert({d, -d});
    }
    for (int i = 2; i <= up; ++i) set.insert({0, -i});
    for (int i = 2; i <= 4; ++i) set.insert({0, i});
    for (int i = 2; i <= left; ++i) set.insert({-i, 0});
    for (int i = 2; i <= 3; ++i) set.insert({i, 0});
    return set;
}

TEST(ScreenPath, StarShapesSetTheirTwentyThreePixelsAndEndRightOfTheCentre) {
    struct Case {
        const char* name;
        const char* path;
        PointSet offsets;
    };
    // Eight n moves draw the arms, each returning to the centre. br1 then steps right without
    // drawing, and u1 l2 d2 r2 u1 runs round the block through its corners back to (1, 0), which
    // is why the path ends one pixel right of the centre.
    const Case cases[] = {
        {"A", "nu4nd4nr3nl3ng2nh2ne2nf2br1u1l2d2r2u1", starOffsets(4, 3)},
        {"B", "nu3nd4nr3nl4ng2nh2ne2nf2br1u1l2d2r2u1", starOffsets(3, 4)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.offsets.size(), 23U);
        Screen screen;
        // Sets the centre pixel, the current point and the colour that drawPath goes on to use;
        // the count of colour 14 below checks the last of these.
        screen.putPixel(200, 150, 14);
        screen.drawPath(c.path);
        EXPECT_EQ(nonZeroPixels(screen), shifted(c.offsets, 200, 150)) << "shape " << c.name;
        EXPECT_EQ(pixelsOf(screen, 14).size(), 23U);
        EXPECT_EQ(screen.currentX(), 201) << "shape " << c.name;
        EXPECT_EQ(screen.currentY(), 150) << "shape " << c.name;
    }
}

TEST(ScreenPath, CommandsCountsAndPrefixes) {
    struct Case {
        const char* path;
        PointSet drawn;  // besides the start pixel (10, 10) set by putPixel
        Point end;
    };
    // A missing count means 1, while an explicit 0 draws nothing. The prefix b moves without
    // drawing and n draws without moving, each for the next command alone: in br2d1 the d1 draws
    // again. With both, as in bnr5, nothing happens. Spaces may separate a letter from its count.
    const Case cases[] = {
        {"r3", {{11, 10}, {12, 10}, {13, 10}}, {13, 10}},
        {"R3", {{11, 10}, {12, 10}, {13, 10}}, {13, 10}},
        {"u", {{10, 9}}, {10, 9}},
        {"e2", {{11, 9}, {12, 8}}, {12, 8}},
        {"f1g1", {{11, 11}, {10, 12}}, {10, 12}},
        {"h1", {{9, 9}}, {9, 9}},
        {"nl2", {{9, 10}, {8, 10}}, {10, 10}},
        {"br2d1", {{12, 10}, {12, 11}}, {12, 11}},
        {"bnr5", {}, {10, 10}},
        {"r 2; d1", {{11, 10}, {12, 10}, {12, 11}}, {12, 11}},
        {"x7r1", {{11, 10}}, {11, 10}},  // an unknown letter is skipped with its count
        {"r0", {}, {10, 10}},
        {"", {}, {10, 10}},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.putPixel(10, 10, 2);
        screen.drawPath(c.path);
        PointSet expected = c.drawn;
        expected.insert({10, 10});
        EXPECT_EQ(nonZeroPixels(screen), expected) << '"' << c.path << '"';
        EXPECT_EQ((Point{screen.currentX(), screen.currentY()}), c.end) << '"' << c.path << '"';
    }
}

TEST(ScreenPath, HugeCountsClipAndDoNotHang) {
    const auto start = std::chrono::steady_clock::now();
    Screen screen;
    screen.putPixel(600, 5, 2);
    // The first count has 26 digits, more than 64 bits can hold, so reading it must not wrap round
    // to a small or negative number. Columns 600 to 639 give the 40 pixels expected.
    screen.drawPath("r99999999999999999999999999 d99999999999 l99999999999999 e999999999999999");
    // The first command draws to the right edge; the rest run far outside.
    for (int x = 600; x < kScreenWidth; ++x) EXPECT_EQ(screen.pixel(x, 5), 2);
    EXPECT_EQ(nonZeroPixels(screen).size(), 40U);

    // Back from far away, the path still lands where it should.
    Screen back;
    back.putPixel(0, 0, 2);
    // The current point must be allowed to leave the screen. If it were held at the left edge,
    // br5000000 would end far to the right and r3 would not show.
    back.drawPath("bl5000000br5000000r3");
    EXPECT_EQ(nonZeroPixels(back), (PointSet{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// ---- raw access and scrolling ----

TEST(ScreenRaw, OffScreenReadsAreZeroAndWritesIgnored) {
    Screen screen;
    screen.fillBox(0, 0, 639, 479, 6);
    // One point just past each edge. In a buffer stored row by row, x = 640 in row 0 would be the
    // first pixel of row 1, so x and y each need their own check.
    for (const Point& p : {Point{-1, 0}, Point{0, -1}, Point{640, 0}, Point{0, 480}}) {
        EXPECT_EQ(screen.pixel(p.first, p.second), 0);
        screen.setPixel(p.first, p.second, 1);
    }
    EXPECT_EQ(pixelsOf(screen, 6).size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));
    screen.setPixel(639, 479, 18);  // low four bits
    EXPECT_EQ(screen.pixel(639, 479), 2);
}

TEST(ScreenRaw, ScrollUpMovesRowsAndClearsTheFreedOnes) {
    Screen screen;
    // Row 20 checks the move and row 479 checks the last row: scrolling by 16 takes them to 4 and
    // 463. Rows 464 to 479 have nothing below them to copy and must become 0.
    screen.fillBox(0, 20, 639, 20, 7);
    screen.fillBox(0, 479, 639, 479, 9);
    screen.scrollUp(16);
    EXPECT_EQ(screen.pixel(100, 4), 7);
    EXPECT_EQ(screen.pixel(100, 20), 0);
    EXPECT_EQ(screen.pixel(100, 463), 9);
    for (int y = 464; y < kScreenHeight; ++y) EXPECT_EQ(screen.pixel(100, y), 0);

    // Scrolling by more rows than the screen has must blank it, without copying from beyond the
    // last row.
    screen.scrollUp(1000);
    EXPECT_TRUE(nonZeroPixels(screen).empty());
}

}  // namespace
}  // namespace platform
