// Registration on the simulated machine: Getkey, the screen, the name entry, the class entry and the
// pupil line, driven by keys typed whenever the program waits for one. What should be on the screen
// is worked out from the glyph bits of the loaded font, not by drawing the texts again.
#include "quiz/registration.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
#include "tests/support/sim_machine.h"
#include "tests/support/source_tree.h"

namespace {

using namespace platform::literals;
using platform::KeyPair;
using platform::sim::SimBackend;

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

// The program looks at the scan code of a character key only when the character is E0h, so typed
// characters all come with the scan code of the A key; E0h itself is typed with the keys above.
constexpr std::uint8_t kLetterScan = keys::letterKey('A').scan;

using Stroke = std::vector<KeyPair>;  // keys that arrive at the same moment

class Script {
public:
    // One stroke per character of the text.
    Script& type(std::string_view utf8) {
        for (const char code : platform::codepage::fromUtf8(utf8)) strokes.push_back({characterKey(code)});
        return *this;
    }
    Script& key(KeyPair k) {
        strokes.push_back({k});
        return *this;
    }
    Script& keys(const std::vector<KeyPair>& ks) {
        for (const KeyPair& k : ks) key(k);
        return *this;
    }
    // All characters of the text in one stroke, faster than the program takes them.
    Script& together(std::string_view utf8) {
        Stroke stroke;
        for (const char code : platform::codepage::fromUtf8(utf8)) stroke.push_back(characterKey(code));
        strokes.push_back(stroke);
        return *this;
    }
    // A name and Enter.
    Script& name(std::string_view utf8) { return type(utf8).key(kEnter); }

    std::vector<Stroke> strokes;

private:
    static KeyPair characterKey(char code) {
        const auto character = static_cast<std::uint8_t>(code);
        if (character == keys::character::kEnhanced) ADD_FAILURE() << "type р with kKeypadEr";
        return {kLetterScan, character};
    }
};

// ---- the driver ----

enum class Wait { Name, Class };

// The program as it was when a stroke was typed, or when it waited after the last one.
struct Moment {
    Wait wait;
    platform::Screen screen;
    bool cursorVisible;
};

// Thrown out of the program when it waits for a key after the script's last stroke.
struct OutOfKeys {};

// Types one stroke at each wait for a key. The name entry waits inside the BIOS read (polls of kind
// KeyboardBlocked); the class entry reads the empty keyboard over and over. Emptying the buffer
// reads it empty once, and the set-up and the name entry empty it one right after the other, so
// only the third empty read in a row, with no key arriving between, is the class entry waiting.
class Typist {
public:
    Typist(SimBackend& backend, platform::Machine& machine, std::vector<Stroke> strokes)
        : backend_(backend), strokes_(std::move(strokes)) {
        backend_.onPump = [this, &machine](SimBackend& b, platform::PollKind kind) { pumped(b, machine, kind); };
    }
    ~Typist() { backend_.onPump = nullptr; }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    std::vector<Moment> moments;

private:
    void pumped(SimBackend& b, platform::Machine& m, platform::PollKind kind) {
        if (b.nextInput_s() <= b.now_s()) {  // scheduled keys arrive at this poll
            emptyReads_ = 0;
            return;
        }
        emptyReads_ = kind == platform::PollKind::KeyboardEmpty ? emptyReads_ + 1 : 0;
        const bool nameWait = kind == platform::PollKind::KeyboardBlocked;
        const bool classWait = emptyReads_ >= 3;
        if (!nameWait && !classWait) return;
        moments.push_back({nameWait ? Wait::Name : Wait::Class, m.screen, m.mouse.cursorVisible()});
        if (next_ == strokes_.size()) throw OutOfKeys{};
        for (const KeyPair& k : strokes_[next_++]) m.keyboard.press(k);
        emptyReads_ = 0;
    }

    SimBackend& backend_;
    std::vector<Stroke> strokes_;
    std::size_t next_ = 0;
    int emptyReads_ = 0;
};

struct Outcome {
    bool registered = false;       // Registration returned; otherwise it still waited for a key
    std::vector<Moment> moments;   // moments[i]: as stroke i was typed; one more when it still waited
    std::string pupilLine;
};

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

