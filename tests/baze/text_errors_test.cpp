// The two fatal errors of the text operations: a base point that is not one of the letters, found
// before anything is drawn, and an unknown mode, found at the first set bit drawn above size 1. Both
// print their message, wait for a key and end the program with the fatal status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "baze/text.h"
#include "platform/keycodes.h"
#include "tests/baze/text_fixture.h"
#include "tests/support/case_name.h"

namespace baze_test {
namespace {

constexpr double kKeyAt_s = 0.5;
const std::vector<std::string> kBasePointMessage{"Неверные данные для Setbasepoint!"};
const std::vector<std::string> kStyleMessage{"Неверные данные для Settextstyle!"};

class TextErrorTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        backend.scheduleKey(kKeyAt_s, platform::keys::kSpace);
    }
    // The program read the message until the key came, and left the key for whoever reads next.
    void expectWaitedForTheKey() {
        EXPECT_GE(backend.now_s(), kKeyAt_s);
        EXPECT_EQ(machine.keyboard.peek(), platform::keys::kSpace);
    }
};

struct BadBasePoint {
    const char* horizontal;
    const char* vertical;
    const char* text;
    bool typed;  // Typetextxy rather than Outtextxy
};

std::ostream& operator<<(std::ostream& out, const BadBasePoint& b) {
    return out << "\"" << b.horizontal << "\"/\"" << b.vertical << "\" text \"" << b.text << "\""
               << (b.typed ? " typed" : "");
}

class BasePointError : public TextErrorTest, public ::testing::WithParamInterface<BadBasePoint> {};

TEST_P(BasePointError, StopsBeforeAnythingIsDrawnOrSounded) {
    const BadBasePoint& b = GetParam();
    loadTestFont();
    baze::Setbasepoint(b.horizontal, b.vertical);
    const auto status = endStatusOf([&] {
        if (b.typed) {
            baze::Typetextxy(100, 200, b.text);
        } else {
            baze::Outtextxy(100, 200, b.text);
        }
    });
    EXPECT_EQ(status, platform::kExitFatal);
    EXPECT_EQ(backend.printedLines(), kBasePointMessage);
    EXPECT_EQ(machine.console.row(), 1);  // the message ends its line
    EXPECT_EQ(ink(32), Ink{});            // nothing of the text below the message
    EXPECT_TRUE(backend.tones().empty());
    expectWaitedForTheKey();
}

INSTANTIATE_TEST_SUITE_P(Outtextxy, BasePointError, ::testing::Values(
    BadBasePoint{"X", "U", "AB", false},
    BadBasePoint{"L", "Q", "AB", false},       // a good horizontal one does not let the text through
    BadBasePoint{"", "U", "AB", false},        // empty: a space
    BadBasePoint{"L", "", "AB", false},
    BadBasePoint{"Center", "middle", "AB", false},
    BadBasePoint{"Q", "U", "", false},         // an empty text still stops
    BadBasePoint{"l", "x", "", false},
    BadBasePoint{"Z", "U", "AB", true},
    BadBasePoint{"c", "", "", true}),
    [](const ::testing::TestParamInfo<BadBasePoint>& bad) {
        using testing_support::caseText;
        const BadBasePoint& b = bad.param;
        return caseText(b.horizontal) + "_" + caseText(b.vertical) + "_" + (b.typed ? "Typed" : "Drawn") +
               caseText(b.text);
    });

TEST_F(TextErrorTest, BeforeLoadfontNeitherBasePointIsValid) {
    EXPECT_EQ(baze::currentStyle(), baze::TextStyle{});
    EXPECT_EQ(baze::glyphOf('A'), baze::Glyph{});
    EXPECT_EQ(endStatusOf([] { baze::Outtextxy(100, 200, "A"); }), platform::kExitFatal);
    EXPECT_EQ(backend.printedLines(), kBasePointMessage);
    expectWaitedForTheKey();
}

class StyleError : public TextErrorTest, public ::testing::WithParamInterface<int> {};

TEST_P(StyleError, StopsAtTheFirstSetBitAndKeepsWhatWasDrawnBefore) {
    loadTestFont();
    baze::Settextstyle(2, 0, 0);
    baze::Outtextxy(100, 100, "AB");
    const Ink before = ink();
    ASSERT_EQ(inkDifference(before, expectedInk("AB", 100, 100, 2)), "");

    baze::Settextstyle(2, GetParam(), 0);
    // The blank glyphs first draw nothing and raise nothing; A's first set bit stops the text.
    EXPECT_EQ(endStatusOf([] { baze::Outtextxy(100, 200, std::string_view(" \0AB", 4)); }), platform::kExitFatal);
    EXPECT_EQ(backend.printedLines(), kStyleMessage);
    EXPECT_EQ(inkDifference(ink(32), before), "");
    expectWaitedForTheKey();
}

INSTANTIATE_TEST_SUITE_P(Outchar, StyleError, ::testing::Values(7, 4, -1),
                         [](const ::testing::TestParamInfo<int>& mode) {
                             return "Mode" + testing_support::caseNumber(mode.param);
                         });

TEST_F(TextErrorTest, AnUnknownModeWithOnlyBlankGlyphsIsNoError) {
    loadTestFont();
    baze::Settextstyle(2, 7, 0);
    EXPECT_EQ(endStatusOf([] { baze::Outtextxy(100, 200, std::string_view("  \0 ", 4)); }), std::nullopt);
    EXPECT_TRUE(backend.printedLines().empty());
    EXPECT_EQ(ink(), Ink{});
}

}  // namespace
}  // namespace baze_test
