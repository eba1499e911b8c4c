// The registration screen: the name entry, the class entry and the pupil line.
#include "quiz/registration.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/keycodes.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "quiz/effects.h"
#include "quiz/input.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr std::string_view kHeading = "Рус регистрына күчеп исем-фамилиягезне языгыз:"_cp;
constexpr std::string_view kNamePrompt = "Исем фамилиягез:?"_cp;
constexpr std::string_view kClassPrompt = "Ничәнче класста укыйсыз:?"_cp;
constexpr std::string_view kClassWords = " класс укучысы"_cp;

// The Tatar ordinal follows the vowels of the number's name: алтынчы, тугызынчы, унынчы take the
// back-vowel ending, икенче, өченче, бишенче, җиденче, сигезенче, унберенче the front-vowel one.
constexpr std::string_view kBackOrdinal = "нчы"_cp;
constexpr std::string_view kFrontOrdinal = "нче"_cp;

constexpr int kPromptColour = 12;  // light red
constexpr int kEchoColour = 14;    // yellow
constexpr int kEraseColour = 0;

constexpr std::int16_t kFirstNameCode = 65;  // "A": digits, the space and punctuation stay out
constexpr std::int16_t kDigitZero = 48;
constexpr std::int16_t kDigitNine = 57;

// Character E0h with scan code 0 is the letter "р" typed on the keypad with Alt, not an enhanced key.
constexpr unsigned char kKeypadLetter = platform::keys::character::kEnhanced;

// Only digits are typed, so the value is whole: above 1 and at most 11 is a class from 2 to 11.
constexpr double kBelowLowestClass = 1;
constexpr double kHighestClass = 11;

// One entry field. Each accepted key is one character, so the length of the text typed so far is
// also the count of keys accepted into it.
struct Field {
    double echoX, echoY;               // where the typed text is shown
    std::string (*readKey)();          // "" when no key was there; the loop then reads again
    bool (*takes)(std::int16_t code);  // the characters that go into the text
    std::size_t enterFrom;             // Enter ends the entry from this many characters on
    std::size_t full;                  // the character that makes this many ends the entry at once
};

bool nameCharacter(std::int16_t code) { return code >= kFirstNameCode; }
bool digit(std::int16_t code) { return code >= kDigitZero && code <= kDigitNine; }

// The name is read with Getkey, which waits; the class with the plain read, over and over.
constexpr Field kNameField{290, 193, Getkey, nameCharacter, 4, 26};
constexpr Field kClassField{360, 225, platform::Pollkey, digit, 1, 9};

// Reads keys until one the field acts on: Enter, Backspace or a character it takes. Two-character
// keys (arrows, function keys, Alt combinations) are passed over whatever their scan code, so that
// the name and the class hold only characters that were typed as such.
std::string waitForFieldKey(const Field& field) {
    QuizState& state = quizState();
    for (;;) {
        const std::string key = field.readKey();
        if (key.empty()) continue;
        state.keyCode = keyCode(key);
        if (key.size() != 1) continue;
        const std::int16_t code = state.keyCode;
        if (code == keycode::kEnter || code == keycode::kBackspace || field.takes(code)) return key;
    }
}

// Backspace draws the whole text again in black, which erases it, and then shortens it; the next
// pass draws the shorter text in yellow.
void eraseLast(const Field& field, std::string& typed) {
    baze::Setcolor(kEraseColour);
    baze::Outtextxy(field.echoX, field.echoY, typed);
    typed.pop_back();
}

// One entry, from an empty text to Enter or a full field. The keyboard is emptied before every
// wait, so keys typed while the previous one was handled are lost; the last character of a full
// field is never drawn.
std::string enterText(const Field& field) {
    QuizState& state = quizState();
    std::string typed;
    for (;;) {
        emptyKeyboard();
        state.keyCode = 0;
        baze::Setcolor(kEchoColour);
        baze::Outtextxy(field.echoX, field.echoY, typed);

        const std::string key = waitForFieldKey(field);
        if (state.keyCode == keycode::kBackspace) {
            if (!typed.empty()) eraseLast(field, typed);
        } else if (state.keyCode != keycode::kEnter) {
            typed += key;
        }
        if (state.keyCode == keycode::kEnter && typed.size() >= field.enterFrom) return typed;
        if (typed.size() >= field.full) return typed;
    }
}

// Asks until the digits make a class from 2 to 11. The prompt stays; the typed digits vanish after
// every entry, and a class out of range is simply asked again.
std::int16_t enterClass() {
    baze::Setcolor(kPromptColour);
    baze::Outtextxy(152, 225, kClassPrompt);
    for (;;) {
        const std::string digits = enterText(kClassField);
        baze::Setcolor(kEraseColour);
        baze::Outtextxy(kClassField.echoX, kClassField.echoY, digits);
        const double value = platform::Textnumber(digits);
        if (value > kBelowLowestClass && value <= kHighestClass) {
            return static_cast<std::int16_t>(platform::roundHalfEven(value));
        }
    }
}

std::string_view ordinalSuffix(std::int16_t classNumber) {
    return classNumber == 6 || classNumber == 9 || classNumber == 10 ? kBackOrdinal : kFrontOrdinal;
}

// The number is written with its leading blank, so two spaces stand between the name and it.
std::string pupilLine(const std::string& name, std::int16_t classNumber) {
    std::string line = name;
    line += ' ';
    line += platform::Numbertext(classNumber);
    line += ordinalSuffix(classNumber);
    line += kClassWords;
    return line;
}

}  // namespace

std::string Getkey() {
    const platform::KeyPair key = platform::biosReadKey();
    if (key.character == kKeypadLetter && key.scan == 0) return std::string(1, static_cast<char>(kKeypadLetter));
    // Every other key goes back into the buffer and is read the usual way, so that it comes as
    // the rest of the program sees keys. It goes in behind any key still waiting, which is then
    // the one read.
    platform::biosStoreKey(key);
    return platform::Pollkey();
}

void registration() {
    // The base point is left/top whenever registration starts; the cursor stays hidden throughout.
    mouse::Mousehide();
    clearContent();
    emptyKeyboard();
    baze::Setcolor(kPromptColour);
    baze::Settextstyle(1, 0, 0);
    baze::Outtextxy(120, 155, kHeading);
    baze::Outtextxy(150, 193, kNamePrompt);

    const std::string name = enterText(kNameField);
    const std::int16_t classNumber = enterClass();
    quizState().pupilLine = pupilLine(name, classNumber);
    Starfield();
}

}  // namespace quiz
