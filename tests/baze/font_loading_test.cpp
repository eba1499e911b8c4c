// Loading the font file into the glyph table, and what Loadfont does to the text style.
#include <gtest/gtest.h>

#include <string>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "baze/text.h"
#include "tests/baze/text_fixture.h"

namespace baze_test {
namespace {

// Byte b of the record of code c: different for every code and every byte of a record.
unsigned char recordByte(int code, int byte) { return static_cast<unsigned char>(code * 7 + byte * 31 + 1); }

std::string numberedFont(std::size_t length) {
    std::string bytes(length, '\xFF');  // bytes past the 255 records stay FFh
    for (int code = 1; code <= 255; ++code) {
        for (int b = 0; b < 16; ++b) bytes[static_cast<std::size_t>(16 * (code - 1) + b)] = static_cast<char>(recordByte(code, b));
    }
    return bytes;
}

class FontLength : public TextFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FontLength, LoadsAll255RecordsAsLittleEndianColumnsAndLeavesCodeZeroBlank) {
    temp.write("font9.tmf", numberedFont(GetParam()));
    baze::Loadfont("font9.tmf");

    EXPECT_EQ(baze::glyphOf(0), baze::Glyph{});
    for (int code = 1; code <= 255; ++code) {
        baze::Glyph expected{};
        for (int i = 0; i < 8; ++i) {
            expected[static_cast<std::size_t>(i)] =
                static_cast<std::uint16_t>(recordByte(code, 2 * i) | (recordByte(code, 2 * i + 1) << 8));
        }
        ASSERT_EQ(baze::glyphOf(static_cast<unsigned char>(code)), expected) << "code " << code;
    }
    EXPECT_FALSE(machine.files.isOpen());
}

// Exactly the 255 records, and a file with more after them: the rest is ignored.
INSTANTIATE_TEST_SUITE_P(Loadfont, FontLength, ::testing::Values(4080U, 4080U + 16 * 3 + 5),
                         [](const ::testing::TestParamInfo<std::size_t>& length) {
                             return "Bytes" + std::to_string(length.param);
                         });

using LoadfontTest = TextFixture;

TEST_F(LoadfontTest, TheLowByteOfAColumnIsItsTopHalfAndBitZeroTheTopRow) {
    std::string bytes(4080, '\0');
    const std::size_t a = 16 * ('A' - 1);
    bytes[a + 0] = '\x01';       // column 0, row 0
    bytes[a + 7] = '\x01';       // column 3, high byte bit 0: row 8
    bytes[a + 15] = '\x80';      // column 7, high byte bit 7: row 15
    temp.write("font9.tmf", bytes);
    baze::Loadfont("font9.tmf");

    baze::Outtextxy(100, 100, "A");
    EXPECT_EQ(inkDifference(ink(), {{100, 100}, {103, 108}, {107, 115}}), "");
}

TEST_F(LoadfontTest, ACodeZeroCharacterLeavesAnEmptyCellAndTheNextKeepsItsPlace) {
    loadTestFont();
    baze::Outtextxy(100, 100, std::string_view("A\0B", 3));

    Ink expected = expectedInk("A", 100, 100);
    expected.merge(expectedInk("B", 116, 100));
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

TEST_F(LoadfontTest, GivesTheStyleItsDefaultsAgainWhenRunASecondTime) {
    loadTestFont();
    EXPECT_EQ(baze::currentStyle(), (baze::TextStyle{7, 'L', 'U', 1, 0, 0}));

    baze::Setcolor(12);
    baze::Settextstyle(4, 2, 1);
    baze::Setbasepoint("R", "D");
    loadTestFont();
    EXPECT_EQ(baze::currentStyle(), (baze::TextStyle{7, 'L', 'U', 1, 0, 0}));

    // Drawn with the defaults: colour 7, size 1, the cell's top-left corner at the point.
    baze::Outtextxy(200, 150, "A");
    const Ink drawn = ink();
    EXPECT_EQ(inkDifference(drawn, expectedInk("A", 200, 150)), "");
    for (const Pixel& p : drawn) ASSERT_EQ(machine.screen.pixel(p.x, p.y), 7);
}

TEST_F(LoadfontTest, AFontFileThatCannotBeOpenedIsThePlatformsFatalStop) {
    EXPECT_EQ(endStatusOf([] { baze::Loadfont("font9.tmf"); }), platform::kExitFatal);
    ASSERT_FALSE(backend.printedLines().empty());
    EXPECT_EQ(backend.printedLines().front(), "File not found");
    EXPECT_EQ(baze::currentStyle(), baze::TextStyle{});  // no defaults without a font
}

}  // namespace
}  // namespace baze_test
