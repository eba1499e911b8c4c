// Typetextxy: the typing tone before every character, its rising pitch, and the order of sound and
// ink; placement and ink as Outtextxy's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baze/style.h"
#include "baze/text.h"
#include "platform/speaker.h"
#include "tests/baze/text_fixture.h"

namespace baze_test {
namespace {

using TypingTest = TextFixture;

TEST_F(TypingTest, SixBeatsOfToneAndSilenceBeforeEachCharacterRisingWithThePosition) {
    loadTestFont();
    // Spaces and blank glyphs get their tones like any other character.
    baze::Typetextxy(100, 100, std::string_view("A \0BA", 5));

    const int expectedHz[] = {122, 128, 138, 152, 170};  // 2k^2 + 120
    const std::vector<platform::Tone>& tones = backend.tones();
    ASSERT_EQ(tones.size(), 5U * 12U);
    for (std::size_t n = 0; n < tones.size(); ++n) {
        const bool silence = n % 2 == 1;
        EXPECT_EQ(tones[n].frequency_hz, silence ? 0 : expectedHz[n / 12]) << "sound " << n;
        EXPECT_EQ(tones[n].duration_units, 2) << "sound " << n;  // 0.1 tick
        // One after another, without gaps.
        if (n > 0) {
            EXPECT_DOUBLE_EQ(tones[n].start_s, tones[n - 1].end_s()) << "sound " << n;
        }
    }
    Ink expected = expectedInk("A", 100, 100);
    expected.merge(expectedInk("BA", 124, 100));
    EXPECT_EQ(inkDifference(ink(), expected), "");
}

TEST_F(TypingTest, ACharacterIsDrawnOnlyOnceItsTwelveSoundsAreOnTheSpeaker) {
    loadTestFont();
    const std::string text = "ABA";
    // At every sound: how many of the three cells hold ink.
    std::vector<int> cellsDrawn;
    backend.onTone = [&](const platform::Tone&) {
        int drawn = 0;
        for (int k = 0; k < 3; ++k) {
            bool any = false;
            for (int y = 100; y < 116 && !any; ++y) {
                for (int x = 100 + 8 * k; x < 108 + 8 * k && !any; ++x) any = machine.screen.pixel(x, y) != 0;
            }
            drawn += any ? 1 : 0;
        }
        cellsDrawn.push_back(drawn);
    };
    baze::Typetextxy(100, 100, text);

    ASSERT_EQ(cellsDrawn.size(), 36U);
    for (std::size_t n = 0; n < cellsDrawn.size(); ++n) {
        // The sounds of character k come while the characters before it, and only those, are drawn.
        EXPECT_EQ(cellsDrawn[n], static_cast<int>(n / 12)) << "sound " << n;
    }
    EXPECT_EQ(inkDifference(ink(), expectedInk(text, 100, 100)), "");
}

TEST_F(TypingTest, UsesTheBasePointSizeAndSlantAsOuttextxyDoes) {
    loadTestFont();
    baze::Setbasepoint("c", "u");
    baze::Settextstyle(2, 0, 1);
    baze::Setcolor(11);
    baze::Typetextxy(320, 100, "AB");
    const Ink drawn = ink();
    EXPECT_EQ(inkDifference(drawn, expectedInk("AB", 304, 100, 2, 1)), "");
    for (const Pixel& p : drawn) ASSERT_EQ(machine.screen.pixel(p.x, p.y), 11);
    EXPECT_EQ(backend.tones().size(), 24U);
}

TEST_F(TypingTest, AnEmptyTextMakesNoSoundAndDrawsNothing) {
    loadTestFont();
    const double before_s = backend.now_s();
    baze::Typetextxy(100, 100, "");
    EXPECT_TRUE(backend.tones().empty());
    EXPECT_EQ(ink(), Ink{});
    EXPECT_EQ(backend.now_s(), before_s);
}

}  // namespace
}  // namespace baze_test
