// Registration on the simulated machine: Getkey, the screen, the name entry, the class entry and the
// pupil line, driven by keys typed whenever the program waits for one. What should be on the screen
// is worked out from the glyph bits of the loaded font, not by drawing the texts again.
#include "quiz/registration.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/sim/sim_backend.h"
#include "quiz/effects.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/sim_run.h"
#include "tests/support/program_driver.h"
#include "tests/support/sim_machine.h"
#include "tests/support/source_tree.h"

namespace {

using namespace platform::literals;
using platform::KeyPair;

// ---- keys as the keyboard delivers them: (scan code, character code) ----

namespace keys = platform::keys;
using keys::kBackspace;
using keys::kDel;
using keys::kDown;
using keys::kEnter;
using keys::kEsc;
using keys::kHome;
using keys::kLeft;
using keys::kTab;
using keys::kUp;
constexpr KeyPair kCtrlA = keys::ctrlLetter('A');
// Keys without a character. Their scan codes: the arrows 72, 80, 75, Home 71, Del 83, F7 65, F10 68,
// and Alt+B, Alt+N, Alt+M 48 to 50, the codes of the digits.
constexpr KeyPair kF7 = keys::functionKey(7);
constexpr KeyPair kF10 = keys::functionKey(10);
constexpr KeyPair kAltB = keys::altLetter('B');
constexpr KeyPair kAltN = keys::altLetter('N');
constexpr KeyPair kAltM = keys::altLetter('M');
// The enhanced keyboard's grey up arrow: character E0h with its scan code.
constexpr KeyPair kGreyUp{keys::scan::kUp, keys::character::kEnhanced};
// The letter р typed on the keypad with Alt: character E0h with scan code 0.
constexpr KeyPair kKeypadEr{0, keys::character::kEnhanced};

// The program looks at the scan code of a character key only when the character is E0h, so the
// characters read here come with the scan code of the A key, and those typed by a script with the
// code 0 of an Alt+keypad entry; E0h itself is typed with the keys above.
constexpr std::uint8_t kLetterScan = keys::letterKey('A').scan;

using testing_support::InputScript;
using testing_support::Picture;
using testing_support::ProgramDriver;

// ---- what the screen should show ----

// The name is echoed at (290, 193), the class at (360, 225); character k (from 0) has the cell of
// 8 x 16 pixels whose top-left corner is 8 k to the right.
constexpr int kNameX = 290, kNameY = 193;
constexpr int kClassX = 360, kClassY = 225;
constexpr int kCellWidth = 8, kCellHeight = 16;

bool glyphBit(unsigned char code, int column, int row) { return ((baze::glyphOf(code)[column] >> row) & 1U) != 0; }

int inkOf(std::string_view text) {
    int ink = 0;
    for (const char c : text) {
        for (int i = 0; i < kCellWidth; ++i) {
            for (int j = 0; j < kCellHeight; ++j) ink += glyphBit(static_cast<unsigned char>(c), i, j) ? 1 : 0;
        }
    }
    return ink;
}

// The cells of a size-1 text at (x, y) hold exactly its glyphs: the colour where a glyph bit is set,
// 0 everywhere else in the cells.
::testing::AssertionResult showsText(const platform::Screen& screen, int x, int y, std::string_view text,
                                     int colour) {
    int wrong = 0;
    std::string first;
    for (std::size_t k = 0; k < text.size(); ++k) {
        for (int i = 0; i < kCellWidth; ++i) {
            for (int j = 0; j < kCellHeight; ++j) {
                const int px = x + kCellWidth * static_cast<int>(k) + i;
                const int py = y + j;
                const int expected = glyphBit(static_cast<unsigned char>(text[k]), i, j) ? colour : 0;
                if (screen.pixel(px, py) == expected) continue;
                if (wrong++ == 0) {
                    first = "(" + std::to_string(px) + "," + std::to_string(py) + ") is " +
                            std::to_string(screen.pixel(px, py)) + ", not " + std::to_string(expected);
                }
            }
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; first " << first;
}

int nonZeroPixels(const platform::Screen& screen, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) n += screen.pixel(x, y) != 0 ? 1 : 0;
    }
    return n;
}

// The ink in cells first to first + count - 1 of a size-1 text at (x, y); 0 when they are blank.
int inkInCells(const platform::Screen& screen, int x, int y, int first, int count) {
    return nonZeroPixels(screen, x + kCellWidth * first, y, x + kCellWidth * (first + count) - 1, y + kCellHeight - 1);
}

// The class entry has begun: its prompt stands below the name.
bool asksClass(const Picture& picture) {
    return showsText(picture.screen, 152, 225, std::string("Ничәнче класста укыйсыз:?"_cp), 12);
}

// ---- the fixture: what start-up has done by the time the menu starts a test ----

class RegistrationTest : public testing_support::SimMachineTest {
protected:
    RegistrationTest() {
        temp.write("font9.tmf", testing_support::sourceTreeFile("data/font9.tmf"));
        baze::resetTextState();
        quiz::resetQuizState();
        platform::Graphicsmode();
        mouse::Mouseinit();
        baze::Loadfont("font9.tmf");
        baze::Setbasepoint("L", "U");
    }
    ~RegistrationTest() override {
        baze::resetTextState();
        quiz::resetQuizState();
    }