    Outcome run(const Script& script) {
        Typist typist(backend, machine, script.strokes);
        quiz::quizState().pupilLine.clear();
        Outcome r;
        try {
            quiz::registration();
            r.registered = true;
        } catch (const OutOfKeys&) {
        }
        r.moments = std::move(typist.moments);
        r.pupilLine = quiz::quizState().pupilLine;
        return r;
    }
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
    const Outcome r = run(Script());
    ASSERT_FALSE(r.registered);
    ASSERT_EQ(r.moments.size(), 1U);
    const platform::Screen& s = r.moments[0].screen;
    EXPECT_EQ(r.moments[0].wait, Wait::Name);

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
    const Outcome r = run(Script().name("ЖЗИК").type("5").key(kEnter));
    ASSERT_TRUE(r.registered);
    EXPECT_EQ(r.pupilLine, "ЖЗИК  5нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, HidesTheCursorThroughoutAndEndsOnAFreshStarField) {
    ASSERT_TRUE(machine.mouse.cursorVisible());
    const Outcome r = run(Script().name("АБВГ").type("5").key(kEnter));
    ASSERT_TRUE(r.registered);
    for (const Moment& m : r.moments) EXPECT_FALSE(m.cursorVisible);
    EXPECT_FALSE(machine.mouse.cursorVisible());

    const platform::Screen& s = machine.screen;
    EXPECT_EQ(s.pixel(100, 120), 13);
    EXPECT_EQ(s.pixel(105, 125), 5);
    EXPECT_EQ(nonZeroPixels(s, 111, 131, 529, 349), 0) << "the registration texts are gone";
}

// ---- the name entry ----

TEST_F(RegistrationTest, EnterEndsTheNameOnlyFromTheFourthCharacterOn) {
    const Outcome r = run(Script().type("АБВ").key(kEnter).type("Г").key(kEnter));
    ASSERT_FALSE(r.registered);
    ASSERT_EQ(r.moments.size(), 7U);
    EXPECT_EQ(r.moments[4].wait, Wait::Name) << "Enter after three characters";
    EXPECT_TRUE(showsText(r.moments[4].screen, kNameX, kNameY, "АБВ"_cp, 14));
    EXPECT_EQ(r.moments[6].wait, Wait::Class) << "Enter after four";
}

TEST_F(RegistrationTest, TheTwentySixthCharacterEndsTheNameUndrawn) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const Outcome r = run(Script().type(letters).type("7").key(kEnter));
    ASSERT_TRUE(r.registered);
    ASSERT_EQ(r.moments.size(), 28U);
    EXPECT_EQ(r.moments[25].wait, Wait::Name);
    EXPECT_EQ(r.moments[26].wait, Wait::Class) << "no Enter was needed";

    const platform::Screen& s = r.moments[26].screen;
    EXPECT_TRUE(showsText(s, kNameX, kNameY, letters.substr(0, 25), 14));
    ASSERT_GT(inkOf("Z"), 0);
    EXPECT_EQ(inkInCells(s, kNameX, kNameY, 25, 1), 0) << "Z is never drawn";
    EXPECT_EQ(r.pupilLine, letters + std::string("  7нче класс укучысы"_cp)) << "but it is in the name";
}

