// chooseAnswer: the drawing passes of one question, the wait for a key or a click and what each does.
#include "quiz/chooseanswer.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "quiz/effects.h"
#include "quiz/input.h"
#include "quiz/pause.h"
#include "quiz/escbutton.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr int kAnswers = 4;

// The pointer is the display's right-arrow character, code 26.
constexpr std::string_view kPointer = "→"_cp;
static_assert(kPointer == "\x1a");

// Answer i stands on row 15 i + 220 (y = 235, 250, 265, 280): the shadow there at x = 200, the face
// one pixel up and left over it, the pointer at x = 180 before it.
constexpr int kShadowX = 200;
constexpr int kFaceX = 199;
constexpr int kPointerX = 180;
constexpr int kRowHeight = 15;
int rowY(int answer) { return kRowHeight * answer + 220; }

constexpr double kPassMinimum_s = 0.15;

// The prompt is drawn in colour 6 once per test; rewriting palette entry 6 once per pass makes it
// change colour with every key or click. The cycle value runs 25, 32, ..., 60, then 20, 27, ..., 62
// and from 20 again.
constexpr int kPromptColour = 6;
constexpr int kCycleStart = 25;
constexpr int kCycleStep = 7;
constexpr int kCycleTop = 63;
constexpr int kCycleRestart = 20;

struct MouseReading {
    float x = 0, y = 0;
    bool leftDown = false;
};

// The highlighted answer in light grey and white with the pointer before it; the others in cyan and
// red, with the pointer painted over in black.
void drawAnswer(int answer, int current) {
    const std::string& text = quizState().texts[static_cast<std::size_t>(answer)];
    const bool highlighted = answer == current;
    baze::Setcolor(highlighted ? 7 : 3);
    baze::Outtextxy(kShadowX, rowY(answer), text);
    baze::Setcolor(highlighted ? 15 : 4);
    baze::Outtextxy(kFaceX, rowY(answer) - 1, text);
    baze::Setcolor(highlighted ? 15 : 0);
    baze::Outtextxy(kPointerX, rowY(answer), kPointer);
}

void cyclePrompt(int& cycle) {
    platform::Setpalette(kPromptColour, 63 - cycle, cycle - 18, cycle);
    cycle += kCycleStep;
    if (cycle > kCycleTop) cycle = kCycleRestart;
}

// The wait ends on Enter (choose), Esc (abort) and the up and down arrows. Two-character keys give
// their scan code, so the letters "H" and "P" act as the arrows, and Ctrl+M as Enter; the mouse
// handling stores Enter's and Esc's key codes for its choose and abort.
bool keyEndsWait(std::int16_t code) {
    return code == keycode::kUp || code == keycode::kDown || code == keycode::kEnter || code == keycode::kEsc;
}

// Polls without a time limit until the left button is down or a key that acts is read; other keys
// only change the key code.
MouseReading waitForInput(QuizState& state) {
    float x = 0, y = 0, left = 0, right = 0;
    for (;;) {
        const std::string key = platform::Pollkey();
        if (!key.empty()) state.keyCode = keyCode(key);
        mouse::Mousestate(x, y, left, right);
        if (left == mouse::kButtonDown || keyEndsWait(state.keyCode)) return {x, y, left == mouse::kButtonDown};
    }
}

// Open boxes: the answer's box runs from the pointer column to the end of its shadow, over the rows
// between the answer lines; the Esc box lies inside the button's inner outline.
bool insideAnswer(int answer, int length_chars, const MouseReading& m) {
    return kPointerX < m.x && m.x < 8 * length_chars + kShadowX && rowY(answer) < m.y && m.y < rowY(answer) + 13;
}
bool insideEscbutton(const MouseReading& m) { return 490 < m.x && m.x < 520 && 420 < m.y && m.y < 446; }

int answerAbove(int answer) { return answer == 1 ? kAnswers : answer - 1; }
int answerBelow(int answer) { return answer == kAnswers ? 1 : answer + 1; }

struct Choice {
    int current = 1;
    bool escArmed = false;
};

// A click on the highlighted answer chooses it, one on another answer highlights that one; the first
// click on the Esc button arms it and the next one aborts.
void applyClick(const MouseReading& m, const AnswerLengths& length_chars, Choice& choice, QuizState& state) {
    for (int answer = 1; answer <= kAnswers; ++answer) {
        if (!insideAnswer(answer, length_chars[static_cast<std::size_t>(answer)], m)) continue;
        if (answer == choice.current) {
            state.keyCode = keycode::kEnter;
        } else {
            choice.current = answer;
        }
    }
    if (insideEscbutton(m)) {
        if (choice.escArmed) {
            state.keyCode = keycode::kEsc;
        } else {
            choice.escArmed = true;
            Escpressed();
        }
    }
}

// The arrows act only when no button is down.
void applyKey(std::int16_t code, Choice& choice) {
    if (code == keycode::kUp) choice.current = answerAbove(choice.current);
    if (code == keycode::kDown) choice.current = answerBelow(choice.current);
}

}  // namespace

int chooseAnswer(const AnswerLengths& length_chars) {
    QuizState& state = quizState();
    Choice choice;
    int cycle = kCycleStart;
    bool fadedIn = false;
    for (;;) {
        const double passStart_s = platform::Clockseconds();
        hideCursor();
        baze::Settextstyle(1, 0, 0);
        for (int answer = 1; answer <= kAnswers; ++answer) drawAnswer(answer, choice.current);
        if (!fadedIn) {
            Questionfadein();
            fadedIn = true;
        }
        mouse::Mouseshow();
        cyclePrompt(cycle);

        emptyKeyboard();
        state.keyCode = 0;
        const MouseReading reading = waitForInput(state);
        if (reading.leftDown) {
            applyClick(reading, length_chars, choice, state);
        } else {
            applyKey(state.keyCode, choice);
        }
        // Read whatever set it: an Enter or Esc key read in the same wait as a click still acts.
        if (state.keyCode == keycode::kEnter) return choice.current;
        if (state.keyCode == keycode::kEsc) return kAbortAnswer;
        waitSince(passStart_s, kPassMinimum_s);
    }
}

}  // namespace quiz