    // Runs registration with a key typed at each wait: whether it came back, or still waited for a key
    // after the script's last.
    bool run(const InputScript& script) {
        driver_.emplace(backend, machine, script);
        quiz::quizState().pupilLine.clear();
        return driver_->run([] { quiz::registration(); });
    }
    [[nodiscard]] const ProgramDriver& driver() const { return *driver_; }
    [[nodiscard]] static std::string pupilLine() { return quiz::quizState().pupilLine; }

private:
    std::optional<ProgramDriver> driver_;
};

// ---- Getkey ----

using GetkeyTest = RegistrationTest;

TEST_F(GetkeyTest, ReadsKeysAsTheProgramsKeyboardReadDoes) {
    struct Case {
        KeyPair key;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{kLetterScan, 'a'}, "a"},
        {kEnter, "\r"},
        {{kLetterScan, 0xA0}, std::string("а"_cp)},
        {kKeypadEr, "\xE0"},                // the letter р, one character
        {kGreyUp, std::string("\0H", 2)},   // E0h with a scan code is a grey key
        {kUp, std::string("\0H", 2)},
        {kF10, std::string("\0D", 2)},
        {kAltB, std::string("\0" "0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scan " << int{c.key.scan} << ", character " << int{c.key.character});
        machine.keyboard.press(c.key);
        EXPECT_EQ(quiz::Getkey(), c.text);
        EXPECT_TRUE(machine.keyboard.empty());
    }
}

TEST_F(GetkeyTest, WaitsForTheNextKey) {
    backend.scheduleKey(0.5, {kLetterScan, 'q'});
    EXPECT_EQ(quiz::Getkey(), "q");
    EXPECT_GE(backend.now_s(), 0.5);
}

TEST_F(GetkeyTest, PutsTheKeyReadBehindOneStillWaitingAndReadsThatOne) {
    machine.keyboard.press({kLetterScan, 'x'});
    machine.keyboard.press({kLetterScan, 'y'});
    EXPECT_EQ(quiz::Getkey(), "y");
    ASSERT_EQ(machine.keyboard.size(), 1U);
    EXPECT_EQ(machine.keyboard.peek()->character, 'x');
}

// ---- the screen ----

TEST_F(RegistrationTest, DrawsItsTextsInTheClearedContentBoxAndLeavesTheFrame) {
    quiz::Starfield();
    platform::Fillbox(111, 131, 529, 349, 9);  // whatever the screen before left there
    ASSERT_FALSE(run(InputScript()));
    ASSERT_EQ(driver().waits(), 1U);
    const platform::Screen& s = driver().pictures()[0].screen;
    EXPECT_FALSE(asksClass(driver().pictures()[0]));

    const std::string heading("Рус регистрына күчеп исем-фамилиягезне языгыз:"_cp);
    const std::string prompt("Исем фамилиягез:?"_cp);
    EXPECT_TRUE(showsText(s, 120, 155, heading, 12));
    EXPECT_TRUE(showsText(s, 150, 193, prompt, 12));
    EXPECT_EQ(nonZeroPixels(s, 111, 131, 529, 349), inkOf(heading) + inkOf(prompt))
        << "nothing else in the content box";
    EXPECT_EQ(s.pixel(100, 120), 13);  // outer frame line
    EXPECT_EQ(s.pixel(105, 125), 5);   // the band
    EXPECT_EQ(s.pixel(110, 130), 13);  // inner frame line
}

TEST_F(RegistrationTest, DropsKeysTypedBeforeItFirstWaits) {
    for (const char code : "АБВГ"_cp) backend.scheduleKey(0, {kLetterScan, static_cast<std::uint8_t>(code)});
    backend.scheduleKey(0, kEnter);
    ASSERT_TRUE(run(InputScript().type("ЖЗИК").key(kEnter).type("5").key(kEnter)));
    EXPECT_EQ(pupilLine(), std::string("ЖЗИК  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, HidesTheCursorThroughoutAndEndsOnAFreshStarField) {
    ASSERT_TRUE(machine.mouse.cursorVisible());
    ASSERT_TRUE(run(InputScript().type("АБВГ").key(kEnter).type("5").key(kEnter)));
    ASSERT_EQ(driver().waits(), 7U);
    for (const Picture& p : driver().pictures()) EXPECT_FALSE(p.cursorVisible);
    EXPECT_FALSE(machine.mouse.cursorVisible());

    const platform::Screen& s = machine.screen;
    EXPECT_EQ(s.pixel(100, 120), 13);
    EXPECT_EQ(s.pixel(105, 125), 5);
    EXPECT_EQ(nonZeroPixels(s, 111, 131, 529, 349), 0) << "the registration texts are gone";
}

// ---- the name entry ----

TEST_F(RegistrationTest, EnterEndsTheNameOnlyFromTheFourthCharacterOn) {
    ASSERT_FALSE(run(
        InputScript().type("АБВ").key(kEnter).as("Enter after three").type("Г").key(kEnter).as("Enter after four")));
    ASSERT_EQ(driver().waits(), 7U);
    EXPECT_FALSE(asksClass(driver().after("Enter after three"))) << "Enter after three characters";
    EXPECT_TRUE(showsText(driver().after("Enter after three").screen, kNameX, kNameY, std::string("АБВ"_cp), 14));
    EXPECT_TRUE(asksClass(driver().after("Enter after four")));
}

TEST_F(RegistrationTest, TheTwentySixthCharacterEndsTheNameUndrawn) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ASSERT_TRUE(run(InputScript().type(letters).as("Z").type("7").key(kEnter)));
    ASSERT_EQ(driver().waits(), 28U);
    EXPECT_FALSE(asksClass(driver().at("Z")));
    EXPECT_TRUE(asksClass(driver().after("Z"))) << "no Enter was needed";

    const platform::Screen& s = driver().after("Z").screen;
    EXPECT_TRUE(showsText(s, kNameX, kNameY, letters.substr(0, 25), 14));
    ASSERT_GT(inkOf("Z"), 0);
    EXPECT_EQ(inkInCells(s, kNameX, kNameY, 25, 1), 0) << "Z is never drawn";
    EXPECT_EQ(pupilLine(), letters + std::string("  7нче класс укучысы"_cp)) << "but it is in the name";
}

TEST_F(RegistrationTest, CharactersBelowCodeSixtyFiveAreIgnoredInTheName) {
    // If the space, hyphen, digit, "@", Esc, Tab or Ctrl+A counted, the first Enter would end the name.
    ASSERT_TRUE(run(InputScript()
                        .type("А Б-1В@")
                        .keys({kEsc, kTab, kCtrlA})
                        .key(kEnter)
                        .as("first Enter")
                        .type("A[")
                        .key(kEnter)
                        .type("5")
                        .key(kEnter)));
    ASSERT_EQ(driver().waits(), 16U);
    EXPECT_FALSE(asksClass(driver().after("first Enter")));
    EXPECT_TRUE(showsText(driver().after("first Enter").screen, kNameX, kNameY, std::string("АБВ"_cp), 14));
    EXPECT_EQ(pupilLine(), std::string("АБВA[  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, TheKeypadLetterErGoesIntoTheName) {
    ASSERT_TRUE(run(InputScript().type("Ка").key(kKeypadEr).as("р").type("та").key(kEnter).type("5").key(kEnter)));
    EXPECT_TRUE(showsText(driver().after("р").screen, kNameX, kNameY, std::string("Кар"_cp), 14));
    EXPECT_EQ(pupilLine(), std::string("Карта  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, TwoCharacterKeysNeitherCountNorAddInTheName) {
    // Every one of these has a scan code of 65 or more, or one of the digits' codes, or is a grey key.
    const std::vector<KeyPair> twoCharacterKeys = {kUp, kDown, kLeft, kHome, kDel, kF7, kF10,
                                                   kAltB, kAltN, kAltM, kGreyUp};
    ASSERT_TRUE(run(InputScript()
                        .type("АБВ")
                        .keys(twoCharacterKeys)
                        .key(kEnter)
                        .as("Enter after them")
                        .type("Г")
                        .key(kEnter)
                        .type("5")
                        .key(kEnter)));
    const Picture& stillAsked = driver().after("Enter after them");
    EXPECT_FALSE(asksClass(stillAsked));
    EXPECT_TRUE(showsText(stillAsked.screen, kNameX, kNameY, std::string("АБВ"_cp), 14));
    EXPECT_EQ(inkInCells(stillAsked.screen, kNameX, kNameY, 3, 20), 0);
    EXPECT_EQ(pupilLine(), std::string("АБВГ  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, BackspaceOnAnEmptyNameDoesNothing) {
    ASSERT_TRUE(run(InputScript()
                        .keys({kBackspace, kBackspace})
                        .as("second Backspace")
                        .type("АБВ")
                        .key(kEnter)
                        .as("Enter")
                        .type("Г")
                        .key(kEnter)
                        .type("5")
                        .key(kEnter)));
    EXPECT_FALSE(asksClass(driver().after("second Backspace")));
    EXPECT_FALSE(asksClass(driver().after("Enter"))) << "three characters are still three";
    EXPECT_EQ(pupilLine(), std::string("АБВГ  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, BackspaceErasesTheNameAndRedrawsItOneShorter) {
    ASSERT_TRUE(
        run(InputScript().type("АБВГД").as("Д").key(kBackspace).as("Backspace").key(kEnter).type("5").key(kEnter)));
    ASSERT_EQ(driver().waits(), 9U);
    EXPECT_TRUE(showsText(driver().after("Д").screen, kNameX, kNameY, std::string("АБВГД"_cp), 14));
    const platform::Screen& after = driver().after("Backspace").screen;
    EXPECT_TRUE(showsText(after, kNameX, kNameY, std::string("АБВГ"_cp), 14));
    EXPECT_EQ(inkInCells(after, kNameX, kNameY, 4, 1), 0) << "Д is erased";
    EXPECT_EQ(pupilLine(), std::string("АБВГ  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, OfKeysArrivingTogetherInTheNameOnlyOneCounts) {
    // Getkey puts the key it read behind the one still waiting and reads that one; the emptying
    // before the next wait drops the other.
    ASSERT_TRUE(run(
        InputScript().together("АБ").together("ВГ").together("ДЕ").together("ЖЗ").key(kEnter).type("5").key(kEnter)));
    EXPECT_EQ(pupilLine(), std::string("БГЕЗ  5нче класс укучысы"_cp));
}

// ---- the class entry ----

TEST_F(RegistrationTest, ClassesOutsideTwoToElevenAreAskedAgainWithoutAMessage) {
    InputScript script;
    script.type("АБВГ").key(kEnter);
    const std::string prompt = std::string("Ничәнче класста укыйсыз:?"_cp);
    const std::vector<std::string> rejected = {"1", "0", "12", "99"};
    for (const std::string& typed : rejected) {
        script.type(typed).as("typed " + typed).key(kEnter).as("Enter after " + typed);
    }
    script.type("5").key(kEnter);
    ASSERT_TRUE(run(script));
    ASSERT_EQ(driver().waits(), script.size());

    EXPECT_TRUE(showsText(driver().after("typed 1").screen, kClassX, kClassY, "1", 14)) << "the class is echoed";
    for (const std::string& typed : rejected) {
        SCOPED_TRACE("after " + typed);
        const Picture& askedAgain = driver().after("Enter after " + typed);
        const platform::Screen& s = askedAgain.screen;
        EXPECT_TRUE(asksClass(askedAgain));
        EXPECT_EQ(inkInCells(s, kClassX, kClassY, 0, 9), 0) << "the typed class is erased";
        EXPECT_TRUE(showsText(s, 152, 225, prompt, 12)) << "the prompt stays";
        EXPECT_EQ(nonZeroPixels(s, 111, 241, 529, 349), 0) << "and no message appears";
    }
    EXPECT_EQ(pupilLine(), std::string("АБВГ  5нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, ClassNumberAndOrdinalSuffix) {
    struct Case {
        std::string_view typed;  // the digits; Enter follows unless they are nine
        std::string_view line;
    };
    const std::vector<Case> cases = {
        {"2", "АБВГ  2нче класс укучысы"},       {"3", "АБВГ  3нче класс укучысы"},
        {"4", "АБВГ  4нче класс укучысы"},       {"5", "АБВГ  5нче класс укучысы"},
        {"6", "АБВГ  6нчы класс укучысы"},       {"7", "АБВГ  7нче класс укучысы"},
        {"8", "АБВГ  8нче класс укучысы"},       {"9", "АБВГ  9нчы класс укучысы"},
        {"10", "АБВГ  10нчы класс укучысы"},     {"11", "АБВГ  11нче класс укучысы"},
        {"011", "АБВГ  11нче класс укучысы"},    {"000000007", "АБВГ  7нче класс укучысы"},
        {"000000010", "АБВГ  10нчы класс укучысы"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputScript script;
        script.type("АБВГ").key(kEnter).type(c.typed);
        if (c.typed.size() < 9) script.key(kEnter);
        ASSERT_TRUE(run(script));
        EXPECT_EQ(pupilLine(), platform::codepage::fromUtf8(c.line));
    }
}

TEST_F(RegistrationTest, PupilLineHasTwoSpacesAfterTheName) {
    ASSERT_TRUE(run(InputScript().type("ДЕЖЗИ").key(kEnter).type("9").key(kEnter)));
    EXPECT_EQ(pupilLine(), "ДЕЖЗИ  9нчы класс укучысы"_cp);
}

TEST_F(RegistrationTest, TheNinthDigitEndsTheClassAndItsValueDecides) {
    ASSERT_TRUE(
        run(InputScript().type("АБВГ").key(kEnter).type("10000000").type("2").as("ninth digit").type("8").key(kEnter)));
    ASSERT_EQ(driver().waits(), 16U);
    EXPECT_TRUE(asksClass(driver().at("ninth digit")));
    EXPECT_TRUE(showsText(driver().at("ninth digit").screen, kClassX, kClassY, "10000000", 14));
    EXPECT_TRUE(asksClass(driver().after("ninth digit")));
    EXPECT_EQ(inkInCells(driver().after("ninth digit").screen, kClassX, kClassY, 0, 9), 0)
        << "ended, erased and asked again";
    EXPECT_EQ(pupilLine(), std::string("АБВГ  8нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, BackspaceInTheClassErasesAndRedrawsOneShorter) {
    // Backspace and Enter on the empty entry first: the entry goes on as before.
    ASSERT_TRUE(run(InputScript()
                        .type("АБВГ")
                        .key(kEnter)
                        .keys({kBackspace, kEnter})
                        .type("39")
                        .as("9")
                        .key(kBackspace)
                        .as("Backspace")
                        .key(kEnter)));
    ASSERT_EQ(driver().waits(), 11U);
    EXPECT_TRUE(showsText(driver().after("9").screen, kClassX, kClassY, "39", 14));
    EXPECT_TRUE(showsText(driver().after("Backspace").screen, kClassX, kClassY, "3", 14));
    EXPECT_EQ(inkInCells(driver().after("Backspace").screen, kClassX, kClassY, 1, 1), 0);
    EXPECT_EQ(pupilLine(), std::string("АБВГ  3нче класс укучысы"_cp));
}

TEST_F(RegistrationTest, OnlyDigitsGoIntoTheClass) {
    // "/" and ":" stand on either side of the digits; Alt+B, Alt+N and Alt+M carry the digits'
    // scan codes 48 to 50. None of them counts or adds, so the class is 10.
    ASSERT_TRUE(run(InputScript()
                        .type("АБВГ")
                        .key(kEnter)
                        .type("1/:A")
                        .keys({kAltB, kAltN, kAltM, kUp, kF10, kGreyUp})
                        .type("0")
                        .as("0")
                        .key(kEnter)));
    const platform::Screen& beforeZero = driver().at("0").screen;
    EXPECT_TRUE(showsText(beforeZero, kClassX, kClassY, "1", 14));
    EXPECT_EQ(inkInCells(beforeZero, kClassX, kClassY, 1, 8), 0);
    EXPECT_EQ(pupilLine(), std::string("АБВГ  10нчы класс укучысы"_cp));
}

TEST_F(RegistrationTest, OfDigitsArrivingTogetherOnlyTheFirstCounts) {
    // "78" would be no class; the 8 is dropped by the emptying before the next wait.
    ASSERT_TRUE(run(InputScript().type("АБВГ").key(kEnter).together("78").key(kEnter)));
    EXPECT_EQ(pupilLine(), std::string("АБВГ  7нче класс укучысы"_cp));
}

}  // namespace