TEST_F(RegistrationTest, CharactersBelowCodeSixtyFiveAreIgnoredInTheName) {
    // If the space, hyphen, digit, "@", Esc, Tab or Ctrl+A counted, the first Enter would end the name.
    const Outcome r = run(Script()
                          .type("А Б-1В@")
                          .keys({kEsc, kTab, kCtrlA})
                          .key(kEnter)
                          .type("A[")
                          .key(kEnter)
                          .type("5")
                          .key(kEnter));
    ASSERT_TRUE(r.registered);
    ASSERT_EQ(r.moments.size(), 16U);
    EXPECT_EQ(r.moments[11].wait, Wait::Name);
    EXPECT_TRUE(showsText(r.moments[11].screen, kNameX, kNameY, "АБВ"_cp, 14));
    EXPECT_EQ(r.pupilLine, "АБВA[  5нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, TheKeypadLetterErGoesIntoTheName) {
    const Outcome r = run(Script().type("Ка").key(kKeypadEr).type("та").key(kEnter).type("5").key(kEnter));
    ASSERT_TRUE(r.registered);
    EXPECT_TRUE(showsText(r.moments[3].screen, kNameX, kNameY, "Кар"_cp, 14));
    EXPECT_EQ(r.pupilLine, "Карта  5нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, TwoCharacterKeysNeitherCountNorAddInTheName) {
    // Every one of these has a scan code of 65 or more, or one of the digits' codes, or is a grey key.
    const std::vector<KeyPair> twoCharacterKeys = {kUp, kDown, kLeft, kHome, kDel, kF7, kF10,
                                                   kAltB, kAltN, kAltM, kGreyUp};
    const Outcome r = run(Script()
                          .type("АБВ")
                          .keys(twoCharacterKeys)
                          .key(kEnter)
                          .type("Г")
                          .key(kEnter)
                          .type("5")
                          .key(kEnter));
    ASSERT_TRUE(r.registered);
    const std::size_t afterEnter = 3 + twoCharacterKeys.size() + 1;
    ASSERT_GT(r.moments.size(), afterEnter);
    EXPECT_EQ(r.moments[afterEnter].wait, Wait::Name);
    EXPECT_TRUE(showsText(r.moments[afterEnter].screen, kNameX, kNameY, "АБВ"_cp, 14));
    EXPECT_EQ(inkInCells(r.moments[afterEnter].screen, kNameX, kNameY, 3, 20), 0);
    EXPECT_EQ(r.pupilLine, "АБВГ  5нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, BackspaceOnAnEmptyNameDoesNothing) {
    const Outcome r = run(Script()
                          .keys({kBackspace, kBackspace})
                          .type("АБВ")
                          .key(kEnter)
                          .type("Г")
                          .key(kEnter)
                          .type("5")
                          .key(kEnter));
    ASSERT_TRUE(r.registered);
    EXPECT_EQ(r.moments[2].wait, Wait::Name);
    EXPECT_EQ(r.moments[6].wait, Wait::Name) << "three characters are still three";
    EXPECT_EQ(r.pupilLine, "АБВГ  5нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, BackspaceErasesTheNameAndRedrawsItOneShorter) {
    const Outcome r = run(Script().type("АБВГД").key(kBackspace).key(kEnter).type("5").key(kEnter));
    ASSERT_TRUE(r.registered);
    ASSERT_EQ(r.moments.size(), 9U);
    EXPECT_TRUE(showsText(r.moments[5].screen, kNameX, kNameY, "АБВГД"_cp, 14));
    const platform::Screen& after = r.moments[6].screen;
    EXPECT_TRUE(showsText(after, kNameX, kNameY, "АБВГ"_cp, 14));
    EXPECT_EQ(inkInCells(after, kNameX, kNameY, 4, 1), 0) << "Д is erased";
    EXPECT_EQ(r.pupilLine, "АБВГ  5нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, OfKeysArrivingTogetherInTheNameOnlyOneCounts) {
    // Getkey puts the key it read behind the one still waiting and reads that one; the emptying
    // before the next wait drops the other.
    const Outcome r = run(Script().together("АБ").together("ВГ").together("ДЕ").together("ЖЗ").key(kEnter).type("5").key(kEnter));
    ASSERT_TRUE(r.registered);
    EXPECT_EQ(r.pupilLine, "БГЕЗ  5нче класс укучысы"_cp);
}

// ---- the class entry ----

TEST_F(RegistrationTest, ClassesOutsideTwoToElevenAreAskedAgainWithoutAMessage) {
    Script script;
    script.name("АБВГ");
    const std::string prompt("Ничәнче класста укыйсыз:?"_cp);
    std::vector<std::size_t> askedAgain;  // the stroke after each rejected class
    for (const std::string_view rejected : {"1", "0", "12", "99"}) {
        script.type(rejected).key(kEnter);
        askedAgain.push_back(script.strokes.size());
    }
    script.type("5").key(kEnter);
    const Outcome r = run(script);
    ASSERT_TRUE(r.registered);
    ASSERT_EQ(r.moments.size(), script.strokes.size());

    EXPECT_TRUE(showsText(r.moments[6].screen, kClassX, kClassY, "1", 14)) << "the class is echoed";
    for (const std::size_t at : askedAgain) {
        SCOPED_TRACE(testing::Message() << "stroke " << at);
        const platform::Screen& s = r.moments[at].screen;
        EXPECT_EQ(r.moments[at].wait, Wait::Class);
        EXPECT_EQ(inkInCells(s, kClassX, kClassY, 0, 9), 0) << "the typed class is erased";
        EXPECT_TRUE(showsText(s, 152, 225, prompt, 12)) << "the prompt stays";
        EXPECT_EQ(nonZeroPixels(s, 111, 241, 529, 349), 0) << "and no message appears";
    }
    EXPECT_EQ(r.pupilLine, "АБВГ  5нче класс укучысы"_cp);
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
        Script script;
        script.name("АБВГ").type(c.typed);
        if (c.typed.size() < 9) script.key(kEnter);
        const Outcome r = run(script);
        ASSERT_TRUE(r.registered);
        EXPECT_EQ(r.pupilLine, platform::codepage::fromUtf8(c.line));
    }
}

TEST_F(RegistrationTest, PupilLineHasTwoSpacesAfterTheName) {
    const Outcome r = run(Script().name("ДЕЖЗИ").type("9").key(kEnter));
    ASSERT_TRUE(r.registered);
    EXPECT_EQ(r.pupilLine, "ДЕЖЗИ  9нчы класс укучысы"_cp);
}

TEST_F(RegistrationTest, TheNinthDigitEndsTheClassAndItsValueDecides) {
    const Outcome r = run(Script().name("АБВГ").type("100000002").type("8").key(kEnter));
    ASSERT_TRUE(r.registered);
    ASSERT_EQ(r.moments.size(), 16U);
    EXPECT_EQ(r.moments[13].wait, Wait::Class);
    EXPECT_TRUE(showsText(r.moments[13].screen, kClassX, kClassY, "10000000", 14));
    EXPECT_EQ(r.moments[14].wait, Wait::Class);
    EXPECT_EQ(inkInCells(r.moments[14].screen, kClassX, kClassY, 0, 9), 0) << "ended, erased and asked again";
    EXPECT_EQ(r.pupilLine, "АБВГ  8нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, BackspaceInTheClassErasesAndRedrawsOneShorter) {
    // Backspace and Enter on the empty entry first: the entry goes on as before.
    const Outcome r = run(Script().name("АБВГ").keys({kBackspace, kEnter}).type("39").keys({kBackspace, kEnter}));
    ASSERT_TRUE(r.registered);
    ASSERT_EQ(r.moments.size(), 11U);
    EXPECT_TRUE(showsText(r.moments[9].screen, kClassX, kClassY, "39", 14));
    EXPECT_TRUE(showsText(r.moments[10].screen, kClassX, kClassY, "3", 14));
    EXPECT_EQ(inkInCells(r.moments[10].screen, kClassX, kClassY, 1, 1), 0);
    EXPECT_EQ(r.pupilLine, "АБВГ  3нче класс укучысы"_cp);
}

TEST_F(RegistrationTest, OnlyDigitsGoIntoTheClass) {
    // "/" and ":" stand on either side of the digits; Alt+B, Alt+N and Alt+M carry the digits'
    // scan codes 48 to 50. None of them counts or adds, so the class is 10.
    const Outcome r = run(Script()
                          .name("АБВГ")
                          .type("1/:A")
                          .keys({kAltB, kAltN, kAltM, kUp, kF10, kGreyUp})
                          .type("0")
                          .key(kEnter));
    ASSERT_TRUE(r.registered);
    const platform::Screen& beforeZero = r.moments[15].screen;
    EXPECT_TRUE(showsText(beforeZero, kClassX, kClassY, "1", 14));
    EXPECT_EQ(inkInCells(beforeZero, kClassX, kClassY, 1, 8), 0);
    EXPECT_EQ(r.pupilLine, "АБВГ  10нчы класс укучысы"_cp);
}

TEST_F(RegistrationTest, OfDigitsArrivingTogetherOnlyTheFirstCounts) {
    // "78" would be no class; the 8 is dropped by the emptying before the next wait.
    const Outcome r = run(Script().name("АБВГ").together("78").key(kEnter));
    ASSERT_TRUE(r.registered);
    EXPECT_EQ(r.pupilLine, "АБВГ  7нче класс укучысы"_cp);
}

}  // namespace
